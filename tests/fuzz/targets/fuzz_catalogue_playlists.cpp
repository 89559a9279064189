// quillo-catalogue reads M3U, PLS and tab-separated playlists from anywhere: any bytes must
// read, no accepted station may break the catalogue's lines, and what is exported as M3U
// must read back the same.
#include "FuzzCheck.h"
#include "InputLines.h"
#include "M3uPlaylist.h"
#include "Playlist.h"
#include "PlsPlaylist.h"
#include "TsvPlaylist.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    const QList<QByteArray> lines = SplitInputLines(input);
    (void)ParseM3u(lines);
    (void)ParsePls(lines);
    (void)ParseTsv(lines);

    const ParsedPlaylist playlist = ParsePlaylist(input);
    if (playlist.error)
        return 0;
    bool fitsM3u = true;
    for (const PlaylistStation &station : playlist.stations) {
        for (const QByteArray &bytes : {station.name, station.link})
            FUZZ_CHECK(!bytes.contains('\r') && !bytes.contains('\n') && !bytes.contains('\0'));
        fitsM3u = fitsM3u && FitsM3u(station);
    }
    if (fitsM3u) {
        const ParsedPlaylist exported = ParsePlaylist(M3uText(playlist.stations));
        FUZZ_CHECK(!exported.error && exported.stations == playlist.stations);
    }
    return 0;
}
