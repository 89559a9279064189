#include "ReconnectSchedule.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array WaitsMs = {500, 1000, 2000, 4000, 8000, 10000};

int secondsRoundedUp(qint64 milliseconds)
{
    return int((std::max<qint64>(milliseconds, 0) + 999) / 1000);
}

} // namespace

int ReconnectSchedule::waitMilliseconds(int attempt)
{
    return WaitsMs[size_t(std::clamp<int>(attempt, 0, int(WaitsMs.size()) - 1))];
}

ReconnectSchedule::ReconnectSchedule(QObject *parent)
    : QObject(parent)
{
    // A coarse timer may fire a twentieth of its time late: a second more of silence after
    // a 10 s wait, for nothing.
    m_wait.setTimerType(Qt::PreciseTimer);
    m_wait.setSingleShot(true);
    m_countdown.setSingleShot(true);
    connect(&m_wait, &QTimer::timeout, this, [this] {
        m_countdown.stop();
        m_shownSeconds = 0;
        emit attemptDue();
    });
    connect(&m_countdown, &QTimer::timeout, this, &ReconnectSchedule::countDown);
}

void ReconnectSchedule::waitForNextAttempt()
{
    const int wait = waitMilliseconds(m_nextAttempt);
    ++m_nextAttempt;
    m_deadline = QDeadlineTimer(wait, Qt::PreciseTimer);
    m_wait.start(wait);
    m_shownSeconds = 0;
    countDown();
}

void ReconnectSchedule::reset()
{
    m_wait.stop();
    m_countdown.stop();
    m_nextAttempt = 0;
    m_shownSeconds = 0;
}

int ReconnectSchedule::secondsLeft() const
{
    return isWaiting() ? secondsRoundedUp(m_deadline.remainingTime()) : 0;
}

// Shows the seconds left, and comes back when the next whole second has gone.
void ReconnectSchedule::countDown()
{
    const qint64 left = m_deadline.remainingTime();
    const int seconds = std::max(secondsRoundedUp(left), 1);
    if (seconds != m_shownSeconds) {
        m_shownSeconds = seconds;
        emit secondsLeftChanged(seconds);
    }
    if (seconds > 1)
        m_countdown.start(int(left - qint64(seconds - 1) * 1000));
}
