// Going back in time: pausing what plays, and moving in what is kept of it.
//
// Every moment is on the clock of what is kept: for a live stream on the player's own
// connection, the sound's own playing time in its KeptStream; otherwise libmpv's timestamps,
// which start at 0 with each load. A load of a kept stream starts at a moment of it, so what is
// heard is that moment and libmpv's position since.
//
// Live is where the listener would be had they not paused or moved back: what they heard when
// they left it, and the time since. So it keeps the distance from the newest byte that the
// live play had (a server's burst at the start of a stream is that much sound in hand), and
// going back to live does not bring the stream any closer to running dry.
#include "MpvEngine.h"

#include "EngineError.h"
#include "IcyReader.h"
#include "KeptStream.h"
#include "MpvLibrary.h"

#include <cstring>

namespace {

// A paused stream on libmpv's network stops being read once its cache is this full: the moment
// paused then moves on by a tenth of what is ahead of it, the oldest going first, so that what
// comes goes on being kept.
constexpr double FullCache = 0.9;
constexpr qint64 LeastRoomMs = 1000;
// libmpv keeps a stream on its network ahead of the moment heard, and behind it what that
// leaves of the bound: no more than this is kept behind for its own sake.
constexpr qint64 NetworkKeptBackBytes = 1024;

qint64 milliseconds(double seconds)
{
    return qRound64(seconds * 1000);
}

} // namespace

void MpvEngine::setTimeshift(int minutes, const QString &cacheFolder)
{
    m_timeshiftMinutes = qMax(0, minutes);
    m_timeshiftFolder = cacheFolder;
}

void MpvEngine::setKeptLimits(const TimeshiftStore::Limits &limits)
{
    m_keptLimits = limits;
}

// libmpv's cache of a stream on its network, bounded in bytes, ahead and behind together: at
// live nearly all of it is behind what is heard, while paused it fills ahead as the stream
// comes and what is behind goes, the oldest first. It reads on while paused for as long as the
// window lasts. libmpv 0.35 could keep the cache on disk, but the file only grows, whatever the
// cache drops, and the memory of each packet stays: hours of TV would fill the disk, and an
// hour would still take tens of MiB of memory.
QByteArrayList MpvEngine::networkKeptOptions() const
{
    return {"demuxer-seekable-cache=yes",
            "demuxer-donate-buffer=yes",
            "demuxer-max-bytes=" + QByteArray::number(NetworkKeptBytes),
            "demuxer-max-back-bytes=" + QByteArray::number(NetworkKeptBackBytes),
            "cache-secs=" + QByteArray::number(m_timeshiftMinutes * 60)};
}

std::shared_ptr<KeptStream> MpvEngine::makeKeptStream()
{
    if (m_timeshiftMinutes <= 0)
        return {};
    const TimeshiftStore::Limits limits =
        m_keptLimits.value_or(TimeshiftStore::Limits{.windowMs = qint64(m_timeshiftMinutes) * 60 * 1000});
    return std::make_shared<KeptStream>(m_timeshiftFolder, limits,
                                        [this](const QString &notice) {
                                            QMetaObject::invokeMethod(
                                                this, [this, notice] { emit timeshiftShortened(notice); },
                                                Qt::QueuedConnection);
                                        });
}

std::optional<double> MpvEngine::doubleProperty(const char *name) const
{
    double value = 0;
    if (!m_core || m_core->api().mpv_get_property(m_core->handle(), name, MPV_FORMAT_DOUBLE, &value) < 0)
        return std::nullopt;
    return value;
}

// The range of libmpv's cache that holds the moment (or the newest, when none does), and the
// bytes it holds ahead of what is heard.
MpvEngine::NetworkCache MpvEngine::networkCache(double around) const
{
    NetworkCache cache;
    mpv_node state{};
    const MpvLibrary &api = m_core->api();
    if (api.mpv_get_property(m_core->handle(), "demuxer-cache-state", MPV_FORMAT_NODE, &state) < 0)
        return cache;
    const auto find = [](const mpv_node &map, const char *key) -> const mpv_node * {
        if (map.format != MPV_FORMAT_NODE_MAP)
            return nullptr;
        for (int i = 0; i < map.u.list->num; ++i) {
            if (std::strcmp(map.u.list->keys[i], key) == 0)
                return &map.u.list->values[i];
        }
        return nullptr;
    };
    if (const mpv_node *ahead = find(state, "fw-bytes"); ahead && ahead->format == MPV_FORMAT_INT64)
        cache.forwardBytes = ahead->u.int64;
    const mpv_node *ranges = find(state, "seekable-ranges");
    for (int i = 0; ranges && ranges->format == MPV_FORMAT_NODE_ARRAY && i < ranges->u.list->num; ++i) {
        const mpv_node *start = find(ranges->u.list->values[i], "start");
        const mpv_node *end = find(ranges->u.list->values[i], "end");
        if (!start || !end || start->format != MPV_FORMAT_DOUBLE || end->format != MPV_FORMAT_DOUBLE)
            continue;
        cache.range = {start->u.double_, end->u.double_};
        if (start->u.double_ <= around && around <= end->u.double_)
            break;
    }
    api.mpv_free_node_contents(&state);
    return cache;
}

MpvEngine::Moments MpvEngine::moments() const
{
    Moments at;
    if (!m_core || !m_load.open)
        return at;
    const std::optional<double> position = m_load.started ? doubleProperty("time-pos") : std::nullopt;
    if (m_kept && m_load.ownConnection) {
        if (!m_load.started && !m_load.moved)
            return at;
        const TimeshiftStore &store = m_kept->store();
        at.kind = Moments::Kind::Kept;
        at.oldestMs = store.oldest().timeMs;
        at.newestMs = store.newest().timeMs;
        at.heardMs = m_keptStartMs + (position ? milliseconds(*position) : 0);
        return at;
    }
    if (!position)
        return at;
    at.heardMs = milliseconds(*position);
    if (!m_load.isLive()) {
        at.kind = Moments::Kind::Clip;
        at.newestMs = milliseconds(doubleProperty("duration").value_or(0));
        return at;
    }
    if (!m_load.networkKept)
        return at;
    const NetworkCache cache = networkCache(*position);
    if (!cache.range)
        return at;
    at.kind = Moments::Kind::NetworkKept;
    at.oldestMs = milliseconds(cache.range->first);
    at.newestMs = milliseconds(cache.range->second);
    return at;
}

qint64 MpvEngine::liveMs(const Moments &moments) const
{
    if (m_atLive)
        return moments.heardMs;
    return qMin(m_leftLiveHeardMs + m_leftLiveAt.elapsed(), qMax(moments.newestMs, moments.heardMs));
}

TimeshiftState MpvEngine::timeshift() const
{
    return timeshiftAt(moments());
}

TimeshiftState MpvEngine::timeshiftAt(const Moments &moments) const
{
    TimeshiftState state;
    switch (moments.kind) {
    case Moments::Kind::Nothing:
        return state;
    case Moments::Kind::Clip:
        state.canPause = true;
        state.canSeek = m_load.seekable.value_or(false) && moments.newestMs > 0;
        state.paused = m_status.isPaused();
        state.keptMs = moments.newestMs;
        state.positionMs = qBound<qint64>(0, moments.heardMs, state.keptMs);
        return state;
    case Moments::Kind::Kept:
        // A reading can start anywhere only in frames that libmpv is told the kind of.
        state.canSeek = m_live && !m_live->demuxer().isEmpty();
        break;
    case Moments::Kind::NetworkKept:
        state.canSeek = true;
        break;
    }
    state.canPause = true;
    state.paused = m_status.isPaused();
    state.live = true;
    state.atLive = m_atLive;
    state.keptMs = qMax<qint64>(0, liveMs(moments) - moments.oldestMs);
    state.positionMs = qBound<qint64>(0, moments.heardMs - moments.oldestMs, state.keptMs);
    return state;
}

void MpvEngine::leaveLive(const Moments &moments)
{
    if (!m_atLive || moments.kind == Moments::Kind::Clip)
        return;
    m_atLive = false;
    m_leftLiveHeardMs = moments.heardMs;
    m_leftLiveAt.start();
}

void MpvEngine::setCorePause(bool paused)
{
    m_core->api().check(m_core->api().mpv_set_property_string(m_core->handle(), "pause", paused ? "yes" : "no"),
                        paused ? "pausing" : "resuming");
}

void MpvEngine::pause()
{
    const Moments at = moments();
    if (m_status.isPaused() || !timeshiftAt(at).canPause)
        return;
    const PlaybackStatus before = m_status;
    setCorePause(true);
    leaveLive(at);
    m_status.setPaused(true);
    publishStatus(before);
    publishTimeshift();
}

// A moment paused that left the window meanwhile is gone: what is heard goes on from the
// oldest moment kept.
void MpvEngine::resume()
{
    if (!m_status.isPaused())
        return;
    const Moments at = moments();
    const PlaybackStatus before = m_status;
    if (at.kind == Moments::Kind::Kept && at.heardMs < at.oldestMs && timeshiftAt(at).canSeek)
        moveKept(at.oldestMs);
    setCorePause(false);
    m_status.setPaused(false);
    publishStatus(before);
    publishTimeshift();
}

void MpvEngine::seekBy(qint64 ms)
{
    moveTo(moments().heardMs + ms);
}

void MpvEngine::seekTo(qint64 positionMs)
{
    moveTo(moments().oldestMs + positionMs);
}

void MpvEngine::moveTo(qint64 targetMs)
{
    const Moments at = moments();
    if (!timeshiftAt(at).canSeek)
        return;
    if (at.kind == Moments::Kind::Clip) {
        moveCore(qBound<qint64>(0, targetMs, at.newestMs));
        publishTimeshift();
        return;
    }
    if (targetMs >= liveMs(at)) {
        backToLive();
        return;
    }
    leaveLive(at);
    const qint64 target = qMax(targetMs, at.oldestMs);
    if (at.kind == Moments::Kind::Kept)
        moveKept(target);
    else
        moveCore(target);
    publishTimeshift();
}

// Live plays: a pause ends with it.
void MpvEngine::backToLive()
{
    const Moments at = moments();
    if (at.kind != Moments::Kind::Kept && at.kind != Moments::Kind::NetworkKept)
        return;
    const PlaybackStatus before = m_status;
    if (!m_atLive) {
        const qint64 live = liveMs(at);
        m_atLive = true;
        if (at.kind == Moments::Kind::Kept)
            moveKept(live);
        else
            moveCore(live);
    }
    if (m_status.isPaused()) {
        setCorePause(false);
        m_status.setPaused(false);
    }
    publishStatus(before);
    publishTimeshift();
}

// A new reading of the kept stream from the moment, in the file's place: the play goes on, its
// status as it was, paused if it was.
void MpvEngine::moveKept(qint64 targetMs)
{
    const TimeshiftStore::Moment moment = m_kept->store().momentAt(targetMs);
    const QByteArray link = keptLink(moment.position);
    const qint64 entry = loadFile(link, fileOptions(true, m_live->demuxer()));
    Load moved;
    moved.firstEntry = entry;
    moved.open = true;
    moved.ownConnection = true;
    moved.moved = true;
    moved.following = PlaylistFollowing(entry, link, m_playedLink, true);
    m_load = std::move(moved);
    m_keptStartMs = moment.timeMs;
}

void MpvEngine::moveCore(qint64 targetMs)
{
    const QByteArray seconds = QByteArray::number(double(targetMs) / 1000, 'f', 3);
    const char *command[] = {"seek", seconds.constData(), "absolute", nullptr};
    m_core->api().check(m_core->api().mpv_command(m_core->handle(), command), "moving in the stream");
}

// A new play starts live and unpaused.
void MpvEngine::forgetTimeshift()
{
    if (m_core && m_status.isPaused())
        m_core->api().mpv_set_property_string(m_core->handle(), "pause", "no");
    m_status.setPaused(false);
    m_atLive = true;
    m_keptStartMs = 0;
}

void MpvEngine::onTimeshiftTick()
{
    const Moments at = moments();
    try {
        if (at.kind == Moments::Kind::Kept)
            followHeardTitle(at);
        else if (at.kind == Moments::Kind::NetworkKept && m_status.isPaused())
            makeRoomWhilePaused(at);
    } catch (const EngineError &error) {
        const PlaybackStatus before = m_status;
        m_status.failed(QString::fromUtf8(error.what()));
        publishStatus(before);
    }
    publishTimeshift();
}

// The title shown is the one that was on at the moment heard.
void MpvEngine::followHeardTitle(const Moments &moments)
{
    const TimeshiftStore &store = m_kept->store();
    const std::optional<QByteArray> title = store.titleAt(store.momentAt(moments.heardMs).position);
    const QString text = title ? IcyReader::titleText(*title) : QString();
    if (text == m_icyTitle)
        return;
    const PlaybackStatus before = m_status;
    m_icyTitle = text;
    updateStreamTitle();
    publishStatus(before);
}

void MpvEngine::makeRoomWhilePaused(const Moments &moments)
{
    const NetworkCache cache = networkCache(double(moments.heardMs) / 1000);
    if (double(cache.forwardBytes) < FullCache * double(NetworkKeptBytes))
        return;
    moveCore(moments.heardMs + qMax(LeastRoomMs, (moments.newestMs - moments.heardMs) / 10));
}

void MpvEngine::publishTimeshift()
{
    const TimeshiftState state = m_status.isActive() ? timeshift() : TimeshiftState{};
    if (state == m_timeshiftShown)
        return;
    m_timeshiftShown = state;
    emit timeshiftChanged();
}
