#pragma once

#include "LiveConnection.h"
#include "LiveEndPolicy.h"
#include "LiveStreamSource.h"
#include "MediaEngine.h"
#include "MpvCore.h"
#include "PlaybackStatus.h"
#include "PlaylistFollowing.h"
#include "ReconnectSchedule.h"
#include "RetiredCores.h"
#include "TimeshiftStore.h"
#include "WarmConnections.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <utility>

struct mpv_event;
struct mpv_event_end_file;
struct mpv_event_property;
class KeptStream;
class LiveStreamTap;
class MpvVideoRenderer;

// A media engine on a libmpv core. Until the listener shows an intent to play neither libmpv
// nor a core exists: what is set is kept and given to every core made. A new station played
// while another one is open gets a new core at once, started in the background beforehand,
// and the old core ends in the background (RetiredCores), so that the new request never waits
// for the old stream to close. The core's events are drained on the GUI thread.
//
// Plain http and https links are opened by the player's own connection (LiveConnection): a
// live stream is read by it and handed to the core, with its metadata taken out; anything else
// it answers with (a file of known length, a playlist, HLS) goes to libmpv's network instead.
// Such a live stream that drops or stalls is asked for again by the connection itself while
// the core goes on decoding the same file; a station change cancels the connection at once and
// replaces the file in the same core.
//
// A stream on libmpv's network without an end of its own that ends, breaks or stalls after
// it has played is loaded again by the engine itself, after the waits of a ReconnectSchedule, until
// it plays again or the engine is told to stop or to play something else. It is loaded again
// into the core it dropped from, which has closed it; the listener's next station goes to a
// new core, and the attempt under way ends with the old one. A first connection that fails is
// reported and not tried again.
//
// libmpv opens no entry of a playlist before the engine has looked at it (PlaylistFollowing):
// playlists are followed one within another at most, never round in a loop, and never to a
// file of this computer from the network.
//
// Going back in time (MpvEngineTimeshift.cpp): a live stream on the player's own connection
// is kept in a KeptStream and read back from it by libmpv, a move starting a new reading in
// the same core; a live stream on libmpv's network is kept in libmpv's own demuxer cache,
// bounded in memory, and moved in by libmpv's seeks; a clip is moved in by libmpv's seeks.
class MpvEngine : public MediaEngine, public LiveStreamSource
{
    Q_OBJECT

public:
    // The request headers of a stream that may be sent: one with a line break is not.
    static LiveConnection::RequestHeaders sendableHeaders(const QByteArray &referrer, const QByteArray &userAgent);
    using AudioOutput = MpvCore::AudioOutput;

    // How long a live stream may stay out of data, with its connection open, before it is
    // taken for dropped.
    static constexpr int StallMs = 10000;
    // The memory that libmpv's cache of a live stream on its own network may take while it is
    // kept to be paused and moved in: the window of such a stream is what fits in it.
    static constexpr qint64 NetworkKeptBytes = 32 * 1024 * 1024;
    // How often timeshift() is looked at for a change while something plays.
    static constexpr int TimeshiftTickMs = 250;

    explicit MpvEngine(AudioOutput audio = AudioOutput::System, QObject *parent = nullptr);
    // With the connections opened ahead kept this long unused.
    MpvEngine(AudioOutput audio, int unusedConnectionMs);
    // Loads libmpv from the given file instead of the installed one.
    MpvEngine(AudioOutput audio, QObject *parent, QString libraryFileName,
              int unusedConnectionMs = WarmConnections::DefaultUnusedMs);
    ~MpvEngine() override;

    void setSource(const QByteArray &link) override;
    void setRequestHeaders(const QByteArray &referrer, const QByteArray &userAgent) override;
    void play() override;
    void stop() override;
    void close() override;
    void prepare() override;
    void connectAhead(const QByteArray &link, const QByteArray &referrer, const QByteArray &userAgent) override;
    void keepReady(const QByteArray &link, const QByteArray &referrer, const QByteArray &userAgent) override;
    void dropReady() override;
    // The link of the station kept ready; empty when none is, or it was let go of.
    QByteArray readyLink() const;
    // The title its stream sent last.
    QString readyTitle() const { return m_readyTitle; }

    void setShown(bool shown) override;
    bool isShown() const override { return m_shown; }

    void setVolume(int percent) override;
    void setMute(bool muted) override;
    void setFit(bool fit) override;
    void setFullScreen(bool fullScreen) override;
    bool isFullScreen() const override { return m_fullScreen; }

    void setLevelling(bool on) override;
    void setStartGain(double decibels) override { m_levelGain = decibels; }
    void setLevelGain(double decibels) override;
    std::optional<double> measuredLoudness() const override;
    bool playsSizedFile() const override;

    void setTimeshift(int minutes, const QString &cacheFolder) override;
    TimeshiftState timeshift() const override;
    void pause() override;
    void resume() override;
    void seekBy(qint64 ms) override;
    void seekTo(qint64 positionMs) override;
    void backToLive() override;
    // What is kept of a live stream on the player's own connection, in place of the window of
    // the minutes set and the usual memory: for a machine short of memory, or a test that
    // cannot wait an hour.
    void setKeptLimits(const TimeshiftStore::Limits &limits);

    void setOption(const QByteArray &name, const QByteArray &value) override;
    QString statusText() const override { return m_status.text(); }
    bool isPlaying() const override { return m_status.isActive(); }
    QString streamTitle() const override { return m_status.streamTitle(); }
    QString streamStationName() const override;
    State state() const override { return m_status.state(); }
    VideoRenderer *videoRenderer() override;

    // A property of the core as libmpv reports it in text ("50.000000", "yes"); empty when the
    // core has no such property or is not made yet. It waits for the core: not for the GUI
    // thread while something starts to play.
    QByteArray propertyText(const QByteArray &name) const;
    // Asked of the core that plays; before the first play, of a core made for the question.
    QList<SoundDevice> soundOutputs() const override;
    QList<MediaTrack> tracks() const override;
    void chooseTrack(MediaTrack::Kind kind, int id) override;

    // Whoever wants the sound and titles of the live streams that play through the player's own
    // connection (the recorder); it is told on the connections' worker threads, from the
    // stream now playing on. None by default.
    void setLiveStreamTap(std::shared_ptr<LiveStreamTap> tap) override;
    // Whether what plays comes through the player's own connection, and so reaches the tap;
    // false before the station answered, and for what libmpv's network plays.
    bool playsOwnConnection() const override;
    // What the station playing through the player's own connection says of itself.
    const StationInfo &stationInfo() const { return m_station; }

    // The attempt to get a dropped stream back that is waited for or under way, from 0 (the
    // one after 0.5 s); -1 when no stream is being got back.
    int reconnectAttempt() const;

private:
    // What the core is asked to report, each change as an event with this number.
    enum ObservedProperty : quint64 {
        MediaTitle = 1,
        IcyTitle,
        FileName,
        PausedForCache,
        CacheBufferingState,
        VideoTrack,
        SoundOutput,
        Seekable,
        FileSize,
        FileFormat,
    };
    struct PropertySetting {
        QByteArray name;
        QByteArray value;
        QByteArray operation;
    };
    struct LogLine {
        QByteArray prefix;  // the part of the core that wrote it: "ffmpeg", "ao/pulse", "cplayer"
        bool isError;
        QString text;
    };
    // What the engine knows of the media of one load command; the next load starts afresh.
    struct Load {
        // Events of playlist entries older than the load belong to media already replaced.
        qint64 firstEntry = 0;
        qint64 currentEntry = 0;  // 0 while nothing of the load is open
        bool open = false;  // the core has the media of the load open, or is opening it
        bool ownConnection = false;  // it reads from m_live, or from what m_kept keeps of it
        bool moved = false;  // a move in what m_kept keeps: the play goes on
        bool networkKept = false;  // a live stream that libmpv's cache keeps to be moved in
        bool started = false;
        bool failurePending = false;
        int failureCode = 0;
        std::optional<bool> seekable;
        bool sizeKnown = false;
        QByteArray format;
        bool hasPicture = false;
        bool soundOutputOpened = false;
        QList<LogLine> log;
        QList<LogLine> soundOutputErrors;
        PlaylistFollowing following;
        // Why the playlists of the load lead to nothing that may be played, once they do.
        QString playlistFailure;

        bool isLive() const;
        bool playsWithoutSound() const;
    };

    void makeCore();
    std::unique_ptr<MpvCore> takeSpareCore();
    void retireCore();
    void applyProperties();
    void setCoreProperty(const QByteArray &name, const QByteArray &value, const QByteArray &operation);
    QByteArray fileOptions(bool ownConnection, const QByteArray &demuxer) const;
    QByteArrayList networkKeptOptions() const;
    void applyLevelling();
    void load(const QByteArray &link, bool ownConnection = false, const QByteArray &demuxer = {});
    qint64 loadFile(const QByteArray &link, const QByteArray &options);
    void openLive(const QByteArray &link);
    void silenceOwnLoad();
    LiveConnection::EventSink liveSink();
    bool playsReady();
    void handleReadyEvent(const LiveConnection::Event &event);
    void reopenLive();
    void dropLive();
    void dropKept();
    QByteArray liveLink();
    QByteArray keptLink(qint64 position);
    void handleLiveEvent(const LiveConnection::Event &event);
    void handleLiveInterruption(const LiveConnection::Event &event);
    void finishLiveReconnect();
    void shortenResumeWait();
    void restoreResumeWait();
    void endOwnLoad(const mpv_event_end_file &end);
    void forgetLoad();
    static void onWakeup(void *self);
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void handleLogMessage(const mpv_event &event);
    void handlePropertyChange(const mpv_event &event);
    void handleVideoTrack(const mpv_event_property &property);
    void handleMediaKind(quint64 which, const mpv_event_property &property);
    void handleStartFile(const mpv_event &event);
    void handlePlaybackRestart();
    void handleEndFile(const mpv_event &event);
    void handleHook(const mpv_event &event);
    void vetEntry();
    bool followPlaylists(const mpv_event_end_file &end);
    void failPlaylist(const QString &reason, int error);
    bool isDrop(const mpv_event_end_file &end) const;
    void watchForStall();
    void onStalled();
    void waitToReconnect();
    void onReconnectCountdown(int seconds);
    void onReconnectDue();
    void reportFailure();
    QString failureReason(int error) const;
    QString soundOutputFailure() const;
    void noticeMissingSound();
    void updateStreamTitle();
    void publishStatus(const PlaybackStatus &before);

    // Going back in time.
    // Where what is heard is, between the oldest moment kept and the newest, on the clock of
    // what is kept: the sound's own time of a kept stream, libmpv's timestamps otherwise.
    struct Moments {
        enum class Kind { Nothing, Kept, NetworkKept, Clip } kind = Kind::Nothing;
        qint64 oldestMs = 0;
        qint64 heardMs = 0;
        qint64 newestMs = 0;
    };
    Moments moments() const;
    struct NetworkCache {
        std::optional<std::pair<double, double>> range;  // seconds, libmpv's timestamps
        qint64 forwardBytes = 0;
    };
    std::optional<double> doubleProperty(const char *name) const;
    NetworkCache networkCache(double around) const;
    qint64 liveMs(const Moments &moments) const;
    TimeshiftState timeshiftAt(const Moments &moments) const;
    void moveTo(qint64 targetMs);
    void moveKept(qint64 targetMs);
    void moveCore(qint64 targetMs);
    void leaveLive(const Moments &moments);
    void setCorePause(bool paused);
    void forgetTimeshift();
    void onTimeshiftTick();
    void followHeardTitle(const Moments &moments);
    void makeRoomWhilePaused(const Moments &moments);
    void publishTimeshift();
    std::shared_ptr<KeptStream> makeKeptStream();

    AudioOutput m_audio;
    QString m_libraryFileName;
    RetiredCores m_retiredCores;
    std::unique_ptr<MpvCore> m_core;
    std::future<std::unique_ptr<MpvCore>> m_spareCore;  // the next one, started in the background
    // Everything set, in the order set; the last value of a name counts.
    QList<PropertySetting> m_properties;
    MpvVideoRenderer *m_renderer = nullptr;
    std::atomic<bool> m_drainQueued{false};

    QByteArray m_source;
    // What the source's requests carry besides the link.
    LiveConnection::RequestHeaders m_requestHeaders;
    bool m_shown = true;
    bool m_fullScreen = false;
    bool m_levelling = false;
    bool m_levellingSet = false;  // switched on or off at least once
    double m_levelGain = 0;

    PlaybackStatus m_status;
    Load m_load;
    qint64 m_startingEntry = 0;  // the entry the core opens or last opened, of any load
    bool m_pausedForCache = false;
    int m_bufferPercent = 0;
    QString m_icyTitle;
    QString m_mediaTitle;
    QString m_fileName;

    // Getting a dropped live stream back. The link is the one of the last play: a source set
    // since then waits for its own play.
    QByteArray m_playedLink;
    bool m_reconnecting = false;  // the loads since the drop try to get the stream back
    ReconnectSchedule m_reconnect;
    QTimer m_stallTimer;
    QElapsedTimer m_playingSince;  // of the last load, once it played

    // The player's own connection of the station being played, and what it knows.
    std::shared_ptr<LiveStreamTap> m_tap;
    std::shared_ptr<LiveConnection> m_live;
    std::shared_ptr<LiveConnection> m_ready;  // the station kept ready
    bool m_readyAnswered = false;
    QString m_readyTitle;
    QByteArray m_readyRawTitle;  // as sent; null before one came
    WarmConnections m_warm;
    LiveEndPolicy m_liveEnds;
    StationInfo m_station;
    // Why the stream on the own connection ends, once the engine let it end; empty otherwise.
    QString m_liveEndReason;
    bool m_liveEndedClean = false;
    bool m_liveResumed = false;  // sound comes again after a drop
    // The seconds of sound the core waits for after its cache ran dry, while a dropped stream
    // comes back with a shorter wait; empty otherwise.
    QByteArray m_usualResumeWait;
    static constexpr const char *ResumeWaitProperty = "cache-pause-wait";
    static constexpr const char *ResumeWaitAfterDrop = "0.05";

    // Going back in time.
    int m_timeshiftMinutes = 0;
    QString m_timeshiftFolder;
    std::optional<TimeshiftStore::Limits> m_keptLimits;
    std::shared_ptr<KeptStream> m_kept;  // what is kept of the station on the own connection
    std::shared_ptr<LiveStreamReading> m_keptReading;  // what the core reads of it, until it opens it
    qint64 m_keptStartMs = 0;  // the moment of it at which the load reads from
    bool m_atLive = true;
    qint64 m_leftLiveHeardMs = 0;  // what was heard when the listener left live
    QElapsedTimer m_leftLiveAt;
    QTimer m_timeshiftTicks;
    TimeshiftState m_timeshiftShown;  // as last told by timeshiftChanged
};
