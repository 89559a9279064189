#include "PlayerSettings.h"
#include "RecordMarginSettings.h"
#include "SchedulerBench.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const Station One = StationNamed("One");
const Station Two = StationNamed("Two");

} // namespace

Q_DECLARE_METATYPE(RecordMargins)
Q_DECLARE_METATYPE(EntryState)

// Recordings start and stop at their times on the wall clock, margins included; one
// station's recordings that overlap make one run, two stations' run side by side; what the
// player did not see happen is missed or incomplete, and said so.
class TestScheduledRecordings : public QObject
{
    Q_OBJECT

private slots:
    void marginsComeFromTheSettings_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<RecordMargins>("margins");
        QTest::newRow("none set") << QByteArray() << RecordMargins{2, 5};
        QTest::newRow("both set") << QByteArray("[OPCJE]\nRecordBeforeMinutes=0\nRecordAfterMinutes=15\n")
                                  << RecordMargins{0, 15};
        QTest::newRow("not numbers") << QByteArray("[OPCJE]\nRecordBeforeMinutes=soon\nRecordAfterMinutes=\n")
                                     << RecordMargins{2, 5};
        QTest::newRow("negative") << QByteArray("[OPCJE]\nRecordBeforeMinutes=-4\n") << RecordMargins{0, 5};
        QTest::newRow("beyond reason") << QByteArray("[OPCJE]\nRecordAfterMinutes=100000\n")
                                       << RecordMargins{2, MaxRecordMarginMinutes};
        QTest::newRow("another section") << QByteArray("[OTHER]\nRecordBeforeMinutes=9\n") << RecordMargins{2, 5};
    }

    void marginsComeFromTheSettings()
    {
        QFETCH(QByteArray, settings);
        QFETCH(RecordMargins, margins);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("quillo.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
        file.close();
        QCOMPARE(ReadRecordMargins(PlayerSettings(file.fileName())), margins);
    }

    void recordingRunsThroughItsMargins_data()
    {
        QTest::addColumn<RecordMargins>("margins");
        QTest::newRow("none") << RecordMargins{0, 0};
        QTest::newRow("the defaults") << DefaultRecordMargins;
        QTest::newRow("long") << RecordMargins{15, 45};
    }

    void recordingRunsThroughItsMargins()
    {
        QFETCH(RecordMargins, margins);
        SchedulerBench bench;
        const qint64 start = Noon + Hour;
        const qint64 end = Noon + 2 * Hour;
        const qint64 from = start - margins.beforeMinutes * Minute;
        const qint64 to = end + margins.afterMinutes * Minute;
        const quint64 id = bench.record(One, QStringLiteral("News"), start, end, margins);
        bench.scheduler->start();

        bench.clock.advanceTo(from - 1);
        QCOMPARE(bench.started->size(), 0);
        bench.clock.advanceTo(from);
        QCOMPARE(bench.started->size(), 1);
        const RecordingRun run = bench.startedRun(0);
        QCOMPARE(run.station, One);
        QCOMPARE(run.programme.title, QStringLiteral("News"));
        QCOMPARE(run.programme.start, start);
        QCOMPARE(run.plannedEnd, to);
        QCOMPARE(bench.entry(id).state, EntryState::Recording);
        QCOMPARE(bench.scheduler->runs(), QList<RecordingRun>{run});

        const QString file = QStringLiteral("/music/Quillo Vela/One/News 2024-03-05.ts");
        bench.scheduler->runStarted(run.id, file);
        QCOMPARE(bench.entry(id).file, file);

        bench.clock.advanceTo(to - 1);
        QCOMPARE(bench.stopped->size(), 0);
        bench.clock.advanceTo(to);
        QCOMPARE(bench.stopped->size(), 1);
        QCOMPARE(bench.stoppedRun(0), run.id);
        QCOMPARE(bench.ended->size(), 1);
        QCOMPARE(bench.endedEntry(0).state, EntryState::Done);
        QCOMPARE(bench.endedEntry(0).file, file);
        QCOMPARE(bench.entry(id).state, EntryState::Done);
        QVERIFY(bench.scheduler->runs().isEmpty());
        QCOMPARE(bench.missed->size(), 0);
    }

    void oneStationsRecordingsThatMeetAreOneRun_data()
    {
        QTest::addColumn<qint64>("secondStart");
        QTest::addColumn<RecordMargins>("margins");
        QTest::addColumn<bool>("oneRun");
        // The first's margin after reaches into the second's margin before.
        QTest::newRow("margins overlap") << Noon + 2 * Hour << RecordMargins{2, 5} << true;
        QTest::newRow("programmes overlap") << Noon + 2 * Hour - 10 * Minute << RecordMargins{0, 0} << true;
        QTest::newRow("one ends as the next starts") << Noon + 2 * Hour << RecordMargins{0, 0} << true;
        QTest::newRow("apart even with margins") << Noon + 2 * Hour + 10 * Minute << RecordMargins{2, 5} << false;
    }

    // The later recording continues the earlier's file: one connection, never cut between them,
    // and neither margin cuts into the other programme.
    void oneStationsRecordingsThatMeetAreOneRun()
    {
        QFETCH(qint64, secondStart);
        QFETCH(RecordMargins, margins);
        QFETCH(bool, oneRun);
        SchedulerBench bench;
        const quint64 first = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour, margins);
        const quint64 second = bench.record(One, QStringLiteral("Film"), secondStart, secondStart + Hour, margins);
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + Hour - margins.beforeMinutes * Minute);
        QCOMPARE(bench.started->size(), 1);
        // Planned through to the end of the last programme of the run.
        QCOMPARE(bench.startedRun(0).plannedEnd,
                 (oneRun ? secondStart + Hour : Noon + 2 * Hour) + margins.afterMinutes * Minute);
        const QString file = QStringLiteral("/music/One/News.ts");
        bench.scheduler->runStarted(bench.startedRun(0).id, file);

        const qint64 secondFrom = secondStart - margins.beforeMinutes * Minute;
        bench.clock.advanceTo(secondFrom);
        QCOMPARE(bench.started->size(), oneRun ? 1 : 2);
        QCOMPARE(bench.stopped->size(), oneRun ? 0 : 1);
        QCOMPARE(bench.entry(second).state, EntryState::Recording);
        if (oneRun) {
            QCOMPARE(bench.entry(second).file, file);
            QCOMPARE(bench.scheduler->runs().size(), 1);
        } else {
            QCOMPARE(bench.entry(first).state, EntryState::Done);
            QVERIFY(bench.entry(second).file.isEmpty());
            bench.scheduler->runStarted(bench.startedRun(1).id, QStringLiteral("/music/One/Film.ts"));
        }

        // The first is done when its own time is over, while the run goes on for the second.
        bench.clock.advanceTo(std::max(bench.clock.nowUtc(), Noon + 2 * Hour + margins.afterMinutes * Minute));
        QCOMPARE(bench.entry(first).state, EntryState::Done);
        QCOMPARE(bench.entry(first).file, file);
        QCOMPARE(bench.entry(second).state, EntryState::Recording);
        QCOMPARE(bench.stopped->size(), oneRun ? 0 : 1);

        bench.clock.advanceTo(secondStart + Hour + margins.afterMinutes * Minute);
        QCOMPARE(bench.entry(second).state, EntryState::Done);
        QCOMPARE(bench.stopped->size(), oneRun ? 1 : 2);
        QCOMPARE(bench.started->size(), oneRun ? 1 : 2);
        QCOMPARE(bench.ended->size(), 2);
        QCOMPARE(bench.missed->size(), 0);
    }

    // Two stations overlapping: both record, each on its own run, each stopped at its own end.
    void twoStationsRecordSideBySide()
    {
        SchedulerBench bench;
        const quint64 one = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour, {2, 5});
        const quint64 two = bench.record(Two, QStringLiteral("Match"), Noon + Hour + 30 * Minute,
                                         Noon + 3 * Hour, {2, 5});
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + Hour + 30 * Minute);
        QCOMPARE(bench.started->size(), 2);
        QCOMPARE(bench.startedRun(0).station, One);
        QCOMPARE(bench.startedRun(1).station, Two);
        QVERIFY(bench.startedRun(0).id != bench.startedRun(1).id);
        QCOMPARE(bench.scheduler->runs().size(), 2);
        QCOMPARE(bench.entry(one).state, EntryState::Recording);
        QCOMPARE(bench.entry(two).state, EntryState::Recording);
        bench.scheduler->runStarted(bench.startedRun(0).id, QStringLiteral("/music/One/News.ts"));
        bench.scheduler->runStarted(bench.startedRun(1).id, QStringLiteral("/music/Two/Match.ts"));

        bench.clock.advanceTo(Noon + 2 * Hour + 5 * Minute);
        QCOMPARE(bench.stopped->size(), 1);
        QCOMPARE(bench.stoppedRun(0), bench.startedRun(0).id);
        QCOMPARE(bench.entry(one).file, QStringLiteral("/music/One/News.ts"));
        QCOMPARE(bench.entry(two).state, EntryState::Recording);
        bench.clock.advanceTo(Noon + 3 * Hour + 5 * Minute);
        QCOMPARE(bench.stopped->size(), 2);
        QCOMPARE(bench.entry(two).state, EntryState::Done);
        QCOMPARE(bench.entry(two).file, QStringLiteral("/music/Two/Match.ts"));
    }

    // The computer slept through a recording's whole time: when it wakes, the recording is
    // missed and said so; nothing is recorded late.
    void recordingSleptThroughIsMissed()
    {
        SchedulerBench bench;
        const quint64 id = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour, {2, 5});
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + 10 * Minute);
        bench.clock.jumpTo(Noon + 3 * Hour);
        emit bench.sleepNotice.resumed();
        QCOMPARE(bench.missed->size(), 1);
        QCOMPARE(bench.missedTime(0),
                 (MissedTime{MissedTime::Kind::Recording, One, QStringLiteral("News"), Noon + Hour}));
        QCOMPARE(bench.entry(id).state, EntryState::Missed);
        QCOMPARE(bench.started->size(), 0);
        // Only once.
        bench.clock.advanceBy(Hour);
        QCOMPARE(bench.missed->size(), 1);
    }

    // Slept in the middle of a recording: the time asleep went unrecorded, so the recording
    // goes on when the computer wakes and ends incomplete. Woken after its end, it stops at once.
    void recordingSleptThroughInPartIsIncomplete_data()
    {
        QTest::addColumn<qint64>("wokenAt");
        QTest::newRow("woken before its end") << Noon + Hour + 30 * Minute;
        QTest::newRow("woken after its end") << Noon + 5 * Hour;
    }

    void recordingSleptThroughInPartIsIncomplete()
    {
        QFETCH(qint64, wokenAt);
        SchedulerBench bench;
        const quint64 id = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + Hour + Minute);
        QCOMPARE(bench.started->size(), 1);
        bench.scheduler->runStarted(bench.startedRun(0).id, QStringLiteral("/music/One/News.ts"));

        bench.clock.jumpTo(wokenAt);
        emit bench.sleepNotice.resumed();
        bench.clock.advanceTo(Noon + 6 * Hour);
        QCOMPARE(bench.started->size(), 1);
        QCOMPARE(bench.stopped->size(), 1);
        QCOMPARE(bench.entry(id).state, EntryState::Incomplete);
        QCOMPARE(bench.entry(id).file, QStringLiteral("/music/One/News.ts"));
        QCOMPARE(bench.ended->size(), 1);
        QCOMPARE(bench.endedEntry(0).state, EntryState::Incomplete);
    }

    // A sleep logind announces counts however short it was.
    void shortSleepMakesARecordingIncomplete()
    {
        SchedulerBench bench;
        const quint64 id = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + Hour + Minute);
        bench.scheduler->runStarted(bench.startedRun(0).id, QStringLiteral("/music/One/News.ts"));
        emit bench.sleepNotice.aboutToSleep();
        bench.clock.jumpTo(Noon + Hour + Minute + 30);
        emit bench.sleepNotice.resumed();
        bench.clock.advanceTo(Noon + 2 * Hour);
        QCOMPARE(bench.entry(id).state, EntryState::Incomplete);
    }

    // The wall clock of the player wakes the scheduler at the time something is due.
    void realClockWakesAtTheTime()
    {
        TempDataDir dir;
        Schedule schedule(dir.path());
        schedule.load();
        SystemScheduleClock clock;
        Scheduler scheduler(schedule, clock);
        QSignalSpy reminded(&scheduler, &Scheduler::remind);
        const qint64 start = clock.nowUtc() + 2;
        schedule.scheduleReminder(One, {QStringLiteral("one.tv"), QStringLiteral("News"), start, start + Hour});
        scheduler.start();
        QCOMPARE(reminded.size(), 0);
        QTRY_COMPARE(reminded.size(), 1);
        QVERIFY(clock.nowUtc() >= start);
    }

    // The clock set forward without a word from logind: the next look sees the gap all the same.
    void clockJumpForwardIsSeenWithoutAResume()
    {
        SchedulerBench bench;
        const quint64 id = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        bench.scheduler->start();
        bench.clock.jumpTo(Noon + 3 * Hour);
        emit bench.clock.woken();
        QCOMPARE(bench.entry(id).state, EntryState::Missed);
        QCOMPARE(bench.missed->size(), 1);
    }

    // The player was not running: at its next start, what passed is missed, what runs still is
    // recorded from now on and ends incomplete, and a recording the last run left running is
    // taken up again, incomplete.
    void playerThatWasNotRunningCatchesUp()
    {
        SchedulerBench bench;
        const quint64 passed = bench.record(One, QStringLiteral("Morning"), Noon - 3 * Hour, Noon - 2 * Hour);
        const quint64 running = bench.record(Two, QStringLiteral("Match"), Noon + Hour, Noon + 3 * Hour);
        const quint64 cut = bench.record(One, QStringLiteral("News"), Noon + 90 * Minute, Noon + 3 * Hour);
        const quint64 ahead = bench.record(Two, QStringLiteral("Late show"), Noon + 5 * Hour, Noon + 6 * Hour);
        bench.scheduler->start();
        QCOMPARE(bench.missed->size(), 1);
        QCOMPARE(bench.entry(passed).state, EntryState::Missed);
        bench.clock.advanceTo(Noon + 2 * Hour);
        QCOMPARE(bench.started->size(), 2);
        bench.scheduler->runStarted(bench.startedRun(0).id, QStringLiteral("/music/Two/Match.ts"));
        bench.scheduler->runStarted(bench.startedRun(1).id, QStringLiteral("/music/One/News.ts"));
        QCOMPARE(bench.entry(cut).state, EntryState::Recording);

        // The player ends without a word in the middle of both, and comes back 20 minutes later.
        bench.restartAt(Noon + 2 * Hour + 20 * Minute);
        bench.scheduler->start();
        QCOMPARE(bench.missed->size(), 0);
        QCOMPARE(bench.started->size(), 2);
        QCOMPARE(bench.entry(running).state, EntryState::Recording);
        QVERIFY(bench.entry(running).interrupted);
        QVERIFY(bench.entry(cut).interrupted);
        QCOMPARE(bench.entry(ahead).state, EntryState::Scheduled);
        bench.scheduler->runStarted(bench.startedRun(0).id, QStringLiteral("/music/Two/Match 2.ts"));

        bench.clock.advanceTo(Noon + 5 * Hour);
        QCOMPARE(bench.started->size(), 3);
        bench.scheduler->runStarted(bench.startedRun(2).id, QStringLiteral("/music/Two/Late show.ts"));
        bench.clock.advanceTo(Noon + 6 * Hour);
        QCOMPARE(bench.entry(running).state, EntryState::Incomplete);
        QCOMPARE(bench.entry(running).file, QStringLiteral("/music/Two/Match 2.ts"));
        QCOMPARE(bench.entry(cut).state, EntryState::Incomplete);
        QCOMPARE(bench.entry(ahead).state, EntryState::Done);
        QVERIFY(!bench.entry(ahead).interrupted);
    }

    // A programme already on when it is scheduled is recorded from now on: its beginning is
    // missing, so it ends incomplete. One scheduled in time is not.
    void recordingBegunLateIsIncomplete_data()
    {
        QTest::addColumn<qint64>("scheduledAt");
        QTest::addColumn<EntryState>("endState");
        QTest::newRow("in time") << Noon + Hour - Scheduler::OnTimeSeconds << EntryState::Done;
        QTest::newRow("late") << Noon + Hour + Scheduler::OnTimeSeconds + 1 << EntryState::Incomplete;
    }

    void recordingBegunLateIsIncomplete()
    {
        QFETCH(qint64, scheduledAt);
        QFETCH(EntryState, endState);
        SchedulerBench bench(scheduledAt);
        bench.scheduler->start();
        const quint64 id = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        bench.clock.advanceTo(Noon + Hour + Scheduler::OnTimeSeconds + 1);
        QCOMPARE(bench.started->size(), 1);
        bench.scheduler->runStarted(bench.startedRun(0).id, QStringLiteral("/music/One/News.ts"));
        bench.clock.advanceTo(Noon + 2 * Hour);
        QCOMPARE(bench.entry(id).state, endState);
    }

    // The recorder's word: a drop in the stream makes the recording incomplete; a run that never
    // got a file recorded nothing.
    void recorderTellsWhatWentUnrecorded()
    {
        SchedulerBench bench;
        const quint64 dropped = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        const quint64 noFile = bench.record(Two, QStringLiteral("Match"), Noon + Hour, Noon + 2 * Hour);
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + Hour);
        QCOMPARE(bench.started->size(), 2);
        bench.scheduler->runStarted(bench.startedRun(0).id, QStringLiteral("/music/One/News.ts"));
        bench.clock.advanceBy(10 * Minute);
        bench.scheduler->runInterrupted(bench.startedRun(0).id);
        bench.clock.advanceTo(Noon + 2 * Hour);
        QCOMPARE(bench.entry(dropped).state, EntryState::Incomplete);
        QCOMPARE(bench.entry(dropped).file, QStringLiteral("/music/One/News.ts"));
        QCOMPARE(bench.entry(noFile).state, EntryState::Incomplete);
    }

    // A recording cancelled while it runs stops at once; another programme of the run keeps it.
    void cancelledRecordingStops()
    {
        SchedulerBench bench;
        const quint64 alone = bench.record(Two, QStringLiteral("Match"), Noon + Hour, Noon + 2 * Hour);
        const quint64 first = bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        const quint64 second = bench.record(One, QStringLiteral("Film"), Noon + 2 * Hour, Noon + 3 * Hour);
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + Hour + Minute);
        QCOMPARE(bench.started->size(), 2);

        QVERIFY(bench.schedule.cancel(alone));
        QCOMPARE(bench.stopped->size(), 1);
        QCOMPARE(bench.stoppedRun(0), bench.startedRun(0).id);
        QCOMPARE(bench.entry(alone).state, EntryState::Cancelled);

        // Cancelling the second, which has not begun, changes nothing of the running first.
        QVERIFY(bench.schedule.cancel(second));
        QCOMPARE(bench.stopped->size(), 1);
        bench.clock.advanceTo(Noon + 2 * Hour);
        QCOMPARE(bench.stopped->size(), 2);
        QCOMPARE(bench.entry(first).state, EntryState::Incomplete);  // no file was ever given
        QCOMPARE(bench.entry(second).state, EntryState::Cancelled);
    }

    // The computer is kept awake from ten minutes before a recording to its end.
    void keepsAwakeAroundARecording()
    {
        SchedulerBench bench;
        bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour, {2, 5});
        bench.scheduler->start();
        QVERIFY(!bench.scheduler->keepsAwake());
        const qint64 from = Noon + Hour - 2 * Minute - Scheduler::KeepAwakeAheadSeconds;
        bench.clock.advanceTo(from - 1);
        QCOMPARE(bench.keepAwake->size(), 0);
        bench.clock.advanceTo(from);
        QCOMPARE(bench.keepAwake->size(), 1);
        QCOMPARE(bench.keepAwake->at(0).at(0).toBool(), true);
        bench.clock.advanceTo(Noon + 2 * Hour + 5 * Minute - 1);
        QCOMPARE(bench.keepAwake->size(), 1);
        bench.clock.advanceTo(Noon + 2 * Hour + 5 * Minute);
        QCOMPARE(bench.keepAwake->size(), 2);
        QCOMPARE(bench.keepAwake->at(1).at(0).toBool(), false);
    }

    // No wait is longer than the tick, whatever is scheduled: the wall clock is looked at
    // again soon after a resume the system did not announce.
    void nextLookIsNeverFarOff()
    {
        SchedulerBench bench;
        bench.record(One, QStringLiteral("Tomorrow"), Noon + 24 * Hour, Noon + 25 * Hour);
        bench.scheduler->start();
        QCOMPARE(bench.clock.pendingWake(), Noon + Scheduler::TickSeconds);
        bench.clock.advanceTo(Noon + Hour);
        QVERIFY(*bench.clock.pendingWake() <= Noon + Hour + Scheduler::TickSeconds);
    }

    // Reminders come at the programme's start; late, while the programme is still on; after
    // its end, they are missed.
    void remindersComeAtTheStart()
    {
        SchedulerBench bench;
        const quint64 onTime = bench.remindOf(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        const quint64 slept = bench.remindOf(Two, QStringLiteral("Match"), Noon + 3 * Hour, Noon + 5 * Hour);
        const quint64 over = bench.remindOf(One, QStringLiteral("Quiz"), Noon + 3 * Hour, Noon + 3 * Hour + 30 * Minute);
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + Hour - 1);
        QCOMPARE(bench.reminded->size(), 0);
        bench.clock.advanceTo(Noon + Hour);
        QCOMPARE(bench.reminded->size(), 1);
        QCOMPARE(bench.reminded->at(0).at(0).value<ProgrammeEntry>().id, onTime);
        QCOMPARE(bench.entry(onTime).state, EntryState::Done);

        bench.clock.jumpTo(Noon + 4 * Hour);
        emit bench.sleepNotice.resumed();
        QCOMPARE(bench.reminded->size(), 2);
        QCOMPARE(bench.reminded->at(1).at(0).value<ProgrammeEntry>().id, slept);
        QCOMPARE(bench.missed->size(), 1);
        QCOMPARE(bench.missedTime(0),
                 (MissedTime{MissedTime::Kind::Reminder, One, QStringLiteral("Quiz"), Noon + 3 * Hour}));
        QCOMPARE(bench.entry(over).state, EntryState::Missed);
    }

    // Entries that are over stay listed a week, then go.
    void finishedEntriesGoAfterAWeek()
    {
        SchedulerBench bench;
        const quint64 id = bench.remindOf(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + 2 * Hour);
        bench.clock.jumpTo(Noon + 2 * Hour + Scheduler::FinishedKeptSeconds);
        emit bench.clock.woken();
        QVERIFY(bench.schedule.programme(id));
        bench.clock.advanceBy(Scheduler::TickSeconds);
        QVERIFY(!bench.schedule.programme(id));
        QVERIFY(!bench.dir.read(QString::fromLatin1("schedule.dat")).contains("News"));
    }

    // A player that does not hold the data folder leaves the schedule to the one that does.
    void secondPlayerRunsNothing()
    {
        SchedulerBench bench;
        bench.record(One, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        bench.schedule.setWritable(false);
        bench.scheduler->start();
        bench.clock.advanceTo(Noon + 3 * Hour);
        emit bench.clock.woken();
        QCOMPARE(bench.started->size(), 0);
        QCOMPARE(bench.missed->size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestScheduledRecordings)
#include "test_scheduled_recordings.moc"
