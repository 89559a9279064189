/*
 * Tests the sleep inhibitor against a fake logind serving on a private bus that stands in for the
 * system bus. Each test gets a fresh bus from init and loses it in cleanup, and puts the fake
 * logind and the player on separate named connections to it. The tests cover how the inhibitor
 * takes and gives back its lock, how it reacts to logind's sleep and resume signals, and how the
 * scheduler's keepAwakeChanged drives it. They also cover cases where no lock can be had, in which
 * hold and release must still return quietly.
 */
#include "FakeLogind.h"
#include "PrivateSessionBus.h"
#include "SchedulerBench.h"
#include "SleepInhibitor.h"

#include <QTest>

#include <memory>

namespace {

// The four arguments logind's Inhibit call is expected to receive, in order: what is inhibited,
// who asks, why, and the mode.
const QStringList LockArguments = {QStringLiteral("sleep"), QStringLiteral("Quillo Vela"),
                                   QStringLiteral("Recording News"), QStringLiteral("delay")};

} // namespace

// logind's sleep inhibitor and sleep notices, with a stand-in of logind on a bus of the test's
// own serving as the system bus.
class TestSleepInhibitor : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_bus = std::make_unique<PrivateSessionBus>();
        // An empty address means no private bus came up, and every later connect would fail.
        QVERIFY(!m_bus->address().isEmpty());
    }

    // The bus goes away after each test, so no lock or name from one test is still there in the
    // next.
    void cleanup() { m_bus.reset(); }

    void lockIsTakenAndGivenBack()
    {
        FakeLogind logind;
        QVERIFY(logind.start(m_bus->connect(QStringLiteral("logind"))));
        SleepInhibitor inhibitor(m_bus->connect(QStringLiteral("player")));
        QSignalSpy held(&inhibitor, &SleepInhibitor::heldChanged);
        inhibitor.hold(QStringLiteral("Recording News"));
        QTRY_VERIFY(inhibitor.isHeld());
        QCOMPARE(logind.locks.size(), 1);
        QCOMPARE(logind.locks[0].arguments, LockArguments);
        QCOMPARE(logind.heldLocks(), 1);
        // Asked again while held: still the one lock.
        inhibitor.hold(QStringLiteral("Recording News"));
        // A second hold would reach logind asynchronously, so the wait gives it time to arrive
        // before the count is checked.
        QTest::qWait(100);
        QCOMPARE(logind.locks.size(), 1);

        inhibitor.release();
        // Release clears the held state at once, while logind sees the lock closed only later,
        // hence the QTRY on the next line.
        QVERIFY(!inhibitor.isHeld());
        QTRY_VERIFY(logind.isReleased(0));
        // Exactly two changes, true then false: the repeated hold emitted nothing.
        QCOMPARE(held.size(), 2);
        QCOMPARE(held[0][0].toBool(), true);
        QCOMPARE(held[1][0].toBool(), false);
    }

    // The scheduler keeps the computer awake from ten minutes before a recording to its end.
    void heldAroundAScheduledRecording()
    {
        FakeLogind logind;
        QVERIFY(logind.start(m_bus->connect(QStringLiteral("logind"))));
        SleepInhibitor inhibitor(m_bus->connect(QStringLiteral("player")));
        SchedulerBench bench;
        // Turns each keep-awake change of the scheduler into a hold or a release of the inhibitor.
        connect(bench.scheduler.get(), &Scheduler::keepAwakeChanged, &inhibitor, [&inhibitor](bool keepAwake) {
            if (keepAwake)
                inhibitor.hold(QStringLiteral("Recording News"));
            else
                inhibitor.release();
        });
        bench.record(StationNamed("One"), QStringLiteral("News"), Noon + 30 * Minute, Noon + Hour);
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + 19 * Minute);
        // Gives a stray Inhibit call time to reach logind, so that the zero below means none was
        // made.
        QTest::qWait(100);
        QCOMPARE(logind.locks.size(), 0);

        bench.clock.advanceTo(Noon + 20 * Minute);
        QTRY_VERIFY(inhibitor.isHeld());
        QCOMPARE(logind.heldLocks(), 1);
        bench.clock.advanceTo(Noon + 45 * Minute);
        QCOMPARE(logind.heldLocks(), 1);
        bench.clock.advanceTo(Noon + Hour);
        QTRY_COMPARE(logind.heldLocks(), 0);
        // One lock over the whole span: the scheduler asked for it once and never again in
        // between.
        QCOMPARE(logind.locks.size(), 1);
    }

    // Before a suspend the lock goes back, after whoever else hears of it has had its turn;
    // after the resume it is taken again.
    void suspendGivesTheLockBackAndResumeTakesItAgain()
    {
        FakeLogind logind;
        QVERIFY(logind.start(m_bus->connect(QStringLiteral("logind"))));
        const QDBusConnection system = m_bus->connect(QStringLiteral("player"));
        LogindSleepNotice notice(system);
        QSignalSpy aboutToSleep(&notice, &SleepNotice::aboutToSleep);
        QSignalSpy resumed(&notice, &SleepNotice::resumed);
        // Given the notice, the inhibitor releases its lock on a sleep and takes a new one on the
        // resume.
        SleepInhibitor inhibitor(system, &notice);
        bool heldWhileTold = false;
        // Records whether the lock was still held when aboutToSleep reached listeners, which shows
        // the release waits until after them.
        connect(&notice, &SleepNotice::aboutToSleep, this, [&] { heldWhileTold = logind.heldLocks() == 1; });
        inhibitor.hold(QStringLiteral("Recording News"));
        QTRY_VERIFY(inhibitor.isHeld());

        logind.prepareForSleep(true);
        QTRY_COMPARE(aboutToSleep.size(), 1);
        QVERIFY(heldWhileTold);
        QTRY_VERIFY(logind.isReleased(0));
        QVERIFY(!inhibitor.isHeld());

        logind.prepareForSleep(false);
        QTRY_COMPARE(resumed.size(), 1);
        QTRY_VERIFY(inhibitor.isHeld());
        // A second lock request, not the first one reopened.
        QCOMPARE(logind.locks.size(), 2);
        QCOMPARE(logind.heldLocks(), 1);
    }

    // A resume announced by logind makes the scheduler look at once: the recording whose time
    // passed while the computer slept is missed.
    void resumeShowsWhatWasMissed()
    {
        FakeLogind logind;
        QVERIFY(logind.start(m_bus->connect(QStringLiteral("logind"))));
        LogindSleepNotice notice(m_bus->connect(QStringLiteral("player")));
        FakeScheduleClock clock(Noon);
        TempDataDir dir;
        Schedule schedule(dir.path());
        schedule.load();
        Scheduler scheduler(schedule, clock, &notice);
        QSignalSpy missed(&scheduler, &Scheduler::missed);
        const std::optional<quint64> id = schedule.scheduleRecording(
            StationNamed("One"), {QStringLiteral("one.tv"), QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour}, {});
        scheduler.start();
        // The clock is moved past the recording's end before the resume, so the look the resume
        // triggers finds its whole time gone.
        clock.jumpTo(Noon + 3 * Hour);
        logind.prepareForSleep(false);
        QTRY_COMPARE(missed.size(), 1);
        QCOMPARE(schedule.programme(*id)->state, EntryState::Missed);
    }

    // Without logind, or refused by it, nothing is held and nothing else happens; an answer
    // that comes after the lock is no longer wanted is closed at once.
    void withoutALockNothingFails_data()
    {
        QTest::addColumn<bool>("logindThere");
        QTest::addColumn<bool>("refused");
        QTest::newRow("no logind") << false << false;
        QTest::newRow("refused") << true << true;
    }

    void withoutALockNothingFails()
    {
        QFETCH(bool, logindThere);
        QFETCH(bool, refused);
        FakeLogind logind;
        logind.refuse = refused;
        if (logindThere)
            QVERIFY(logind.start(m_bus->connect(QStringLiteral("logind"))));
        SleepInhibitor inhibitor(m_bus->connect(QStringLiteral("player")));
        QSignalSpy held(&inhibitor, &SleepInhibitor::heldChanged);
        inhibitor.hold(QStringLiteral("Recording News"));
        // Long enough for logind's answer, or the failure to reach it, to come back.
        QTest::qWait(200);
        QVERIFY(!inhibitor.isHeld());
        inhibitor.release();
        // No heldChanged at all: the failed hold and the release of nothing both stay silent.
        QCOMPARE(held.size(), 0);
        QCOMPARE(logind.locks.size(), 0);
    }

    void withoutABusNothingFails()
    {
        // Connects to a socket that does not exist, so the connection is never usable.
        SleepInhibitor inhibitor(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), QStringLiteral("nowhere")));
        inhibitor.hold(QStringLiteral("Recording News"));
        QVERIFY(!inhibitor.isHeld());
        inhibitor.release();
        QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
    }

    void lockNoLongerWantedIsClosedAtOnce()
    {
        FakeLogind logind;
        QVERIFY(logind.start(m_bus->connect(QStringLiteral("logind"))));
        SleepInhibitor inhibitor(m_bus->connect(QStringLiteral("player")));
        inhibitor.hold(QStringLiteral("Recording News"));
        // Released before logind has answered, so the answer arrives after the lock is no longer
        // wanted.
        inhibitor.release();
        QTRY_COMPARE(logind.locks.size(), 1);
        // The late lock is closed as soon as it arrives rather than kept.
        QTRY_VERIFY(logind.isReleased(0));
        QVERIFY(!inhibitor.isHeld());
    }

private:
    std::unique_ptr<PrivateSessionBus> m_bus;
};

QTEST_GUILESS_MAIN(TestSleepInhibitor)
#include "test_sleep_inhibitor.moc"
