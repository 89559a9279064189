#pragma once

#include <QObject>
#include <QTimer>

class QSocketNotifier;

// The wall clock as the schedule sees it, and a wake-up at a time on it: the real clock in the
// player, one the test sets in tests.
class ScheduleClock : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Milliseconds since 1970-01-01 UTC.
    virtual qint64 nowMsecs() const = 0;
    qint64 nowUtc() const { return nowMsecs() / 1000; }
    // woken() comes at that time (seconds since 1970 UTC), or soon after, or before it when
    // the clock has reason to think the time may have come: in place of any asked before.
    virtual void wakeAt(qint64 utc) = 0;

signals:
    void woken();
};

// The wall clock. Qt's timers count the time the computer is awake, not the time on the wall:
// a timer set for an hour fires an hour of waking time later, however long the computer slept
// in between. So no wait here is longer than MaxWaitMsecs, after which the time is looked at
// again; and a change of the wall clock (set by hand, or by the network's time) wakes at once.
class SystemScheduleClock : public ScheduleClock
{
    Q_OBJECT

public:
    static constexpr qint64 MaxWaitMsecs = 20000;

    explicit SystemScheduleClock(QObject *parent = nullptr);
    ~SystemScheduleClock() override;

    qint64 nowMsecs() const override;
    void wakeAt(qint64 utc) override;

private:
    bool watchClockChanges();
    void clockChanged();

    QTimer m_timer;
    int m_clockChanges = -1;
    QSocketNotifier *m_clockChangeNotifier = nullptr;
};
