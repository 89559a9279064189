/*
 * Counts down a sleep period against a precise deadline and emits changed once a minute. During
 * the last fade period it lowers the player's volume in FadeSteps equal steps, then stops the
 * station and puts the volume back. start arms the deadline, the minute tick and the single-shot
 * fade start, which records the volume and runs the fade tick; cancel and finish stop the timers.
 */
#include "SleepTimer.h"

#include "MediaPlayerControls.h"

SleepTimer::SleepTimer(MediaPlayerControls &player, Timing timing, QObject *parent)
    : QObject(parent)
    , m_player(player)
    , m_timing(timing)
{
    m_minuteTick.setInterval(m_timing.minute);
    m_fadeStart.setSingleShot(true);
    m_fadeTick.setInterval(m_timing.fade / FadeSteps);
    connect(&m_minuteTick, &QTimer::timeout, this, &SleepTimer::changed);
    connect(&m_fadeStart, &QTimer::timeout, this, [this] {
        m_volumeBefore = m_player.volumePercent();
        m_fadeStepsDone = 0;
        m_fadeTick.start();
    });
    connect(&m_fadeTick, &QTimer::timeout, this, &SleepTimer::fadeStep);
}

void SleepTimer::start(int minutes)
{
    cancel();
    if (minutes <= 0)
        return;
    const std::chrono::milliseconds length = m_timing.minute * minutes;
    m_end = QDeadlineTimer(length, Qt::PreciseTimer);
    // A period shorter than the fade clamps the delay to zero, so the fade begins at once.
    m_fadeStart.start(std::max(length - m_timing.fade, std::chrono::milliseconds(0)));
    m_minuteTick.start();
    emit changed();
}

void SleepTimer::cancel()
{
    if (!m_end)
        return;
    // This is read before the fade tick stops, because only a begun fade has lowered the volume
    // that must be restored.
    const bool fading = m_fadeTick.isActive();
    m_end.reset();
    m_minuteTick.stop();
    m_fadeStart.stop();
    m_fadeTick.stop();
    if (fading)
        m_player.setVolumePercent(m_volumeBefore);
    emit changed();
}

int SleepTimer::minutesLeft() const
{
    if (!m_end)
        return 0;
    const qint64 minute = m_timing.minute.count();
    // Rounds up a begun minute: with a 60000 ms minute and 60001 ms left, (60001 + 59999) / 60000
    // gives 2.
    return int((m_end->remainingTime() + minute - 1) / minute);
}

void SleepTimer::fadeStep()
{
    ++m_fadeStepsDone;
    // Integer arithmetic: from volume 80, step 1 gives 76 and step 20 gives 0.
    m_player.setVolumePercent(m_volumeBefore * (FadeSteps - m_fadeStepsDone) / FadeSteps);
    if (m_fadeStepsDone == FadeSteps)
        finish();
}

void SleepTimer::finish()
{
    m_end.reset();
    m_minuteTick.stop();
    m_fadeTick.stop();
    m_player.stopStation();
    m_player.setVolumePercent(m_volumeBefore);
    emit changed();
}
