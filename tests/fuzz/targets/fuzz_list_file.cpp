// A category's two files come from the catalogue server or from disk: any bytes must load,
// pair names with links by row, survive edits and write back as they read.
#include "FuzzCheck.h"
#include "LineList.h"
#include "StationList.h"

#include <cstdint>

namespace {

// The input holds the names file, then a 0xFF byte, then the links file.
constexpr char FileSeparator = '\xff';

void checkRoundTrip(const LineList &lines)
{
    const LineList again = LineList::parse(lines.serialize());
    FUZZ_CHECK(again.size() == lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        FUZZ_CHECK(again.view(i) == lines.view(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype separator = input.indexOf(FileSeparator);
    const QByteArray namesText = separator < 0 ? input : input.first(separator);
    const QByteArray linksText = separator < 0 ? QByteArray() : input.sliced(separator + 1);

    StationList list;
    list.setLinks(LineList::parse(linksText));
    list.setNames(LineList::parse(namesText));
    FUZZ_CHECK(list.rowCount() == list.count());
    FUZZ_CHECK(list.loweredNames().size() == list.count());
    for (qsizetype row = 0; row < list.count(); ++row) {
        const QByteArrayView name = list.names().view(row);
        FUZZ_CHECK(!name.contains('\r') && !name.contains('\n') && !name.contains('\0'));
        (void)list.data(list.index(int(row)), Qt::DisplayRole);
        FUZZ_CHECK(list.link(row).has_value() == (row < list.links().size()));
    }
    checkRoundTrip(list.names());
    checkRoundTrip(list.links());

    // A favourite added and the first station removed keep every other pair together.
    const qsizetype before = list.count();
    list.append("added", "added-link");
    FUZZ_CHECK(list.count() == before + 1 && list.link(before) == QByteArray("added-link"));
    if (list.count() >= 2) {
        const QByteArray secondName = list.name(1);
        const std::optional<QByteArray> secondLink = list.link(1);
        list.removeAt(0);
        FUZZ_CHECK(list.name(0) == secondName && list.link(0) == secondLink);
    }
    return 0;
}
