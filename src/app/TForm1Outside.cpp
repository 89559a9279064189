#include "TForm1.h"

#include "DroppedLinks.h"
#include "OutsideLink.h"
#include "RemotePlaylistFetch.h"
#include "StationName.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

QString statusPrefixed(const QString &sentence)
{
    return QStringLiteral("  Status: ") + sentence;
}

} // namespace

// The one way in for everything from outside the catalogue: a command-line argument, a second
// start, the file manager, a drop, the desktop's OpenUri. Before the first activation the
// settings have yet to make their own station current: what comes that early is opened
// right after them, so that it is what plays.
void TForm1::openFromOutside(const QByteArray &link, const QByteArray &title)
{
    if (!firstActivationDone) {
        m_openedBeforeActivation = {link, title};
        return;
    }
    const OutsideLink checked = CheckOutsideLink(link, QDir::currentPath());
    switch (checked.kind) {
    case OutsideLink::Kind::Refused:
        setStatusText(statusPrefixed(checked.refusal));
        return;
    case OutsideLink::Kind::Stream:
        playOutsideStation(title.isEmpty() ? checked.link : title, checked.link);
        return;
    case OutsideLink::Kind::Playlist:
        break;
    }
    bringUpWindows();
    if (checked.isLocal()) {
        playFirstOfPlaylist(checked.link, ReadPlaylistFile(QUrl::fromEncoded(checked.link).toLocalFile()));
        return;
    }
    setStatusText(statusPrefixed(QStringLiteral("Fetching the playlist...")));
    m_remotePlaylist->start(checked.link, *checked.format);
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DroppedLinks(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QByteArrayList links = DroppedLinks(*event->mimeData());
    if (links.isEmpty())
        return;
    event->acceptProposedAction();
    openFromOutside(links.first(), {});
}

void TForm1::openUri(const QString &uri)
{
    openFromOutside(uri.toUtf8(), {});
}

void TForm1::openWaitingForActivation()
{
    if (!m_openedBeforeActivation)
        return;
    const auto [link, title] = *m_openedBeforeActivation;
    m_openedBeforeActivation.reset();
    openFromOutside(link, title);
}

void TForm1::connectRemotePlaylist()
{
    m_remotePlaylist = std::make_unique<RemotePlaylistFetch>();
    connect(m_remotePlaylist.get(), &RemotePlaylistFetch::read, this, &TForm1::playFirstOfPlaylist);
    connect(m_remotePlaylist.get(), &RemotePlaylistFetch::failed, this,
            [this](const QByteArray &, const QString &why) { setStatusText(statusPrefixed(why)); });
}

// Plays the first entry the player plays by itself (a stream, not a further playlist) under
// the title the playlist gives it; an HLS index plays as the stream it is.
void TForm1::playFirstOfPlaylist(const QByteArray &link, const PlaylistReading &reading)
{
    if (!reading.refusal.isEmpty()) {
        setStatusText(statusPrefixed(reading.refusal));
        return;
    }
    if (reading.isHlsStream) {
        playOutsideStation(link, link);
        return;
    }
    for (const PlaylistStation &entry : reading.stations) {
        const OutsideLink checked = CheckOutsideLink(entry.link);
        if (checked.kind == OutsideLink::Kind::Stream) {
            playOutsideStation(entry.name == entry.link ? checked.link : entry.name, checked.link);
            return;
        }
    }
    setStatusText(statusPrefixed(QStringLiteral("The playlist holds no station that Quillo Vela plays.")));
}

// The station becomes current as a station picked in a list does, and no list shows a
// selection then: Add to favorites takes it under its title, which whoever sent it may have
// filled with line breaks.
void TForm1::playOutsideStation(const QByteArray &name, const QByteArray &link)
{
    for (int category = 0; category < CategoryCount; ++category)
        frmPlaylist->namesList(Category(category)).setSelectedRow(-1);
    setCurrentStation(CleanStationName(name, link), link);
    butPlayClick();
    bringUpWindows();
    raise();
}
