// What a catalogue server sends is checked before anything is installed: the version text
// and the six list files, here one input split at its zero bytes (which no list may hold).
// Any input must be checked without a fault, and whatever passes must be a catalogue.
#include "CatalogueDownloadCheck.h"
#include "FuzzCheck.h"
#include "LinkCodec.h"
#include "PlayableLink.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace {

void checkAcceptedList(const CheckedList &checked, ListKind kind)
{
    FUZZ_CHECK(checked.text.count("\r\n") == checked.lines);
    FUZZ_CHECK(checked.text.isEmpty() || checked.text.endsWith("\r\n"));
    // The form written to the disk is what the check gives back unchanged.
    const std::optional<CheckedList> again = CheckDownloadedList(checked.text, kind);
    FUZZ_CHECK(again && again->text == checked.text && again->lines == checked.lines);
    if (kind != ListKind::Links)
        return;
    for (const QByteArray &line : checked.text.split('\n')) {
        if (line.isEmpty())
            continue;
        QByteArray link = DecodeStoredLink(line.chopped(1));
        while (link.endsWith('\r'))
            link.chop(1);
        FUZZ_CHECK(IsPlayableLink(link));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\0');
    const QByteArray &version = parts[0];
    if (IsVersionText(version)) {
        FUZZ_CHECK(!version.contains('<') && !version.contains('>'));
        FUZZ_CHECK(version.size() <= MaxVersionTextLength + 2);
        FUZZ_CHECK(version.trimmed().indexOf('\n') < 0 && version.trimmed().indexOf('\r') < 0);
    }
    for (qsizetype i = 1; i < parts.size() && i <= 6; ++i) {
        const ListKind kind = i % 2 ? ListKind::Names : ListKind::Links;
        if (const std::optional<CheckedList> checked = CheckDownloadedList(parts[i], kind))
            checkAcceptedList(*checked, kind);
    }
    return 0;
}
