#include "ScheduleClock.h"

#include <QDateTime>
#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>

SystemScheduleClock::SystemScheduleClock(QObject *parent)
    : ScheduleClock(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ScheduleClock::woken);
    // A timer on the wall clock, due never, that the kernel cancels when the wall clock is set:
    // its descriptor then becomes readable. Without it the short waits still catch up.
    m_clockChanges = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_clockChanges >= 0 && watchClockChanges()) {
        m_clockChangeNotifier = new QSocketNotifier(m_clockChanges, QSocketNotifier::Read, this);
        connect(m_clockChangeNotifier, &QSocketNotifier::activated, this, &SystemScheduleClock::clockChanged);
    }
}

SystemScheduleClock::~SystemScheduleClock()
{
    delete m_clockChangeNotifier;
    if (m_clockChanges >= 0)
        ::close(m_clockChanges);
}

qint64 SystemScheduleClock::nowMsecs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void SystemScheduleClock::wakeAt(qint64 utc)
{
    m_timer.start(int(std::clamp<qint64>(utc * 1000 - nowMsecs(), 0, MaxWaitMsecs)));
}

bool SystemScheduleClock::watchClockChanges()
{
    itimerspec never{};
    never.it_value.tv_sec = std::numeric_limits<time_t>::max();
    return ::timerfd_settime(m_clockChanges, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) == 0;
}

void SystemScheduleClock::clockChanged()
{
    // The read fails with ECANCELED once the clock was set, and the timer must be set anew.
    quint64 expirations = 0;
    if (::read(m_clockChanges, &expirations, sizeof expirations) < 0 && errno == ECANCELED
        && !watchClockChanges())
        m_clockChangeNotifier->setEnabled(false);
    emit woken();
}
