// Getting back a stream that dropped: the engine's own attempts for what libmpv's network
// plays, and the waits between the attempts of the player's own connection.
#include "MpvEngine.h"

#include "EngineError.h"
#include "MpvLibrary.h"

namespace {

// A stream that plays again for this long has come back for good: if it drops after that,
// the waits before getting it back start again with the shortest.
constexpr qint64 SteadyPlayMs = 10000;

} // namespace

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
    const PlaybackStatus before = m_status;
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
    const PlaybackStatus before = m_status;
    m_status.reconnecting(seconds);
    publishStatus(before);
}

// Runs from a timer, where no caller is left to catch an engine error: the error becomes
// the status instead, and nothing more is tried.
void MpvEngine::onReconnectDue()
{
    const PlaybackStatus before = m_status;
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
