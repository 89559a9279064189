#include "CatalogueDownloadCheck.h"

#include "LinkCodec.h"
#include "ListFile.h"
#include "PlayableLink.h"

namespace {

// The link codec keeps carriage returns, and the catalogues have always ended some links
// with them.
QByteArrayView withoutEndingReturns(QByteArrayView link)
{
    while (link.endsWith('\r'))
        link.chop(1);
    return link;
}

bool isAcceptedLine(QByteArrayView line, ListKind kind)
{
    if (line.isEmpty() || HoldsControlCharacters(line))
        return false;
    return kind == ListKind::Names || IsPlayableLink(withoutEndingReturns(DecodeStoredLink(line)));
}

// Calls visit with each line of text by the reading rule (CR LF, a lone LF and a lone CR end
// a line; a final line break adds no empty line) until it returns false; false then.
template<typename Visit>
bool forEachLine(const QByteArray &text, Visit visit)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        if (!visit(QByteArrayView(text).sliced(start, end - start)))
            return false;
        const bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
    return true;
}

} // namespace

bool IsVersionText(QByteArrayView text)
{
    if (text.endsWith("\r\n"))
        text.chop(2);
    else if (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    if (text.isEmpty() || text.size() > MaxVersionTextLength || HoldsControlCharacters(text))
        return false;
    return !text.contains('<') && !text.contains('>');
}

std::optional<CheckedList> CheckDownloadedList(const QByteArray &text, ListKind kind)
{
    // Checked first and copied after, into a text of its exact size: the file may be as
    // large as a list file can be, and a text grown line by line would hold up to twice that.
    CheckedList checked;
    qsizetype lineBytes = 0;
    const bool accepted = forEachLine(text, [&](QByteArrayView line) {
        lineBytes += line.size();
        return ++checked.lines <= MaxListFileLines && isAcceptedLine(line, kind);
    });
    if (!accepted)
        return std::nullopt;
    checked.text.reserve(lineBytes + 2 * checked.lines);
    forEachLine(text, [&checked](QByteArrayView line) {
        checked.text.append(line).append("\r\n");
        return true;
    });
    return checked;
}
