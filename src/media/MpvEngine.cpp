#include "MpvEngine.h"

#include "EngineError.h"
#include "MpvCall.h"
#include "MpvVideoRenderer.h"

#include <mpv/client.h>

#include <algorithm>
#include <clocale>
#include <limits>

namespace {

enum ObservedProperty : quint64 {
    MediaTitle = 1,
    IcyTitle,
    FileName,
    PausedForCache,
    CacheBufferingState,
};

constexpr qsizetype MaxLogLinesKept = 32;

// How the core is set up before it starts. Nothing from the user's mpv configuration,
// scripts or terminal takes part: the player's own controls drive everything.
//
// Live radio and TV streams arrive at their playing rate, so every byte that libavformat
// waits for while probing is time before the first sound. Its defaults (5 MB probe, 5 s of
// analysis) cost about 5 s on a plain PCM stream; a 64 KiB probe and half a second of
// analysis bring that to about 1.5 s, leave MP3 streams at their 0.7 s and cut an MPEG-TS
// TV stream from 0.4 to 0.25 s, and still find the picture in TS streams (it needed 30-40
// KiB there). The cache starts playback at once (cache-pause-initial stays off); after an
// underrun it waits for 2 s of data before it goes on, so that a slow link gives one
// longer pause rather than a stutter. Readahead stays small because a live stream cannot
// run ahead of real time anyway, and the back buffer is tiny since nobody seeks back in a
// radio stream: hours of playing keep the memory flat. A dead server is given up after
// 15 s instead of a minute.
const char *const InitialOptions[][2] = {
    {"config", "no"},
    {"ytdl", "no"},
    {"load-scripts", "no"},
    {"osc", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"terminal", "no"},
    {"idle", "yes"},
    {"keep-open", "no"},
    {"vo", "null"},
    // Drawing happens on the GUI thread: it must never wait there for a frame's display time.
    {"video-timing-offset", "0"},
    {"demuxer-lavf-probesize", "65536"},
    {"demuxer-lavf-analyzeduration", "0.5"},
    {"cache-pause-wait", "2"},
    {"cache-secs", "10"},
    {"demuxer-readahead-secs", "2"},
    {"demuxer-max-bytes", "16MiB"},
    {"demuxer-max-back-bytes", "1MiB"},
    {"network-timeout", "15"},
};

QString stringProperty(const mpv_event_property &property)
{
    if (property.format != MPV_FORMAT_STRING || !property.data)
        return {};
    return QString::fromUtf8(*static_cast<char **>(property.data));
}

} // namespace

void MpvEngine::MpvDestroyer::operator()(mpv_handle *mpv) const
{
    mpv_terminate_destroy(mpv);
}

MpvEngine::MpvEngine(AudioOutput audio, QObject *parent)
    : MediaEngine(parent)
{
    // libmpv refuses to start unless numbers are formatted the C way; Qt does not need the
    // user's numeric locale for anything.
    std::setlocale(LC_NUMERIC, "C");
    m_mpv.reset(mpv_create());
    if (!m_mpv)
        throw EngineError("Media engine: libmpv could not be started");
    mpv_handle *mpv = m_mpv.get();
    for (const auto &[name, value] : InitialOptions)
        checkMpv(mpv_set_option_string(mpv, name, value), "setting up the player");
    if (audio == AudioOutput::Null)
        checkMpv(mpv_set_option_string(mpv, "ao", "null"), "choosing the audio output");
    checkMpv(mpv_initialize(mpv), "starting the player");
    checkMpv(mpv_request_log_messages(mpv, "warn"), "asking for error messages");
    checkMpv(mpv_observe_property(mpv, MediaTitle, "media-title", MPV_FORMAT_STRING), "watching the title");
    checkMpv(mpv_observe_property(mpv, IcyTitle, "metadata/by-key/icy-title", MPV_FORMAT_STRING),
             "watching the stream title");
    checkMpv(mpv_observe_property(mpv, FileName, "filename", MPV_FORMAT_STRING), "watching the file name");
    checkMpv(mpv_observe_property(mpv, PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG), "watching the cache");
    checkMpv(mpv_observe_property(mpv, CacheBufferingState, "cache-buffering-state", MPV_FORMAT_INT64),
             "watching the cache");
    m_renderer = new MpvVideoRenderer(mpv, this);
    mpv_set_wakeup_callback(mpv, &MpvEngine::onWakeup, this);
}

MpvEngine::~MpvEngine()
{
    mpv_set_wakeup_callback(m_mpv.get(), nullptr, nullptr);
    if (m_renderer->isActive())
        emit m_renderer->aboutToClose();
    m_renderer->release();
}

void MpvEngine::setSource(const QByteArray &link)
{
    m_source = link;
}

void MpvEngine::play()
{
    if (m_source.isEmpty())
        return;
    const QString before = m_status.text();
    const char *command[] = {"loadfile", m_source.constData(), "replace", nullptr};
    mpv_node result{};
    checkMpv(mpv_command_ret(m_mpv.get(), command, &result), "loading the stream");
    qint64 entry = 0;
    if (result.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < result.u.list->num; ++i) {
            if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0)
                entry = result.u.list->values[i].u.int64;
        }
    }
    mpv_free_node_contents(&result);
    m_firstEntryOfLoad = entry;
    m_currentEntry = 0;
    m_started = false;
    m_logOfLoad.clear();
    m_status.connecting();
    publishStatus(before);
}

void MpvEngine::stop()
{
    const QString before = m_status.text();
    const char *command[] = {"stop", nullptr};
    checkMpv(mpv_command(m_mpv.get(), command), "stopping");
    m_firstEntryOfLoad = std::numeric_limits<qint64>::max();
    m_currentEntry = 0;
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
    double volume = std::clamp(percent, 0, 100);
    checkMpv(mpv_set_property(m_mpv.get(), "volume", MPV_FORMAT_DOUBLE, &volume), "setting the volume");
}

void MpvEngine::setMute(bool muted)
{
    int flag = muted ? 1 : 0;
    checkMpv(mpv_set_property(m_mpv.get(), "mute", MPV_FORMAT_FLAG, &flag), "muting");
}

void MpvEngine::setFit(bool fit)
{
    // Fit fills the area keeping the aspect; otherwise the picture keeps its own size and
    // is only made smaller when it does not fit.
    checkMpv(mpv_set_property_string(m_mpv.get(), "video-unscaled", fit ? "no" : "downscale-big"),
             "setting the picture size");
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
    const QByteArray operation = "setting option " + name;
    checkMpv(mpv_set_property_string(m_mpv.get(), name.constData(), value.constData()), operation.constData());
}

VideoRenderer *MpvEngine::videoRenderer()
{
    return m_renderer;
}

QByteArray MpvEngine::propertyText(const QByteArray &name) const
{
    char *text = mpv_get_property_string(m_mpv.get(), name.constData());
    if (!text)
        return {};
    const QByteArray result(text);
    mpv_free(text);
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

void MpvEngine::drainEvents()
{
    m_drainQueued = false;
    for (;;) {
        const mpv_event *event = mpv_wait_event(m_mpv.get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        handleEvent(*event);
    }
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

void MpvEngine::handleStartFile(const mpv_event &event)
{
    const auto &start = *static_cast<const mpv_event_start_file *>(event.data);
    if (start.playlist_entry_id < m_firstEntryOfLoad)
        return;
    m_currentEntry = start.playlist_entry_id;
    m_started = false;
    m_logOfLoad.clear();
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
    const QString before = m_status.text();
    m_currentEntry = 0;
    if (end.reason != MPV_END_FILE_REASON_ERROR) {
        m_status.stopped();
        publishStatus(before);
        return;
    }
    m_status.failed(failureReason(end.error));
    publishStatus(before);
    emit playbackFailed();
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
    return QStringLiteral("Playback failed: ") + QString::fromUtf8(mpv_error_string(error));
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
