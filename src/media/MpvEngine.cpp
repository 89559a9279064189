#include "MpvEngine.h"

#include "EngineError.h"
#include "MpvLibrary.h"
#include "MpvVideoRenderer.h"
#include "PlayableLink.h"

#include <algorithm>
#include <clocale>
#include <future>
#include <limits>
#include <optional>
#include <utility>

MpvEngine::MpvEngine(AudioOutput audio, QObject *parent)
    : MpvEngine(audio, parent, QString::fromLatin1(MpvLibrary::DefaultFileName))
{
}

MpvEngine::MpvEngine(AudioOutput audio, int unusedConnectionMs)
    : MpvEngine(audio, nullptr, QString::fromLatin1(MpvLibrary::DefaultFileName), unusedConnectionMs)
{
}

MpvEngine::MpvEngine(AudioOutput audio, QObject *parent, QString libraryFileName, int unusedConnectionMs)
    : MediaEngine(parent)
    , m_audio(audio)
    , m_libraryFileName(std::move(libraryFileName))
    , m_renderer(new MpvVideoRenderer(this))
    , m_warm(unusedConnectionMs)
{
    m_stallTimer.setSingleShot(true);
    m_stallTimer.setInterval(StallMs);
    connect(&m_stallTimer, &QTimer::timeout, this, &MpvEngine::onStalled);
    connect(&m_reconnect, &ReconnectSchedule::secondsLeftChanged, this, &MpvEngine::onReconnectCountdown);
    connect(&m_reconnect, &ReconnectSchedule::attemptDue, this, &MpvEngine::onReconnectDue);
    m_timeshiftTicks.setInterval(TimeshiftTickMs);
    connect(&m_timeshiftTicks, &QTimer::timeout, this, &MpvEngine::onTimeshiftTick);
}

MpvEngine::~MpvEngine()
{
    dropLive();
    dropReady();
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
    api.check(api.mpv_hook_add(mpv, 0, "on_load", 0), "watching what is opened");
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

// The connection is the one a play of the link would open, request headers included: only
// then can that play take it.
void MpvEngine::connectAhead(const QByteArray &link, const QByteArray &referrer, const QByteArray &userAgent)
{
    m_warm.warm(link, sendableHeaders(referrer, userAgent));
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
    m_requestHeaders = {};
}

// A header value with a line break in it would add headers of its own to the request: such a
// value is not sent at all.
LiveConnection::RequestHeaders MpvEngine::sendableHeaders(const QByteArray &referrer, const QByteArray &userAgent)
{
    const auto sendable = [](const QByteArray &value) {
        return std::none_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })
            ? value : QByteArray();
    };
    return {sendable(referrer), sendable(userAgent)};
}

void MpvEngine::setRequestHeaders(const QByteArray &referrer, const QByteArray &userAgent)
{
    m_requestHeaders = sendableHeaders(referrer, userAgent);
}

// mpv's per-file options of loadfile. Each value is given as %LENGTH%VALUE, so that a comma
// or an equals sign in a referrer stays part of it. What the own connection gives is a live
// stream however libmpv reads it: it is cached as libmpv caches a network stream. Where the
// connection found the content type and the first frames agreeing, the demuxer is named and
// neither libmpv's other demuxers nor libavformat's stream analysis read ahead of the sound.
// Otherwise the format is found from the bytes alone: an MP3 station joined in the middle of a
// frame, as a server's burst starts, proves itself by four whole frames in a row, a score of
// 25, where libmpv would otherwise read 128 KiB first (eight seconds of a 128 kbit/s station's
// pace after its burst) before it plays.
QByteArray MpvEngine::fileOptions(bool ownConnection, const QByteArray &demuxer) const
{
    QByteArrayList options;
    if (ownConnection && !demuxer.isEmpty())
        options.append(
            {"cache=yes", "demuxer=lavf", "demuxer-lavf-format=" + demuxer, "demuxer-lavf-probe-info=nostreams"});
    else if (ownConnection)
        options.append({"cache=yes", "demuxer-lavf-probescore=25"});
    else if (m_timeshiftMinutes > 0)
        options.append(networkKeptOptions());
    const auto add = [&options](const char *option, const QByteArray &value) {
        if (!value.isEmpty())
            options.append(option + QByteArray("=%") + QByteArray::number(value.size()) + '%' + value);
    };
    add("referrer", m_requestHeaders.referrer);
    add("user-agent", m_requestHeaders.userAgent);
    return options.join(',');
}

// The station played before lets go of its connection at once. A stream on the player's own
// connection is then over for the core as well, which plays the next one in the same file's
// place; libmpv's network takes its time to notice, so a core playing from it is retired.
void MpvEngine::play()
{
    if (m_source.isEmpty())
        return;
    dropLive();
    forgetTimeshift();
    if (m_core && m_load.open && !m_load.ownConnection && !m_renderer->isActive())
        retireCore();
    if (!m_core)
        makeCore();
    const PlaybackStatus before = m_status;
    m_reconnect.reset();
    m_reconnecting = false;
    if (!LiveConnection::opens(m_source)) {
        load(m_source);
    } else if (!playsReady()) {
        silenceOwnLoad();
        openLive(m_source);
    }
    publishStatus(before);
}

// The new station's file replaces the old one only once the station has answered: until then
// the core would go on playing what it holds of the old one, heard for a fifth of a second
// after the listener chose another. It falls silent at once instead.
void MpvEngine::silenceOwnLoad()
{
    if (!m_load.open || !m_load.ownConnection)
        return;
    const char *command[] = {"stop", nullptr};
    m_core->api().check(m_core->api().mpv_command(m_core->handle(), command), "stopping");
    forgetLoad();
}

// Replaces whatever the core plays with the link; what the engine knew of the media before
// no longer counts.
void MpvEngine::load(const QByteArray &link, bool ownConnection, const QByteArray &demuxer)
{
    // Each load builds the audio chain anew: it starts at the gain set last.
    applyLevelling();
    const qint64 entry = loadFile(link, fileOptions(ownConnection, demuxer));
    m_load = Load{};
    m_load.firstEntry = entry;
    m_load.open = true;
    m_load.ownConnection = ownConnection;
    m_load.networkKept = !ownConnection && m_timeshiftMinutes > 0;
    m_load.following = PlaylistFollowing(entry, link, ownConnection ? m_playedLink : link,
                                         ownConnection || IsPlayableLink(link));
    if (!ownConnection)
        m_playedLink = link;
    m_stallTimer.stop();
    m_playingSince.invalidate();
    m_status.connecting();
}

// The core replaces what it plays with the link; returns the link's playlist entry.
qint64 MpvEngine::loadFile(const QByteArray &link, const QByteArray &options)
{
    const MpvLibrary &api = m_core->api();
    const char *command[] = {"loadfile", link.constData(), "replace", options.isEmpty() ? nullptr : options.constData(), nullptr};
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
    return entry;
}

// Without a core nothing plays, and the status already says "Stopped".
void MpvEngine::stop()
{
    if (!m_core)
        return;
    const PlaybackStatus before = m_status;
    m_reconnect.reset();
    m_reconnecting = false;
    dropLive();
    dropReady();
    forgetTimeshift();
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

// What is kept is looked at for a change while something plays, and told once more when it
// stops.
void MpvEngine::publishStatus(const PlaybackStatus &before)
{
    if (m_status.isActive() != m_timeshiftTicks.isActive()) {
        if (m_status.isActive())
            m_timeshiftTicks.start();
        else
            m_timeshiftTicks.stop();
        publishTimeshift();
    }
    if (m_status.text() != before.text())
        emit statusChanged();
    if (m_status.state() != before.state())
        emit stateChanged();
}
