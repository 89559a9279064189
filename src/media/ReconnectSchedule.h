#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

// When to try again to get a live stream back after it dropped: after 0.5 s, then 1, 2, 4
// and 8 s, then every 10 s for as long as nobody stops it. A wait counts down in whole
// seconds, so that the status can say how long is left.
class ReconnectSchedule : public QObject
{
    Q_OBJECT

public:
    // The wait before an attempt, the first one numbered 0.
    static int waitMilliseconds(int attempt);

    explicit ReconnectSchedule(QObject *parent = nullptr);

    // Starts the wait before the next attempt; each call waits as long as the schedule says
    // for that attempt.
    void waitForNextAttempt();
    // Stops a running wait; the next wait is the first, shortest one again.
    void reset();

    bool isWaiting() const { return m_wait.isActive(); }
    // The number of the attempt the running (or last) wait is for, from 0.
    int attempt() const { return m_nextAttempt - 1; }
    // Of the running wait, rounded up; 0 when none runs.
    int secondsLeft() const;

signals:
    // At the start of a wait and whenever its whole seconds left go down by one.
    void secondsLeftChanged(int seconds);
    void attemptDue();

private:
    void countDown();

    QTimer m_wait;
    QTimer m_countdown;
    QDeadlineTimer m_deadline;
    int m_nextAttempt = 0;
    int m_shownSeconds = 0;
};
