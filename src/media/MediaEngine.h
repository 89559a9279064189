#pragma once

#include "EngineState.h"
#include "MediaTrack.h"
#include "TimeshiftState.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class VideoRenderer;

// A sound output of the system as the engine knows it ("auto", "pulse/alsa_output.pci-0000_00_1f.3.analog-stereo")
// and as people read it ("Built-in Audio Analog Stereo").
struct SoundDevice {
    QByteArray name;
    QString description;

    bool operator==(const SoundDevice &) const = default;
};

// One media engine as the player window drives it: the seam between the player's logic and
// libmpv. The player holds two of them (the Media Player side and the RealPlayer side);
// tests may put a recording fake here to check the order of calls.
//
// Every operation runs on the GUI thread and throws EngineError when the engine refuses it.
class MediaEngine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    using State = EngineState;

    virtual void setSource(const QByteArray &link) = 0;
    // The Referer and User-Agent that the source's requests carry, for streams that refuse
    // other players; empty texts leave the engine's own. setSource forgets them.
    virtual void setRequestHeaders(const QByteArray &referrer, const QByteArray &userAgent)
    {
        (void)referrer;
        (void)userAgent;
    }
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;  // stops and lets go of the media and its decoders
    // The listener is about to play something (a station was picked): an engine that starts
    // its media library on first use may start it now, in the background. Nothing plays.
    virtual void prepare() {}
    // The listener points at a station with this link (and these request headers, as for
    // setRequestHeaders): an engine that opens connections of its own may open one to its
    // server now, without asking for anything, for a play soon after. Nothing plays.
    virtual void connectAhead(const QByteArray &link, const QByteArray &referrer, const QByteArray &userAgent)
    {
        (void)link;
        (void)referrer;
        (void)userAgent;
    }

    // The station the listener is likely to play next, kept ready by an engine that opens
    // connections of its own: its stream is asked for and its newest sound kept, so that a
    // play of it is heard at once. One at a time; one for another link takes its place, and
    // one that fails goes without a word. Nothing plays.
    virtual void keepReady(const QByteArray &link, const QByteArray &referrer, const QByteArray &userAgent)
    {
        (void)link;
        (void)referrer;
        (void)userAgent;
    }
    virtual void dropReady() {}

    virtual void setShown(bool shown) = 0;
    virtual bool isShown() const = 0;

    virtual void setVolume(int percent) = 0;  // 0..100
    virtual void setMute(bool muted) = 0;
    virtual void setFit(bool fit) = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    virtual bool isFullScreen() const = 0;

    // Loudness levelling: with it on, the sound's loudness is measured before the volume and a
    // gain (in dB) is applied ahead of the volume, under a limiter; with it off the sound goes
    // out untouched. setStartGain gives the gain of the next play from its first sound, leaving
    // what plays now as it is; setLevelGain changes the sound playing at once (so whoever moves
    // it moves it in small steps) and the plays after.
    virtual void setLevelling(bool on) { (void)on; }
    virtual void setStartGain(double decibels) { (void)decibels; }
    virtual void setLevelGain(double decibels) { (void)decibels; }
    // The integrated loudness (LUFS, gated) of what this play has sounded so far; nothing
    // before a measure is in or with levelling off.
    virtual std::optional<double> measuredLoudness() const { return std::nullopt; }
    // What plays is a file of known size (a clip), not a live station.
    virtual bool playsSizedFile() const { return false; }

    // Going back in time. With minutes above 0, the plays from now on keep up to that many
    // minutes of a live station (as far as the engine can: see its notes), the older part in
    // a file of the cache folder, removed when the station changes; 0 keeps nothing, and a
    // live station cannot be paused. A clip of known length can always be paused and moved in.
    virtual void setTimeshift(int minutes, const QString &cacheFolder)
    {
        (void)minutes;
        (void)cacheFolder;
    }
    virtual TimeshiftState timeshift() const { return {}; }
    // The sound stops where it is; a live station goes on being kept. Resuming plays on from
    // that moment, behind live. Neither changes what stop() does, and play() plays live again.
    virtual void pause() {}
    virtual void resume() {}
    // Moves what is heard by that long (back when negative) within what is kept; forward past
    // live is live. Paused stays paused.
    virtual void seekBy(qint64 ms) { (void)ms; }
    // Moves to a position of what is kept (0 the oldest moment); at or past live is live.
    virtual void seekTo(qint64 positionMs) { (void)positionMs; }
    // A live station plays live again, as it did before it was paused or moved.
    virtual void backToLive() {}

    // An engine-specific switch, set by name (the RealPlayer side's start-up options).
    virtual void setOption(const QByteArray &name, const QByteArray &value) = 0;

    // One short line: "Connecting...", "Buffering NN%", "Playing", "Stopped", "Reconnecting in
    // N s..." while a live stream that dropped waits to be fetched again, or the last error.
    virtual QString statusText() const = 0;
    // From play() until the media stops or fails: while it connects and buffers, too.
    virtual bool isPlaying() const = 0;
    // What the engine does; every change of it is signalled by stateChanged.
    virtual State state() const { return isPlaying() ? State::Playing : State::Stopped; }
    // The title the stream sends (a song, a programme) while it plays; empty otherwise. Every
    // change of it changes the status text as well.
    virtual QString streamTitle() const = 0;
    // The name the stream gives its station (a radio server's icy-name) while it plays; empty
    // when it gives none.
    virtual QString streamStationName() const { return {}; }

    // The video output for a widget to draw, or none (a fake, or an engine without video).
    virtual VideoRenderer *videoRenderer() { return nullptr; }

    // The sound outputs the system has now, the engine's choice ("auto") first; none when the
    // engine cannot tell. The one played on is the option "audio-device".
    virtual QList<SoundDevice> soundOutputs() const { return {}; }

    // The sound and subtitle tracks of what plays now; none when nothing plays.
    virtual QList<MediaTrack> tracks() const { return {}; }
    // Plays the track of that kind with that id instead, for this stream only; id 0 puts the
    // subtitles away.
    virtual void chooseTrack(MediaTrack::Kind kind, int id) { (void)kind, (void)id; }

signals:
    void statusChanged();
    // state() changed. Not every change of the status text is one (the buffering figure, a
    // title), and not every change of state changes the text (a station that ends with the
    // same line as a failure).
    void stateChanged();
    void shownChanged(bool shown);
    void fullScreenChanged(bool fullScreen);
    // The media given to play() could not be played; statusText() says why. Lets an adapter
    // that holds several links for one station move on to the next.
    void playbackFailed();
    // timeshift() changed: at once for a pause, a resume, a move and what can be done, and a
    // few times a second while the position or what is kept moves on.
    void timeshiftChanged();
    // Less can be kept than asked (a full disk): a line for the status or a notice. Playback
    // goes on.
    void timeshiftShortened(const QString &notice);
};
