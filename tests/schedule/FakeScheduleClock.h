#pragma once

#include "ScheduleClock.h"

#include <optional>

// A wall clock the test moves, in seconds (milliseconds where a test needs them).
class FakeScheduleClock : public ScheduleClock
{
    Q_OBJECT

public:
    explicit FakeScheduleClock(qint64 nowUtc)
        : m_nowMsecs(nowUtc * 1000)
    {
    }

    qint64 nowMsecs() const override { return m_nowMsecs; }
    void wakeAt(qint64 utc) override { m_wakeAt = utc; }
    std::optional<qint64> pendingWake() const { return m_wakeAt; }

    // Time passing on a computer that is awake: each wake-up asked for comes at its time.
    void advanceTo(qint64 utc)
    {
        while (m_wakeAt && *m_wakeAt <= utc) {
            m_nowMsecs = *m_wakeAt * 1000;
            m_wakeAt.reset();
            emit woken();
        }
        m_nowMsecs = utc * 1000;
    }
    void advanceBy(qint64 seconds) { advanceTo(nowUtc() + seconds); }

    // The computer slept, or the clock was set: the wall clock is further on at once, and no
    // wake-up came meanwhile.
    void jumpTo(qint64 utc) { m_nowMsecs = utc * 1000; }

    void setMsecs(qint64 msecs) { m_nowMsecs = msecs; }

private:
    qint64 m_nowMsecs;
    std::optional<qint64> m_wakeAt;
};
