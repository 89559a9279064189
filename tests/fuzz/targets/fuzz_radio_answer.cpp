// The radio directory's answer comes from any server on the way: any bytes must be read or
// refused with a reason, and what is read must be safe to show and to play.
#include "FuzzCheck.h"
#include "PlayableLink.h"
#include "RadioStation.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray answer(reinterpret_cast<const char *>(data), qsizetype(size));
    const RadioStationsRead read = ReadRadioStations(answer);
    FUZZ_CHECK(read.error.isEmpty() || read.stations.isEmpty());
    for (const RadioStation &station : read.stations) {
        FUZZ_CHECK(!station.uuid.isEmpty() && !station.name.isEmpty());
        FUZZ_CHECK(IsPlayableLink(station.link));
        FUZZ_CHECK(!HoldsControlCharacters(station.name.toUtf8()));
        FUZZ_CHECK(station.bitrate >= 0);
    }
    return 0;
}
