#include "MpvEngine.h"

#include "EngineError.h"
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
};

constexpr qsizetype MaxLogLinesKept = 32;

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
}

MpvEngine::~MpvEngine()
{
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
// now and ends in the background. Not while a widget draws its picture: the drawing belongs
// to that core, and the stream is then loaded into it as before.
void MpvEngine::retireCore()
{
    const MpvLibrary &api = m_core->api();
    api.mpv_set_wakeup_callback(m_core->handle(), nullptr, nullptr);
    const char *command[] = {"stop", nullptr};
    api.check(api.mpv_command_async(m_core->handle(), 0, command), "stopping");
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

void MpvEngine::play()
{
    if (m_source.isEmpty())
        return;
    if (m_core && m_holdsMedia && !m_renderer->isActive())
        retireCore();
    if (!m_core)
        makeCore();
    const MpvLibrary &api = m_core->api();
    const QString before = m_status.text();
    const char *command[] = {"loadfile", m_source.constData(), "replace", nullptr};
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
    m_firstEntryOfLoad = entry;
    m_currentEntry = 0;
    m_holdsMedia = true;
    m_started = false;
    m_failurePending = false;
    m_logOfLoad.clear();
    m_status.connecting();
    publishStatus(before);
}

// Without a core nothing plays, and the status already says "Stopped".
void MpvEngine::stop()
{
    if (!m_core)
        return;
    const QString before = m_status.text();
    const char *command[] = {"stop", nullptr};
    m_core->api().check(m_core->api().mpv_command(m_core->handle(), command), "stopping");
    m_firstEntryOfLoad = std::numeric_limits<qint64>::max();
    m_currentEntry = 0;
    m_holdsMedia = false;
    m_failurePending = false;
    m_status.stopped();
    publishStatus(before);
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
    for (;;) {
        const mpv_event *event = m_core->api().mpv_wait_event(m_core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
    if (m_failurePending)
        reportFailure();
}

void MpvEngine::reportFailure()
{
    m_failurePending = false;
    const QString before = m_status.text();
    m_status.failed(failureReason(m_failureCode));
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
        if (m_currentEntry != 0) {
            m_started = true;
            if (!m_pausedForCache)
                m_status.playing();
        }
        break;
    case MPV_EVENT_END_FILE:
        handleEndFile(event);
        return;
    default:
        return;
    }
    publishStatus(before);
}

void MpvEngine::handleLogMessage(const mpv_event &event)
{
    if (m_logOfLoad.size() >= MaxLogLinesKept)
        return;
    const auto &message = *static_cast<const mpv_event_log_message *>(event.data);
    const QString text = QString::fromUtf8(message.text).trimmed();
    if (text.isEmpty())
        return;
    m_logOfLoad.append({qstrncmp(message.prefix, "ffmpeg", 6) == 0, message.log_level <= MPV_LOG_LEVEL_ERROR, text});
}

void MpvEngine::handlePropertyChange(const mpv_event &event)
{
    const auto &property = *static_cast<const mpv_event_property *>(event.data);
    if (event.reply_userdata == VideoTrack) {
        handleVideoTrack(property);
        return;
    }
    switch (event.reply_userdata) {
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
    if (m_currentEntry == 0 || !m_started)
        return;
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
    if (property.format == MPV_FORMAT_INT64 && !m_renderer->isActive())
        emit m_renderer->videoStarted();
}

void MpvEngine::handleStartFile(const mpv_event &event)
{
    const auto &start = *static_cast<const mpv_event_start_file *>(event.data);
    if (start.playlist_entry_id < m_firstEntryOfLoad)
        return;
    m_currentEntry = start.playlist_entry_id;
    m_started = false;
    m_status.connecting();
}

void MpvEngine::handleEndFile(const mpv_event &event)
{
    const auto &end = *static_cast<const mpv_event_end_file *>(event.data);
    if (m_currentEntry == 0 || end.playlist_entry_id != m_currentEntry)
        return;
    // A playlist given as the link ends its own entry and goes on with the entries it holds.
    if (end.reason == MPV_END_FILE_REASON_REDIRECT)
        return;
    m_currentEntry = 0;
    m_holdsMedia = false;
    if (end.reason != MPV_END_FILE_REASON_ERROR) {
        const QString before = m_status.text();
        m_status.stopped();
        publishStatus(before);
        return;
    }
    m_failurePending = true;
    m_failureCode = end.error;
}

// The first thing that went wrong is the cause; the lines after it tell its consequences.
// The network and demuxer library names the cause best (an HTTP status, a refused
// connection), even where it only warns about it.
QString MpvEngine::failureReason(int error) const
{
    const auto firstWhere = [this](auto predicate) -> const LogLine * {
        const auto found = std::find_if(m_logOfLoad.cbegin(), m_logOfLoad.cend(), predicate);
        return found == m_logOfLoad.cend() ? nullptr : &*found;
    };
    const LogLine *line = firstWhere([](const LogLine &l) { return l.fromDemuxer && l.isError; });
    if (!line)
        line = firstWhere([](const LogLine &l) { return l.fromDemuxer; });
    if (!line)
        line = firstWhere([](const LogLine &l) { return l.isError; });
    if (line)
        return line->text;
    return QStringLiteral("Playback failed: ") + QString::fromUtf8(m_core->api().mpv_error_string(error));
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
