#include "MpvEngine.h"

#include "EngineError.h"
#include "IcyReader.h"
#include "LiveStreamProtocol.h"
#include "MpvLibrary.h"
#include "MpvVideoRenderer.h"

#include <algorithm>
#include <clocale>
#include <future>
#include <limits>
#include <optional>
#include <utility>

namespace {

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

constexpr qsizetype MaxLogLinesKept = 32;

// A stream that plays again for this long has come back for good: if it drops after that,
// the waits before getting it back start again with the shortest.
constexpr qint64 SteadyPlayMs = 10000;

bool isSoundOutputLine(const QByteArray &prefix)
{
    return prefix == "ao" || prefix.startsWith("ao/");
}

QString stringProperty(const mpv_event_property &property)
{
    if (property.format != MPV_FORMAT_STRING || !property.data)
        return {};
    return QString::fromUtf8(*static_cast<char **>(property.data));
}

} // namespace

MpvEngine::MpvEngine(AudioOutput audio, QObject *parent)
    : MpvEngine(audio, parent, QString::fromLatin1(MpvLibrary::DefaultFileName))
{
}

MpvEngine::MpvEngine(AudioOutput audio, QObject *parent, QString libraryFileName)
    : MediaEngine(parent)
    , m_audio(audio)
    , m_libraryFileName(std::move(libraryFileName))
    , m_renderer(new MpvVideoRenderer(this))
{
    m_stallTimer.setSingleShot(true);
    m_stallTimer.setInterval(StallMs);
    connect(&m_stallTimer, &QTimer::timeout, this, &MpvEngine::onStalled);
    connect(&m_reconnect, &ReconnectSchedule::secondsLeftChanged, this, &MpvEngine::onReconnectCountdown);
    connect(&m_reconnect, &ReconnectSchedule::attemptDue, this, &MpvEngine::onReconnectDue);
}

MpvEngine::~MpvEngine()
{
    dropLive();
    if (!m_core)
        return;
    m_core->api().mpv_set_wakeup_callback(m_core->handle(), nullptr, nullptr);
    if (m_renderer->isActive())
        emit m_renderer->aboutToClose();
    // The render context goes before the core it belongs to.
    m_renderer->release();
}

void MpvEngine::makeCore()
{
    // libmpv refuses to start unless numbers are formatted the C way; Qt does not need the
    // user's numeric locale for anything.
    std::setlocale(LC_NUMERIC, "C");
    std::unique_ptr<MpvCore> core = takeSpareCore();
    const MpvLibrary &api = MpvLibrary::load(m_libraryFileName);
    if (!core)
        core = std::make_unique<MpvCore>(api, m_audio);
    mpv_handle *mpv = core->handle();
    api.check(api.mpv_request_log_messages(mpv, "warn"), "asking for error messages");
    api.check(api.mpv_observe_property(mpv, MediaTitle, "media-title", MPV_FORMAT_STRING), "watching the title");
    api.check(api.mpv_observe_property(mpv, IcyTitle, "metadata/by-key/icy-title", MPV_FORMAT_STRING),
              "watching the stream title");
    api.check(api.mpv_observe_property(mpv, FileName, "filename", MPV_FORMAT_STRING), "watching the file name");
    api.check(api.mpv_observe_property(mpv, PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG), "watching the cache");
    api.check(api.mpv_observe_property(mpv, CacheBufferingState, "cache-buffering-state", MPV_FORMAT_INT64),
              "watching the cache");
    api.check(api.mpv_observe_property(mpv, VideoTrack, "vid", MPV_FORMAT_INT64), "watching the video track");
    api.check(api.mpv_observe_property(mpv, SoundOutput, "current-ao", MPV_FORMAT_STRING), "watching the sound output");
    api.check(api.mpv_observe_property(mpv, Seekable, "seekable", MPV_FORMAT_FLAG), "watching the stream's kind");
    api.check(api.mpv_observe_property(mpv, FileSize, "file-size", MPV_FORMAT_INT64), "watching the stream's kind");
    api.check(api.mpv_observe_property(mpv, FileFormat, "file-format", MPV_FORMAT_STRING), "watching the stream's kind");
    m_core = std::move(core);
    m_renderer->attach(*m_core);
    api.mpv_set_wakeup_callback(mpv, &MpvEngine::onWakeup, this);
    // Starting a core takes milliseconds: the next station's is started now, off the GUI
    // thread, while this one plays.
    m_spareCore = std::async(std::launch::async, [&api, audio = m_audio] { return std::make_unique<MpvCore>(api, audio); });
    applyProperties();
}

// libmpv and its two hundred libraries take tens of milliseconds to load and tens of
// megabytes, so they are not loaded before the listener shows an intent to play; then they
// load in the background, with the first core, while the listener's click completes.
void MpvEngine::prepare()
{
    if (m_core || m_spareCore.valid())
        return;
    m_spareCore = std::async(std::launch::async, [fileName = m_libraryFileName, audio = m_audio] {
        return std::make_unique<MpvCore>(MpvLibrary::load(fileName), audio);
    });
}

// A core that could not be started in the background is started again when needed, where
// its failure is reported.
std::unique_ptr<MpvCore> MpvEngine::takeSpareCore()
{
    if (!m_spareCore.valid())
        return {};
    try {
        return m_spareCore.get();
    } catch (const EngineError &) {
        return {};
    }
}

// The listener's next station gets a core of its own at once; the core that played stops
// now and ends in the background, and none of its events are read any more: neither its end
// nor a drop can start a reconnect. Not while a widget draws its picture: the drawing belongs
// to that core, and the stream is then loaded into it as before.
void MpvEngine::retireCore()
{
    const MpvLibrary &api = m_core->api();
    api.mpv_set_wakeup_callback(m_core->handle(), nullptr, nullptr);
    const char *command[] = {"stop", nullptr};
    api.check(api.mpv_command_async(m_core->handle(), 0, command), "stopping");
    // The next core may fail to start: nothing may point at this one any more.
    m_renderer->detach();
    m_retiredCores.retire(std::move(m_core));
}

// All of them are given to the core, even after one was refused; the first refusal is
// then reported, as it would have been had the core been there when it was set.
void MpvEngine::applyProperties()
{
    std::optional<EngineError> refusal;
    for (const PropertySetting &property : m_properties) {
        try {
            m_core->api().check(m_core->api().mpv_set_property_string(m_core->handle(), property.name.constData(),
                                                                      property.value.constData()),
                                property.operation.constData());
        } catch (const EngineError &error) {
            if (!refusal)
                refusal = error;
        }
    }
    if (refusal)
        throw *refusal;
}

void MpvEngine::setCoreProperty(const QByteArray &name, const QByteArray &value, const QByteArray &operation)
{
    m_properties.removeIf([&name](const PropertySetting &property) { return property.name == name; });
    m_properties.append({name, value, operation});
    if (m_core) {
        m_core->api().check(m_core->api().mpv_set_property_string(m_core->handle(), name.constData(), value.constData()),
                            operation.constData());
    }
}

void MpvEngine::setSource(const QByteArray &link)
{
    m_source = link;
}

// The station played before lets go of its connection at once. A stream on the player's own
// connection is then over for the core as well, which plays the next one in the same file's
// place; libmpv's network takes its time to notice, so a core playing from it is retired.
void MpvEngine::play()
{
    if (m_source.isEmpty())
        return;
    dropLive();
    if (m_core && m_load.open && !m_load.ownConnection && !m_renderer->isActive())
        retireCore();
    if (!m_core)
        makeCore();
    const QString before = m_status.text();
    m_reconnect.reset();
    m_reconnecting = false;
    if (LiveConnection::opens(m_source))
        openLive(m_source);
    else
        load(m_source);
    publishStatus(before);
}

// The connection starts now; the core loads the stream once the station has answered.
void MpvEngine::openLive(const QByteArray &link)
{
    forgetLoad();
    m_playedLink = link;
    m_station = {};
    m_icyTitle.clear();
    updateStreamTitle();
    m_live = std::make_shared<LiveConnection>(link, m_tap, [this](const LiveConnection::Event &event) {
        QMetaObject::invokeMethod(this, [this, event] { handleLiveEvent(event); }, Qt::QueuedConnection);
    });
    m_status.connecting();
}

void MpvEngine::dropLive()
{
    if (m_live)
        m_live->cancel();
    m_live.reset();
    m_liveEndReason.clear();
}

void MpvEngine::setLiveStreamTap(std::shared_ptr<LiveStreamTap> tap)
{
    m_tap = std::move(tap);
    if (m_live)
        m_live->setTap(m_tap);
}

bool MpvEngine::playsThroughOwnConnection() const
{
    return m_live && m_load.ownConnection;
}

// Runs on the GUI thread, for the connection that told it; what a connection let go of
// tells is dropped.
void MpvEngine::handleLiveEvent(const LiveConnection::Event &event)
{
    if (!m_live || event.connection != m_live->id())
        return;
    const QString before = m_status.text();
    using Kind = LiveConnection::Event::Kind;
    try {
        switch (event.kind) {
        case Kind::Answered: {
            const StreamResponse response = m_live->response();
            m_station = response.station();
            m_liveEnds = LiveEndPolicy(response.declaresLive());
            load(LiveStreamProtocol::linkFor(m_live), true);
            break;
        }
        case Kind::HandedOver:
            m_live.reset();
            load(m_playedLink);
            break;
        case Kind::Failed:
            m_live.reset();
            m_status.failed(event.reason);
            publishStatus(before);
            emit playbackFailed();
            return;
        case Kind::Title:
            m_icyTitle = IcyReader::titleText(event.title);
            updateStreamTitle();
            break;
        case Kind::Resumed:
            m_liveResumed = true;
            finishLiveReconnect();
            break;
        case Kind::Interrupted:
            handleLiveInterruption(event);
            break;
        }
    } catch (const EngineError &error) {
        dropLive();
        m_status.failed(QString::fromUtf8(error.what()));
    }
    publishStatus(before);
}

// The stream came back in the same file once the core plays the new sound: until its cache
// has enough of it the listener hears nothing yet, and the connection is still being got back.
void MpvEngine::finishLiveReconnect()
{
    if (!m_liveResumed || m_pausedForCache)
        return;
    m_reconnecting = false;
    m_liveResumed = false;
    m_playingSince.start();
    m_status.playing();
}

// A stream that the station ended for good ends with what the core has of it; anything else
// is asked for again, whether or not the core has started to play it.
void MpvEngine::handleLiveInterruption(const LiveConnection::Event &event)
{
    if (m_liveEnds.afterInterruption(event.clean, event.soundMs) == LiveEndPolicy::Decision::End) {
        m_liveEndedClean = event.clean;
        m_liveEndReason = event.clean ? QStringLiteral("The station ended its stream.") : event.reason;
        m_live->finish();
        return;
    }
    m_liveResumed = false;
    waitToReconnect();
}

// The end of a file read from the player's own connection: the connection let it end, or the
// core could not play what came.
void MpvEngine::endOwnLoad(const mpv_event_end_file &end)
{
    const QString reason = m_liveEndReason;
    const bool clean = m_liveEndedClean;
    dropLive();
    const QString before = m_status.text();
    if (!reason.isEmpty() && clean) {
        m_status.ended(reason);
    } else if (!reason.isEmpty()) {
        m_status.failed(reason);
        publishStatus(before);
        emit playbackFailed();
        return;
    } else if (end.reason == MPV_END_FILE_REASON_ERROR) {
        m_load.failurePending = true;
        m_load.failureCode = end.error;
        return;
    } else {
        m_status.stopped();
    }
    publishStatus(before);
}

// Replaces whatever the core plays with the link; what the engine knew of the media before
// no longer counts. What the own connection gives is a live stream however libmpv reads it:
// it is cached as libmpv caches a network stream.
void MpvEngine::load(const QByteArray &link, bool ownConnection)
{
    const MpvLibrary &api = m_core->api();
    const char *command[] = {"loadfile", link.constData(), "replace", ownConnection ? "cache=yes" : nullptr, nullptr};
    mpv_node result{};
    api.check(api.mpv_command_ret(m_core->handle(), command, &result), "loading the stream");
    qint64 entry = 0;
    if (result.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < result.u.list->num; ++i) {
            if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0)
                entry = result.u.list->values[i].u.int64;
        }
    }
    api.mpv_free_node_contents(&result);
    m_load = Load{};
    m_load.firstEntry = entry;
    m_load.open = true;
    m_load.ownConnection = ownConnection;
    if (!ownConnection)
        m_playedLink = link;
    m_stallTimer.stop();
    m_playingSince.invalidate();
    m_status.connecting();
}

// Without a core nothing plays, and the status already says "Stopped".
void MpvEngine::stop()
{
    if (!m_core)
        return;
    const QString before = m_status.text();
    m_reconnect.reset();
    m_reconnecting = false;
    dropLive();
    const char *command[] = {"stop", nullptr};
    m_core->api().check(m_core->api().mpv_command(m_core->handle(), command), "stopping");
    forgetLoad();
    m_status.stopped();
    publishStatus(before);
}

// The events still to come of what was loaded belong to nothing the engine plays.
void MpvEngine::forgetLoad()
{
    m_load = Load{};
    m_load.firstEntry = std::numeric_limits<qint64>::max();
    m_stallTimer.stop();
    m_playingSince.invalidate();
}

void MpvEngine::close()
{
    stop();
    m_source.clear();
}

void MpvEngine::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged(shown);
}

void MpvEngine::setVolume(int percent)
{
    setCoreProperty("volume", QByteArray::number(std::clamp(percent, 0, 100)), "setting the volume");
}

void MpvEngine::setMute(bool muted)
{
    setCoreProperty("mute", muted ? "yes" : "no", "muting");
}

void MpvEngine::setFit(bool fit)
{
    // Fit fills the area keeping the aspect; otherwise the picture keeps its own size and
    // is only made smaller when it does not fit.
    setCoreProperty("video-unscaled", fit ? "no" : "downscale-big", "setting the picture size");
}

void MpvEngine::setFullScreen(bool fullScreen)
{
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    emit fullScreenChanged(fullScreen);
}

void MpvEngine::setOption(const QByteArray &name, const QByteArray &value)
{
    setCoreProperty(name, value, "setting option " + name);
}

VideoRenderer *MpvEngine::videoRenderer()
{
    return m_renderer;
}

QByteArray MpvEngine::propertyText(const QByteArray &name) const
{
    if (!m_core)
        return {};
    char *text = m_core->api().mpv_get_property_string(m_core->handle(), name.constData());
    if (!text)
        return {};
    const QByteArray result(text);
    m_core->api().mpv_free(text);
    return result;
}

int MpvEngine::reconnectAttempt() const
{
    return m_reconnecting ? m_reconnect.attempt() : -1;
}

// Runs on a libmpv thread: only asks the GUI thread to drain, once per pending batch.
void MpvEngine::onWakeup(void *self)
{
    auto *engine = static_cast<MpvEngine *>(self);
    if (engine->m_drainQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(engine, [engine] { engine->drainEvents(); }, Qt::QueuedConnection);
}

// libmpv hands out log messages only once no other event is queued, so the lines that
// explain a failure come after the end of the file they belong to: a failure is reported
// once everything pending has been read.
void MpvEngine::drainEvents()
{
    m_drainQueued = false;
    // A drain asked for by a core retired since finds no core when the next one failed to start.
    if (!m_core)
        return;
    for (;;) {
        const mpv_event *event = m_core->api().mpv_wait_event(m_core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
    if (m_load.failurePending)
        reportFailure();
    noticeMissingSound();
}

void MpvEngine::reportFailure()
{
    m_load.failurePending = false;
    const QString before = m_status.text();
    m_status.failed(failureReason(m_load.failureCode));
    publishStatus(before);
    emit playbackFailed();
}

void MpvEngine::handleEvent(const mpv_event &event)
{
    const QString before = m_status.text();
    switch (event.event_id) {
    case MPV_EVENT_LOG_MESSAGE:
        handleLogMessage(event);
        return;
    case MPV_EVENT_PROPERTY_CHANGE:
        handlePropertyChange(event);
        break;
    case MPV_EVENT_START_FILE:
        handleStartFile(event);
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        handlePlaybackRestart();
        break;
    case MPV_EVENT_END_FILE:
        handleEndFile(event);
        return;
    default:
        return;
    }
    publishStatus(before);
}

// The sound output's errors are kept apart: a stream's warnings may fill the log of its load
// before the sound output is opened.
void MpvEngine::handleLogMessage(const mpv_event &event)
{
    const auto &message = *static_cast<const mpv_event_log_message *>(event.data);
    const QByteArray prefix(message.prefix);
    const bool isError = message.log_level <= MPV_LOG_LEVEL_ERROR;
    QList<LogLine> &log = isError && isSoundOutputLine(prefix) ? m_load.soundOutputErrors : m_load.log;
    if (log.size() >= MaxLogLinesKept)
        return;
    const QString text = QString::fromUtf8(message.text).trimmed();
    if (!text.isEmpty())
        log.append({prefix, isError, text});
}

void MpvEngine::handlePropertyChange(const mpv_event &event)
{
    const auto &property = *static_cast<const mpv_event_property *>(event.data);
    switch (event.reply_userdata) {
    case VideoTrack:
        handleVideoTrack(property);
        return;
    case SoundOutput:
    case Seekable:
    case FileSize:
    case FileFormat:
        handleMediaKind(event.reply_userdata, property);
        return;
    case MediaTitle:
        m_mediaTitle = stringProperty(property);
        break;
    case IcyTitle:
        m_icyTitle = stringProperty(property);
        break;
    case FileName:
        m_fileName = stringProperty(property);
        break;
    case PausedForCache:
        m_pausedForCache = property.format == MPV_FORMAT_FLAG && *static_cast<int *>(property.data) != 0;
        break;
    case CacheBufferingState:
        m_bufferPercent = property.format == MPV_FORMAT_INT64 ? int(*static_cast<qint64 *>(property.data)) : 0;
        break;
    }
    updateStreamTitle();
    if (m_load.currentEntry == 0 || !m_load.started)
        return;
    if (m_reconnecting && m_load.ownConnection) {
        finishLiveReconnect();
        return;
    }
    watchForStall();
    if (m_pausedForCache)
        m_status.buffering(m_bufferPercent);
    else
        m_status.playing();
}

// A video track is chosen as soon as the media is opened, before its first picture is
// decoded: a widget that starts drawing now usually catches that picture. Without a track the
// property has no number.
void MpvEngine::handleVideoTrack(const mpv_event_property &property)
{
    if (property.format != MPV_FORMAT_INT64)
        return;
    if (m_load.currentEntry != 0)
        m_load.hasPicture = true;
    if (!m_renderer->isActive())
        emit m_renderer->videoStarted();
}

// What the media is, and whether a sound output took it, is kept until the next load, though
// libmpv forgets it as the media ends.
void MpvEngine::handleMediaKind(quint64 which, const mpv_event_property &property)
{
    if (m_load.currentEntry == 0)
        return;
    if (which == SoundOutput && property.format == MPV_FORMAT_STRING)
        m_load.soundOutputOpened = true;
    else if (which == Seekable && property.format == MPV_FORMAT_FLAG)
        m_load.seekable = *static_cast<int *>(property.data) != 0;
    else if (which == FileSize && property.format == MPV_FORMAT_INT64)
        m_load.sizeKnown = true;
    else if (which == FileFormat && property.format == MPV_FORMAT_STRING)
        m_load.format = *static_cast<char **>(property.data);
}

// Media with a picture plays on when no sound output can be opened. Each output tried in turn
// logs why it failed; the core has one open once any of them succeeds.
bool MpvEngine::Load::playsWithoutSound() const
{
    return started && hasPicture && !soundOutputOpened && !soundOutputErrors.isEmpty();
}

// A live stream has no end to reach. libmpv gives every stream a duration, the end of what
// it has cached for one that announces none, so the kind of stream tells instead: one that
// can be seeked in has an end (a file, a playlist of a finished show), and so has a file of
// a known size, even where the server cannot seek in it. A live playlist is a small file of
// a known size as well, but its demuxer fetches the media on its own.
bool MpvEngine::Load::isLive() const
{
    if (seekable.value_or(false))
        return false;
    return !sizeKnown || format == "hls" || format == "dash";
}

void MpvEngine::handleStartFile(const mpv_event &event)
{
    const auto &start = *static_cast<const mpv_event_start_file *>(event.data);
    if (start.playlist_entry_id < m_load.firstEntry)
        return;
    m_load.currentEntry = start.playlist_entry_id;
    m_load.started = false;
    m_status.connecting();
}

void MpvEngine::handlePlaybackRestart()
{
    if (m_load.currentEntry == 0)
        return;
    m_load.started = true;
    if (m_reconnecting && m_load.ownConnection)
        return;
    m_reconnecting = false;
    if (!m_playingSince.isValid())
        m_playingSince.start();
    watchForStall();
    if (!m_pausedForCache)
        m_status.playing();
}

void MpvEngine::handleEndFile(const mpv_event &event)
{
    const auto &end = *static_cast<const mpv_event_end_file *>(event.data);
    if (m_load.currentEntry == 0 || end.playlist_entry_id != m_load.currentEntry)
        return;
    // A playlist given as the link ends its own entry and goes on with the entries it holds.
    if (end.reason == MPV_END_FILE_REASON_REDIRECT)
        return;
    m_load.currentEntry = 0;
    m_load.open = false;
    m_stallTimer.stop();
    if (m_load.ownConnection) {
        endOwnLoad(end);
        return;
    }
    if (isDrop(end)) {
        const QString before = m_status.text();
        waitToReconnect();
        publishStatus(before);
        return;
    }
    // Media with a picture that played to its end without sound ends as any other.
    const bool playedWithoutSound = end.error == MPV_ERROR_AO_INIT_FAILED && m_load.playsWithoutSound();
    if (end.reason != MPV_END_FILE_REASON_ERROR || playedWithoutSound) {
        const QString before = m_status.text();
        m_status.stopped();
        publishStatus(before);
        return;
    }
    m_load.failurePending = true;
    m_load.failureCode = end.error;
}

// A live stream that ended or broke after it played has dropped, and so has every attempt
// to get it back until one plays. A first connection that fails has not: it is reported. Nor
// has media that cannot play for want of a sound output; media with a picture plays on
// without one, and drops like any other.
bool MpvEngine::isDrop(const mpv_event_end_file &end) const
{
    if (end.reason != MPV_END_FILE_REASON_EOF && end.reason != MPV_END_FILE_REASON_ERROR)
        return false;
    if (end.error == MPV_ERROR_AO_INIT_FAILED && !m_load.playsWithoutSound())
        return false;
    if (m_reconnecting)
        return true;
    return m_load.started && m_load.isLive();
}

// A live stream whose data stops while its connection stays open has dropped as well. The
// network timeout ends a silent HTTP transfer; a live playlist that gains no new segments
// only leaves the cache dry, for as long as it lasts.
void MpvEngine::watchForStall()
{
    if (!m_pausedForCache || !m_load.isLive() || m_load.ownConnection)
        m_stallTimer.stop();
    else if (!m_stallTimer.isActive())
        m_stallTimer.start();
}

void MpvEngine::onStalled()
{
    if (m_load.currentEntry == 0)
        return;
    const QString before = m_status.text();
    try {
        const char *command[] = {"stop", nullptr};
        m_core->api().check(m_core->api().mpv_command(m_core->handle(), command), "stopping");
        forgetLoad();
        waitToReconnect();
    } catch (const EngineError &error) {
        m_status.failed(QString::fromUtf8(error.what()));
    }
    publishStatus(before);
}

void MpvEngine::waitToReconnect()
{
    if (m_playingSince.isValid() && m_playingSince.elapsed() >= SteadyPlayMs)
        m_reconnect.reset();
    m_playingSince.invalidate();
    m_reconnecting = true;
    m_reconnect.waitForNextAttempt();
}

void MpvEngine::onReconnectCountdown(int seconds)
{
    const QString before = m_status.text();
    m_status.reconnecting(seconds);
    publishStatus(before);
}

// Runs from a timer, where no caller is left to catch an engine error: the error becomes
// the status instead, and nothing more is tried.
void MpvEngine::onReconnectDue()
{
    const QString before = m_status.text();
    if (m_load.ownConnection && m_live) {
        m_live->retry();
        m_status.connecting();
        publishStatus(before);
        return;
    }
    try {
        load(m_playedLink);
    } catch (const EngineError &error) {
        m_reconnecting = false;
        m_status.failed(QString::fromUtf8(error.what()));
    }
    publishStatus(before);
}

// The first thing that went wrong is the cause; the lines after it tell its consequences.
// The network and demuxer library names the cause best (an HTTP status, a refused
// connection), even where it only warns about it.
QString MpvEngine::failureReason(int error) const
{
    if (error == MPV_ERROR_AO_INIT_FAILED)
        return QStringLiteral("Cannot play: ") + soundOutputFailure();
    const auto firstWhere = [this](auto predicate) -> const LogLine * {
        const auto found = std::find_if(m_load.log.cbegin(), m_load.log.cend(), predicate);
        return found == m_load.log.cend() ? nullptr : &*found;
    };
    const auto fromDemuxer = [](const LogLine &l) { return l.prefix.startsWith("ffmpeg"); };
    const LogLine *line = firstWhere([&](const LogLine &l) { return fromDemuxer(l) && l.isError; });
    if (!line)
        line = firstWhere(fromDemuxer);
    if (!line)
        line = firstWhere([](const LogLine &l) { return l.isError; });
    if (line)
        return line->text;
    return QStringLiteral("Playback failed: ") + QString::fromUtf8(m_core->api().mpv_error_string(error));
}

// The first sound output that refused names the cause ("pulse: Init failed: Connection
// refused"): when every output is tried in turn, the ones after it fail for its reason.
QString MpvEngine::soundOutputFailure() const
{
    QString reason;
    for (const LogLine &line : m_load.soundOutputErrors) {
        if (line.prefix.startsWith("ao/")) {
            reason = QString::fromUtf8(line.prefix.mid(3)) + QStringLiteral(": ") + line.text;
            break;
        }
        if (reason.isEmpty())
            reason = line.text;
    }
    if (reason.isEmpty())
        reason = QString::fromUtf8(m_core->api().mpv_error_string(MPV_ERROR_AO_INIT_FAILED));
    return QStringLiteral("the sound output could not be opened (") + reason + QLatin1Char(')');
}

// The lines that say why come after the picture started, and may come in a later batch; a
// sound output tried after the one that failed may still open.
void MpvEngine::noticeMissingSound()
{
    if (m_load.currentEntry == 0)
        return;
    const QString before = m_status.text();
    m_status.setSoundMissing(m_load.playsWithoutSound() ? soundOutputFailure() : QString());
    publishStatus(before);
}

// A stream title is what the station sends (ICY), or a title in the media's own tags; the
// file name that libmpv falls back to is no title.
void MpvEngine::updateStreamTitle()
{
    if (!m_icyTitle.isEmpty())
        m_status.setStreamTitle(m_icyTitle);
    else if (m_mediaTitle != m_fileName)
        m_status.setStreamTitle(m_mediaTitle);
    else
        m_status.setStreamTitle({});
}

void MpvEngine::publishStatus(const QString &before)
{
    if (m_status.text() != before)
        emit statusChanged();
}
