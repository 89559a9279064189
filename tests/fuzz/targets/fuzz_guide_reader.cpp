// A guide comes from any server or file: any bytes (plain, gzip or xz) must be read as far as
// they make sense, keep only the wanted channels within the window and never more than the
// bounds; any text must be read as a time or refused.
#include "FuzzCheck.h"
#include "GuideReader.h"
#include "GuideTime.h"

#include <QBuffer>

#include <cstdint>

namespace {

const qint64 Now = 1797192000;  // 2026-12-13 20:00 UTC

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<qint64> time = ParseXmltvTime(QString::fromLatin1(bytes.left(40)));
    // Four-digit years with offsets of at most 14 hours.
    FUZZ_CHECK(!time || (*time > -62167219200 - 86400 && *time < 253402300800 + 86400));

    GuideWanted wanted;
    wanted.add(GuideKey{QStringLiteral("a"), {}, 0});
    wanted.add(GuideKey{QStringLiteral("b@feed"), {}, 0});
    wanted.add(GuideKey{{}, QStringLiteral("Channel C HD"), 0});
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const GuideReading reading = ReadGuideFile(file, wanted, Now);
    qsizetype kept = 0;
    for (const GuideChannel &channel : reading.book.channels) {
        qint64 previousStart = std::numeric_limits<qint64>::min();
        for (const GuideProgramme &programme : channel.programmes) {
            FUZZ_CHECK(programme.start > previousStart);
            FUZZ_CHECK(programme.stop > programme.start);
            FUZZ_CHECK(programme.start < Now + GuideKeptAheadSeconds);
            FUZZ_CHECK(programme.description.size() <= MaxGuideDescription);
            previousStart = programme.start;
        }
        kept += channel.programmes.size();
    }
    FUZZ_CHECK(kept <= MaxGuideProgrammes);
    return 0;
}
