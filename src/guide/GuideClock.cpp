#include "GuideClock.h"

#include <QDateTime>

#include <algorithm>

SystemGuideClock::SystemGuideClock()
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_wake)
            m_wake();
    });
}

qint64 SystemGuideClock::nowUtc() const
{
    return QDateTime::currentSecsSinceEpoch();
}

void SystemGuideClock::wakeAt(qint64 utc, std::function<void()> wake)
{
    m_wake = std::move(wake);
    // A timer runs for at most a day here; waking early only looks again and waits anew.
    const qint64 seconds = std::clamp<qint64>(utc - nowUtc(), 0, 24 * 3600);
    m_timer.start(std::chrono::milliseconds(seconds * 1000 + 500));
}
