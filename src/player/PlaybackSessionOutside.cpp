#include "PlaybackSession.h"

#include "LastStation.h"
#include "MediaEngine.h"
#include "OutsideLink.h"
#include "RemotePlaylistFetch.h"
#include "StationLibrary.h"
#include "StationSelection.h"
#include "StationName.h"

#include <QDir>
#include <QUrl>

// Before the windows are up the settings have yet to make their own station current: what
// comes that early is opened right after them, so that it is what plays.
void PlaybackSession::openFromOutside(const QByteArray &link, const QByteArray &title)
{
    if (!m_takingLinks) {
        m_openedEarly = {link, title};
        return;
    }
    const OutsideLink checked = CheckOutsideLink(link, QDir::currentPath());
    switch (WayOfLink(link, LinkOrigin::Outside)) {
    case LinkWay::Refused:
        setStatus(checked.refusal);
        return;
    case LinkWay::Playlist:
        break;
    default:
        playOutsideStation({title.isEmpty() ? checked.link : title, checked.link});
        return;
    }
    emit windowsWanted();
    if (checked.isLocal()) {
        playFirstOfPlaylist(checked.link, ReadPlaylistFile(QUrl::fromEncoded(checked.link).toLocalFile()));
        return;
    }
    setStatus(tr("Fetching the playlist..."));
    m_remotePlaylist->start(checked.link, *checked.format);
}

void PlaybackSession::playFoundStation(const Station &station)
{
    // The finder stays in front to play the next result: only a playlist link takes the way
    // of a link from outside, which reads it and brings the player up.
    if (WayOfLink(station.link, LinkOrigin::Outside) == LinkWay::Playlist) {
        openFromOutside(station.link, station.name);
        return;
    }
    m_current = withKnownFacts(station);
    emit stationChanged();
    play();
}

void PlaybackSession::takeLinksFromOutside()
{
    if (m_takingLinks)
        return;
    m_takingLinks = true;
    if (m_openedEarly) {
        const auto [link, title] = *std::exchange(m_openedEarly, std::nullopt);
        openFromOutside(link, title);
        return;
    }
    if (!m_resumeLast)
        return;
    // A station whose link is gone from every list still plays from what was kept. A web page
    // is kept as the last station too, but the start does not play it: the browser would open
    // at every start of the player.
    const std::optional<Station> last = ReadLastStation(m_setup.dataDirectory);
    if (!last || WayOfLink(last->link, LinkOrigin::List) == LinkWay::WebPage)
        return;
    m_current = withKnownFacts(*last);
    emit stationChanged();
    play();
}

// Plays the first entry the player plays by itself (a stream, not a further playlist) under
// the title the playlist gives it; an HLS index plays as the stream it is. A playlist of two
// or more entries becomes the opened list, which NEXT and PREV then move through.
void PlaybackSession::playFirstOfPlaylist(const QByteArray &link, const PlaylistReading &reading)
{
    if (!reading.refusal.isEmpty()) {
        setStatus(reading.refusal);
        return;
    }
    emit playlistRead(reading);
    if (reading.isHlsStream) {
        playOutsideStation({link, link});
        return;
    }
    if (m_setup.library && m_setup.library->openList(reading.stations)) {
        playFirstOfOpenedList();
        return;
    }
    for (const PlaylistStation &entry : reading.stations) {
        const OutsideLink checked = CheckOutsideLink(entry.link);
        if (checked.kind == OutsideLink::Kind::Stream) {
            Station station = entry;
            station.name = entry.name == entry.link ? checked.link : entry.name;
            station.link = checked.link;
            playOutsideStation(std::move(station));
            return;
        }
    }
    setStatus(tr("The playlist holds no station that Quillo Vela plays."));
}

// The first entry played is selected in the opened list, as a pick there would be.
void PlaybackSession::playFirstOfOpenedList()
{
    for (int row = 0; row < m_lists.count(OpenedCategory); ++row) {
        if (CheckOutsideLink(m_lists.linkAt(OpenedCategory, row)).kind == OutsideLink::Kind::Stream) {
            moveSelection(OpenedCategory, row);
            play();
            emit windowsWanted();
            return;
        }
    }
    setStatus(tr("The playlist holds no station that Quillo Vela plays."));
}

// The station becomes current as a station picked in a list does, and no list shows a
// selection then: Add to favorites takes it under its title, which whoever sent it may have
// filled with line breaks.
void PlaybackSession::playOutsideStation(Station station)
{
    for (int list = 0; list < ListCount; ++list)
        m_lists.setSelectedRow(Category(list), -1);
    station.name = CleanStationName(station.name, station.link);
    m_current = withKnownFacts(station);
    emit stationChanged();
    play();
    emit windowsWanted();
}

// A link from outside without a title plays under the link itself. Once its stream names the
// station, that name is the station's: the window shows it, and a favourite made while it plays
// keeps it. The current station is renamed only when it is the one playing.
void PlaybackSession::takeStreamsOwnName(const MediaEngine &engine)
{
    if (&engine != &engineOfLastPlay() || !engine.isPlaying() || m_playing.name != m_playing.link)
        return;
    const QString sentName = engine.streamStationName();
    if (sentName.isEmpty())
        return;
    const QByteArray name = CleanStationName(sentName.toUtf8(), m_playing.link);
    if (m_current.name == m_playing.name && m_current.link == m_playing.link)
        m_current.name = name;
    m_playing.name = name;
    emit stationChanged();
    emit playingRenamed();
}
