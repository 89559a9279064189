// logos.json comes from the TV lists' server: any bytes must be read or refused with a reason,
// and the logo chosen for any feed must be one of the channel's own http(s) links.
#include "FuzzCheck.h"
#include "TvLogos.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TvLogosRead read = ReadTvLogos(bytes, 1 << 20);
    FUZZ_CHECK(read.error.isEmpty() || read.logos.empty());
    for (const auto &[channel, candidates] : read.logos) {
        FUZZ_CHECK(!channel.empty() && !candidates.isEmpty());
        for (const QByteArray &feed : {QByteArray(), candidates.first().feed}) {
            const QByteArray chosen = ChooseTvLogo(candidates, feed);
            if (chosen.isEmpty())
                continue;
            FUZZ_CHECK(chosen.toLower().startsWith("http://") || chosen.toLower().startsWith("https://"));
            FUZZ_CHECK(std::any_of(candidates.cbegin(), candidates.cend(),
                                   [&chosen](const TvLogoCandidate &logo) { return logo.link == chosen; }));
        }
    }
    return 0;
}
