#pragma once

#include "GuideClock.h"

#include <functional>
#include <optional>

// A guide clock the test sets: moving it past a wake-up asked for calls it, as the real
// clock's timer would.
class FakeGuideClock : public GuideClock
{
public:
    explicit FakeGuideClock(qint64 nowUtc)
        : m_now(nowUtc)
    {
    }

    qint64 nowUtc() const override { return m_now; }
    void wakeAt(qint64 utc, std::function<void()> wake) override
    {
        m_wakeAt = utc;
        m_wake = std::move(wake);
    }
    void cancelWake() override { m_wakeAt.reset(); }
    std::optional<qint64> pendingWake() const { return m_wakeAt; }

    void moveTo(qint64 utc)
    {
        m_now = utc;
        while (m_wakeAt && *m_wakeAt <= m_now) {
            m_wakeAt.reset();
            m_wake();
        }
    }

private:
    qint64 m_now;
    std::optional<qint64> m_wakeAt;
    std::function<void()> m_wake;
};
