// A side file of the data directory is read within a bound whatever it holds: what is read is
// never more than the bound, the whole file when it fits, else whole lines of the file's own
// start or end.
#include "FuzzCheck.h"
#include "SideFileLines.h"

#include <QTemporaryFile>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the bound, the rest is the file.
    const qint64 bound = data[0];
    const QByteArray content(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QTemporaryFile file;
    if (!file.open() || file.write(content) != content.size() || !file.flush())
        return 0;
    for (const KeptLines kept : {KeptLines::First, KeptLines::Last}) {
        const std::optional<QByteArray> read = ReadLinesWithin(file.fileName(), bound, kept);
        FUZZ_CHECK(read.has_value());
        FUZZ_CHECK(read->size() <= bound);
        if (content.size() <= bound) {
            FUZZ_CHECK(*read == content);
            continue;
        }
        // No line is read cut: the first lines end with a line break, the last ones begin
        // after one.
        if (kept == KeptLines::First) {
            FUZZ_CHECK(content.startsWith(*read));
            FUZZ_CHECK(read->isEmpty() || read->endsWith('\n'));
        } else {
            FUZZ_CHECK(content.endsWith(*read));
            FUZZ_CHECK(read->isEmpty() || content[content.size() - read->size() - 1] == '\n');
        }
    }
    return 0;
}
