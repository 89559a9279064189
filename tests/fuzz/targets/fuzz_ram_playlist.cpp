// A ".ram" playlist comes from any web server: any bytes must read, and every link it gives
// is one whole line that names a stream.
#include "FuzzCheck.h"
#include "RamPlaylist.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)isDownloadableRamPlaylist(input);
    for (const QByteArray &link : decodeRamPlaylist(input)) {
        FUZZ_CHECK(!link.contains('\r') && !link.contains('\n'));
        const QByteArray lower = link.toLower();
        FUZZ_CHECK(lower.startsWith("rtsp://") || lower.startsWith("http://") || lower.startsWith("https://"));
        (void)isDownloadableRamPlaylist(link);
    }
    return 0;
}
