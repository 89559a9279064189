#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The time as the guide sees it, and a wake-up when a programme changes: the real clock in
// the player, a clock set by hand in tests.
class GuideClock
{
public:
    virtual ~GuideClock() = default;
    // Seconds since 1970-01-01 UTC.
    virtual qint64 nowUtc() const = 0;
    // Calls wake once at that moment (at once when it has passed), in place of any wake-up
    // asked for before.
    virtual void wakeAt(qint64 utc, std::function<void()> wake) = 0;
    virtual void cancelWake() = 0;
};

class SystemGuideClock : public GuideClock
{
public:
    SystemGuideClock();
    qint64 nowUtc() const override;
    void wakeAt(qint64 utc, std::function<void()> wake) override;
    void cancelWake() override { m_timer.stop(); }

private:
    QTimer m_timer;
    std::function<void()> m_wake;
};
