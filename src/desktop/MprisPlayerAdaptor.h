#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QVariantMap>

#include <functional>

class MediaPlayerControls;

// org.mpris.MediaPlayer2.Player: the player's state and its controls for the desktop's media
// controls and media keys. What the player keeps of a station can be paused and sought in
// (position 0 is the oldest moment kept, the length reaches live); a station of which nothing
// is kept cannot pause: Pause stops it, and Seek and SetPosition do nothing.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canControl)
    Q_PROPERTY(bool CanGoPrevious READ canControl)
    Q_PROPERTY(bool CanPlay READ canControl)
    Q_PROPERTY(bool CanPause READ canControl)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    // The metadata's comment while the station is being got back after a drop.
    static const QString ReconnectingComment;

    MprisPlayerAdaptor(QObject *object, MediaPlayerControls &player);

    QString playbackStatus() const;
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double volume);
    // Streams play at their own speed: a rate asked for is ignored.
    double rate() const { return 1.0; }
    void setRate(double) {}
    // Microseconds, as MPRIS counts.
    qlonglong position() const;
    // Every control of the player's window is there whatever plays; seeking is not.
    bool canControl() const { return true; }
    bool canSeek() const;

    // The properties that change, by name, as they read now: what PropertiesChanged announces.
    QVariantMap changingProperties() const;

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath &TrackId, qlonglong Position);
    void OpenUri(const QString &Uri);

signals:
    void Seeked(qlonglong Position);

private:
    // Runs a move once the call is answered, and tells where it went.
    void moveAfterReply(const std::function<void()> &move);

    MediaPlayerControls &m_player;
};
