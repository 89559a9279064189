// Going back in time in what plays: the engine of the last play keeps it, and the session
// hands it the listener's pauses and moves.
#include "PlaybackSession.h"

#include "MediaEngine.h"

void PlaybackSession::setTimeshift(int minutes, const QString &cacheFolder)
{
    // Both engines get the same span and folder, so whichever one plays next is already set.
    for (MediaEngine *engine : {m_mediaPlayerEngine.get(), m_realPlayerEngine.get()})
        engine->setTimeshift(minutes, cacheFolder);
}

TimeshiftState PlaybackSession::timeshift() const
{
    // With nothing playing, a default TimeshiftState stands in for the last engine's.
    return isPlaying() ? engineOfLastPlay().timeshift() : TimeshiftState{};
}

void PlaybackSession::togglePause()
{
    if (timeshift().paused)
        resumePlaying();
    else
        pausePlaying();
}

void PlaybackSession::pausePlaying()
{
    noteAction();
    // The pause reaches the engine only when its state allows one, while noteAction still counts
    // the attempt as an action of the listener.
    if (timeshift().canPause)
        guarded([this] { engineOfLastPlay().pause(); });
}

void PlaybackSession::resumePlaying()
{
    noteAction();
    if (timeshift().paused)
        guarded([this] { engineOfLastPlay().resume(); });
}

void PlaybackSession::moveBy(qint64 ms)
{
    noteAction();
    if (timeshift().canSeek)
        guarded([this, ms] { engineOfLastPlay().seekBy(ms); });
}

void PlaybackSession::moveTo(qint64 positionMs)
{
    noteAction();
    if (timeshift().canSeek)
        guarded([this, positionMs] { engineOfLastPlay().seekTo(positionMs); });
}

void PlaybackSession::backToLive()
{
    noteAction();
    // A replay goes live by starting its channel again; m_replayOf is cleared before the start, so
    // the channel no longer counts as a replay.
    if (m_replayOf) {
        const Station channel = *m_replayOf;
        m_replayOf.reset();
        start(channel);
        return;
    }
    const TimeshiftState state = timeshift();
    // Only a live stream is sent back, and only when it is behind live or paused.
    if (state.live && (!state.atLive || state.paused))
        guarded([this] { engineOfLastPlay().backToLive(); });
}

MediaPosition PlaybackSession::position() const
{
    const TimeshiftState state = timeshift();
    return {state.canPause, state.canSeek, state.paused, state.positionMs, state.keptMs};
}
