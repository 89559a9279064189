// Playlists come from anywhere: quillo-catalogue reads them for a catalogue, the player opens
// and imports them. Any bytes must read in every format, no station the player takes in may
// break a line of the favourites, and what is exported as M3U must read back the same.
#include "AsxPlaylist.h"
#include "FuzzCheck.h"
#include "InputLines.h"
#include "M3uPlaylist.h"
#include "OutsideLink.h"
#include "PlayableLink.h"
#include "Playlist.h"
#include "PlaylistFile.h"
#include "PlsPlaylist.h"
#include "TsvPlaylist.h"
#include "XspfPlaylist.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));

    (void)ReadM3u(input);
    (void)ReadPls(input);
    (void)ReadXspf(input);
    (void)ReadAsx(input);
    (void)ParseTsv(SplitInputLines(input));
    (void)CheckOutsideLink(input, QStringLiteral("/tmp"));
    for (const PlaylistFileFormat format : {PlaylistFileFormat::M3u, PlaylistFileFormat::Pls, PlaylistFileFormat::Xspf,
                                            PlaylistFileFormat::Asx, PlaylistFileFormat::Ram}) {
        // One from the network names network streams only; one on this computer, files too.
        const PlaylistReading remote = ReadPlaylistText(input, format, QUrl(QStringLiteral("http://127.0.0.1/a/")));
        FUZZ_CHECK(remote.stations.size() <= MaxPlaylistEntries);
        for (const QByteArray &guide : remote.guideLinks)
            FUZZ_CHECK(IsWebLink(guide));
        for (const PlaylistStation &station : remote.stations) {
            FUZZ_CHECK(!HoldsControlCharacters(station.name) && !station.name.isEmpty());
            FUZZ_CHECK(IsPlayableLink(station.link));
        }
        const PlaylistReading local = ReadPlaylistText(input, format, QUrl(QStringLiteral("file:///tmp/a.m3u")));
        // Only the user's own setting names guides of this computer.
        for (const QByteArray &guide : local.guideLinks)
            FUZZ_CHECK(IsWebLink(guide));
        for (const PlaylistStation &station : local.stations) {
            FUZZ_CHECK(!HoldsControlCharacters(station.name) && !station.name.isEmpty());
            FUZZ_CHECK(IsPlayableLink(station.link) || station.link.startsWith("file:"));
        }
    }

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
