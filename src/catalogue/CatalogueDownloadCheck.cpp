#include "CatalogueDownloadCheck.h"

#include "LinkCodec.h"
#include "ListFile.h"

#include <array>

namespace {

bool isControl(char byte)
{
    return (byte >= 0 && byte < 0x20) || byte == 0x7F;
}

bool holdsControl(QByteArrayView text)
{
    for (const char byte : text) {
        if (isControl(byte))
            return true;
    }
    return false;
}

// The schemes of the links the media engines open.
constexpr std::array<QByteArrayView, 10> PlayableSchemes = {
    "http", "https", "mms", "mmsh", "mmst", "rtsp", "rtmp", "rtmps", "icy", "icyx",
};

bool isAcceptedLine(QByteArrayView line, ListKind kind)
{
    if (line.isEmpty() || holdsControl(line))
        return false;
    return kind == ListKind::Names || IsPlayableLink(DecodeStoredLink(line));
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
    if (text.isEmpty() || text.size() > MaxVersionTextLength || holdsControl(text))
        return false;
    return !text.contains('<') && !text.contains('>');
}

bool IsPlayableLink(QByteArrayView link)
{
    while (link.endsWith('\r'))
        link.chop(1);
    const qsizetype separator = link.indexOf("://");
    if (separator <= 0 || separator + 3 == link.size() || holdsControl(link))
        return false;
    const QByteArrayView scheme = link.first(separator);
    for (const QByteArrayView playable : PlayableSchemes) {
        if (scheme.compare(playable, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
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
