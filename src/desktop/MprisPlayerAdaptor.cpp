#include "MprisPlayerAdaptor.h"

#include "AfterReply.h"
#include "MediaPlayerControls.h"

#include <QCryptographicHash>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

const QString NoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// A track id is an object path: the station's key, hashed into the characters a path allows.
QDBusObjectPath trackId(const QByteArray &stationKey)
{
    const QByteArray hash = QCryptographicHash::hash(stationKey, QCryptographicHash::Md5).toHex();
    return QDBusObjectPath(QStringLiteral("/org/quillo_vela/station/") + QString::fromLatin1(hash));
}

// At work on the station the listener chose, whether or not it is heard at this moment.
bool isActive(PlayerActivity activity)
{
    return activity != PlayerActivity::Stopped;
}

} // namespace

const QString MprisPlayerAdaptor::ReconnectingComment = QStringLiteral("Reconnecting");

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject *object, MediaPlayerControls &player)
    : QDBusAbstractAdaptor(object)
    , m_player(player)
{
}

// MPRIS knows only Playing, Paused and Stopped. Paused is what the listener paused, which
// resumes where it was. Stopped while connecting would make the panel offer Play, which would
// start the station over while it is already being fetched. So the station the listener chose
// counts as playing while it connects, buffers or reconnects, and the panel offers to stop it;
// that a reconnect is under way is told in the metadata.
QString MprisPlayerAdaptor::playbackStatus() const
{
    if (!isActive(m_player.activity()))
        return QStringLiteral("Stopped");
    return m_player.position().paused ? QStringLiteral("Paused") : QStringLiteral("Playing");
}

qlonglong MprisPlayerAdaptor::position() const
{
    return m_player.position().positionMs * 1000;
}

bool MprisPlayerAdaptor::canSeek() const
{
    return m_player.position().canSeek;
}

// The title is the song or programme the stream names, else the station; when the stream
// names one, the station stands beside it as the artist. Always the station as the album.
// While the station is being got back after a drop, the comment says so: it does not change
// the track, so panels keep showing it and no "now playing" notice repeats.
QVariantMap MprisPlayerAdaptor::metadata() const
{
    const NowPlaying now = m_player.nowPlaying();
    if (now.stationKey.isEmpty())
        return {{QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(NoTrack))}};
    QVariantMap metadata{
        {QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId(now.stationKey))},
        {QStringLiteral("xesam:title"), now.streamTitle.isEmpty() ? now.stationName : now.streamTitle},
        {QStringLiteral("xesam:album"), now.stationName},
    };
    if (!now.streamTitle.isEmpty())
        metadata.insert(QStringLiteral("xesam:artist"), QStringList{now.stationName});
    if (!now.artFile.isEmpty())
        metadata.insert(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(now.artFile).toString(QUrl::FullyEncoded));
    if (m_player.activity() == PlayerActivity::Reconnecting)
        metadata.insert(QStringLiteral("xesam:comment"), QStringList{ReconnectingComment});
    return metadata;
}

double MprisPlayerAdaptor::volume() const
{
    return m_player.volumePercent() / 100.0;
}

// Below 0 is 0; the gauge keeps the rest within its range.
void MprisPlayerAdaptor::setVolume(double volume)
{
    if (std::isnan(volume))
        return;
    m_player.setVolumePercent(int(std::lround(std::clamp(volume, 0.0, 1.0) * 100)));
}

QVariantMap MprisPlayerAdaptor::changingProperties() const
{
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus()},
        {QStringLiteral("Metadata"), metadata()},
        {QStringLiteral("Volume"), volume()},
        {QStringLiteral("CanSeek"), canSeek()},
    };
}

void MprisPlayerAdaptor::Next()
{
    RunAfterReply(this, [this] { m_player.nextStation(); });
}

void MprisPlayerAdaptor::Previous()
{
    RunAfterReply(this, [this] { m_player.previousStation(); });
}

// What cannot be paused stops, as the panel's pause button is there whatever plays.
void MprisPlayerAdaptor::Pause()
{
    RunAfterReply(this, [this] {
        if (m_player.position().canPause)
            m_player.pausePlaying();
        else if (isActive(m_player.activity()))
            m_player.stopStation();
    });
}

void MprisPlayerAdaptor::PlayPause()
{
    RunAfterReply(this, [this] {
        const MediaPosition at = m_player.position();
        if (at.paused)
            m_player.resumePlaying();
        else if (at.canPause)
            m_player.pausePlaying();
        else if (isActive(m_player.activity()))
            m_player.stopStation();
        else
            m_player.playStation();
    });
}

void MprisPlayerAdaptor::Stop()
{
    RunAfterReply(this, [this] { m_player.stopStation(); });
}

void MprisPlayerAdaptor::Play()
{
    RunAfterReply(this, [this] {
        if (m_player.position().paused)
            m_player.resumePlaying();
        else
            m_player.playStation();
    });
}

void MprisPlayerAdaptor::moveAfterReply(const std::function<void()> &move)
{
    RunAfterReply(this, [this, move] {
        if (!m_player.position().canSeek)
            return;
        move();
        emit Seeked(position());
    });
}

void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    moveAfterReply([this, Offset] { m_player.seekBy(Offset / 1000); });
}

// A position for another track than the one playing, or outside what is kept, is ignored, as
// MPRIS asks.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    const MediaPosition at = m_player.position();
    const QVariant playing = metadata().value(QStringLiteral("mpris:trackid"));
    if (TrackId != playing.value<QDBusObjectPath>() || Position < 0 || Position / 1000 > at.lengthMs)
        return;
    moveAfterReply([this, Position] { m_player.seekTo(Position / 1000); });
}

void MprisPlayerAdaptor::OpenUri(const QString &Uri)
{
    RunAfterReply(this, [this, Uri] { m_player.openUri(Uri); });
}
