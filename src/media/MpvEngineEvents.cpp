// How the engine reads what its core tells: events drained on the GUI thread, what the media
// is, and where a load ends.
#include "MpvEngine.h"

#include "MpvLibrary.h"
#include "MpvVideoRenderer.h"

namespace {

constexpr qsizetype MaxLogLinesKept = 32;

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

void MpvEngine::handleEvent(const mpv_event &event)
{
    const PlaybackStatus before = m_status;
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
    case MPV_EVENT_HOOK:
        handleHook(event);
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
// property has no number: a radio station after a TV channel has no picture of its own.
void MpvEngine::handleVideoTrack(const mpv_event_property &property)
{
    if (property.format != MPV_FORMAT_INT64) {
        emit m_renderer->videoEnded();
        return;
    }
    if (m_load.currentEntry != 0)
        m_load.hasPicture = true;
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
    m_startingEntry = start.playlist_entry_id;
    if (start.playlist_entry_id < m_load.firstEntry)
        return;
    m_load.currentEntry = start.playlist_entry_id;
    m_load.started = false;
    // A move in what is kept goes on playing, as far as the listener is concerned.
    if (!m_load.moved)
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
    if (m_kept && m_load.ownConnection)
        followHeardTitle(moments());
}

void MpvEngine::handleEndFile(const mpv_event &event)
{
    const auto &end = *static_cast<const mpv_event_end_file *>(event.data);
    if (followPlaylists(end) || m_load.currentEntry == 0 || end.playlist_entry_id != m_load.currentEntry)
        return;
    m_load.currentEntry = 0;
    m_load.open = false;
    m_stallTimer.stop();
    if (m_load.ownConnection) {
        endOwnLoad(end);
        return;
    }
    if (isDrop(end)) {
        const PlaybackStatus before = m_status;
        waitToReconnect();
        publishStatus(before);
        return;
    }
    // Media with a picture that played to its end without sound ends as any other.
    const bool playedWithoutSound = end.error == MPV_ERROR_AO_INIT_FAILED && m_load.playsWithoutSound();
    if (end.reason != MPV_END_FILE_REASON_ERROR || playedWithoutSound) {
        const PlaybackStatus before = m_status;
        m_status.stopped();
        publishStatus(before);
        return;
    }
    m_load.failurePending = true;
    m_load.failureCode = end.error;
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
