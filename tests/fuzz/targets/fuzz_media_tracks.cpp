// A stream names its own tracks: whatever the engine's list holds, every track read can be
// chosen (a number above 0) and its names fit a menu.
#include "FuzzCheck.h"
#include "MediaTrack.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    bool subtitlesBegun = false;
    for (const MediaTrack &track : ReadMediaTracks(input)) {
        FUZZ_CHECK(track.id > 0);
        FUZZ_CHECK(track.language.size() <= 80 && track.title.size() <= 80);
        subtitlesBegun = subtitlesBegun || track.kind == MediaTrack::Kind::Subtitle;
        FUZZ_CHECK(!subtitlesBegun || track.kind == MediaTrack::Kind::Subtitle);
    }
    return 0;
}
