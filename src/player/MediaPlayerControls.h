#pragma once

#include <QByteArray>
#include <QString>

// What the player is doing, as the desktop's media controls show it.
enum class PlayerActivity {
    Stopped,       // nothing plays: never started, stopped, ended, or the station failed
    Starting,      // the station chosen is being connected to or buffered
    Playing,
    Reconnecting,  // the station dropped and is being got back
};

// What the desktop's media controls show of the player.
struct NowPlaying {
    QString stationName;    // empty when there is no station
    QString streamTitle;    // what the stream says it plays (a song, a programme); often empty
    QByteArray stationKey;  // the same for one station, different for two; empty for none
    QString artFile{};      // the station's logo as a local PNG; empty when there is none yet
};

// Where what plays stands in what the player keeps of it, for a pause and a seek. Times are
// milliseconds; a position counts from the oldest moment kept.
struct MediaPosition {
    bool canPause = false;
    bool canSeek = false;
    bool paused = false;
    qint64 positionMs = 0;
    qint64 lengthMs = 0;  // up to live, for a live station
};

// The player as the desktop's media controls see and drive it. The playback session
// implements it; the desktop layer knows nothing else of the program. The actions do what the
// player window's buttons of the same meaning do, with their rules.
class MediaPlayerControls
{
public:
    virtual ~MediaPlayerControls() = default;

    virtual PlayerActivity activity() const = 0;
    // The station playing; when none plays, the station that Play would play.
    virtual NowPlaying nowPlaying() const = 0;
    virtual int volumePercent() const = 0;
    // Moves the volume as a drag on the volume gauge would, which keeps it within 0..100.
    virtual void setVolumePercent(int percent) = 0;

    // Plays the current station, unless it is the one already playing.
    virtual void playStation() = 0;
    virtual void stopStation() = 0;
    virtual MediaPosition position() const = 0;
    // Only where position() says it can; a seek past live plays live.
    virtual void pausePlaying() = 0;
    virtual void resumePlaying() = 0;
    virtual void seekBy(qint64 ms) = 0;
    virtual void seekTo(qint64 positionMs) = 0;
    virtual void nextStation() = 0;
    virtual void previousStation() = 0;
    virtual void bringUpWindows() = 0;
    // Plays a link or a file from outside the catalogue (a stream, or a playlist's first
    // entry), as a link given on the command line is played.
    virtual void openUri(const QString &uri) = 0;
    virtual void exitProgram() = 0;
};
