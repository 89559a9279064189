#include "AlarmRings.h"
#include "RisingVolume.h"
#include "SchedulerBench.h"

#include <QTest>

#include <ctime>

namespace {

const Station Radio = StationNamed("Morning Radio");

// In the test's time zone (Europe/Warsaw), Noon is 13:00, a Tuesday in winter time.
constexpr int OneOClock = 13 * 60;
constexpr quint8 Monday = 1;
constexpr quint8 Saturday = 1 << 5;
constexpr quint8 Sunday = 1 << 6;
// 2024-03-30 12:00 UTC, the Saturday before summer time begins (at 02:00 on Sunday).
constexpr qint64 SaturdayBeforeSummer = 1711800000;

Alarm alarmAt(int minuteOfDay, quint8 days = EveryDay)
{
    Alarm alarm;
    alarm.station = Radio;
    alarm.minuteOfDay = minuteOfDay;
    alarm.days = days;
    return alarm;
}

} // namespace

// An alarm plays its station at its time of day in local time, on its days; late by more than
// a few minutes it is told as missed, not played; its sound rises to the set volume.
class TestAlarms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Warsaw");
        tzset();
    }

    void ringsAtItsTimeOfDay_data()
    {
        QTest::addColumn<int>("minuteOfDay");
        QTest::addColumn<int>("days");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<qint64>("ring");
        QTest::newRow("later today") << 14 * 60 << int(EveryDay) << Noon << Noon + Hour;
        QTest::newRow("tomorrow morning") << 7 * 60 << int(EveryDay) << Noon << Noon + 18 * Hour;
        QTest::newRow("at the very time: the next day") << OneOClock << int(EveryDay) << Noon << Noon + 24 * Hour;
        QTest::newRow("once") << 7 * 60 << 0 << Noon << Noon + 18 * Hour;
        QTest::newRow("weekends") << 9 * 60 << int(Saturday | Sunday) << Noon << Noon + 3 * 24 * Hour + 20 * Hour;
        QTest::newRow("Mondays, from a Tuesday") << 7 * 60 << int(Monday) << Noon << Noon + 5 * 24 * Hour + 18 * Hour;
        // Summer time: 07:00 is 05:00 UTC from that Sunday on.
        QTest::newRow("first day of summer time") << 7 * 60 << int(EveryDay) << SaturdayBeforeSummer
                                                  << SaturdayBeforeSummer + 17 * Hour;
        // 02:30 does not happen that night: the alarm rings when the clock has jumped, at 03:30.
        QTest::newRow("a time summer time skips") << 2 * 60 + 30 << int(Sunday) << SaturdayBeforeSummer
                                                  << SaturdayBeforeSummer + 13 * Hour + 30 * Minute;
    }

    void ringsAtItsTimeOfDay()
    {
        QFETCH(int, minuteOfDay);
        QFETCH(int, days);
        QFETCH(qint64, after);
        QFETCH(qint64, ring);
        QCOMPARE(NextAlarmRing(alarmAt(minuteOfDay, quint8(days)), after), ring);
    }

    void lastRingIsTheLatestUpToTheEnd()
    {
        const Alarm daily = alarmAt(7 * 60);
        QCOMPARE(LastAlarmRing(daily, Noon, Noon + 18 * Hour - 1), std::nullopt);
        QCOMPARE(LastAlarmRing(daily, Noon, Noon + 18 * Hour), Noon + 18 * Hour);
        QCOMPARE(LastAlarmRing(daily, Noon, Noon + 10 * 24 * Hour), Noon + 9 * 24 * Hour + 18 * Hour);
    }

    // It plays at its time, every day it is set for, until it is switched off.
    void playsAtItsTime()
    {
        SchedulerBench bench;
        bench.scheduler->start();
        const std::optional<quint64> id = bench.schedule.addAlarm(alarmAt(OneOClock + 5));
        QVERIFY(id);
        bench.clock.advanceTo(Noon + 5 * Minute - 1);
        QCOMPARE(bench.rung->size(), 0);
        bench.clock.advanceTo(Noon + 5 * Minute);
        QCOMPARE(bench.rung->size(), 1);
        QCOMPARE(bench.rung->at(0).at(0).value<Alarm>().station, Radio);
        QCOMPARE(bench.schedule.alarm(*id)->handledUpTo, Noon + 5 * Minute);

        bench.clock.advanceTo(Noon + 24 * Hour + 5 * Minute);
        QCOMPARE(bench.rung->size(), 2);
        Alarm off = *bench.schedule.alarm(*id);
        off.enabled = false;
        QVERIFY(bench.schedule.replaceAlarm(off));
        bench.clock.advanceTo(Noon + 48 * Hour + 5 * Minute);
        QCOMPARE(bench.rung->size(), 2);
        QCOMPARE(bench.missed->size(), 0);
    }

    // An alarm for one time only switches itself off once played.
    void onceOnlyAlarmSwitchesOff()
    {
        SchedulerBench bench;
        bench.scheduler->start();
        const std::optional<quint64> id = bench.schedule.addAlarm(alarmAt(OneOClock + 5, 0));
        bench.clock.advanceTo(Noon + 5 * Minute);
        QCOMPARE(bench.rung->size(), 1);
        QVERIFY(!bench.schedule.alarm(*id)->enabled);
        bench.clock.advanceTo(Noon + 24 * Hour + 5 * Minute);
        QCOMPARE(bench.rung->size(), 1);
        Schedule nextStart(bench.dir.path());
        nextStart.load();
        QVERIFY(!nextStart.alarm(*id)->enabled);
    }

    void lateAlarmIsMissedNotPlayed_data()
    {
        QTest::addColumn<qint64>("wokenAfter");
        QTest::addColumn<bool>("played");
        QTest::newRow("a little late") << Scheduler::AlarmLateSeconds << true;
        QTest::newRow("too late") << Scheduler::AlarmLateSeconds + 1 << false;
        QTest::newRow("hours late") << 5 * Hour << false;
    }

    // Woken from sleep after the alarm's time: a little late it still plays; later it would
    // wake nobody on time, so it is told as missed.
    void lateAlarmIsMissedNotPlayed()
    {
        QFETCH(qint64, wokenAfter);
        QFETCH(bool, played);
        SchedulerBench bench;
        bench.scheduler->start();
        bench.schedule.addAlarm(alarmAt(OneOClock + 30));
        bench.clock.advanceTo(Noon + 10 * Minute);
        bench.clock.jumpTo(Noon + 30 * Minute + wokenAfter);
        emit bench.sleepNotice.resumed();
        QCOMPARE(bench.rung->size(), played ? 1 : 0);
        QCOMPARE(bench.missed->size(), played ? 0 : 1);
        if (!played)
            QCOMPARE(bench.missedTime(0), (MissedTime{MissedTime::Kind::Alarm, Radio, {}, Noon + 30 * Minute}));
        // Told once, whichever way.
        bench.clock.advanceBy(Hour);
        QCOMPARE(bench.rung->size() + bench.missed->size(), 1);
    }

    // The player was not running at the alarm's time: its next start says it was missed.
    void alarmWhileNotRunningIsMissed()
    {
        SchedulerBench bench;
        bench.scheduler->start();
        bench.schedule.addAlarm(alarmAt(OneOClock + 30));
        bench.restartAt(Noon + 3 * Hour);
        bench.scheduler->start();
        QCOMPARE(bench.rung->size(), 0);
        QCOMPARE(bench.missed->size(), 1);
        QCOMPARE(bench.missedTime(0).due, Noon + 30 * Minute);
    }

    void volumeRisesToTheSetOne_data()
    {
        QTest::addColumn<int>("startVolume");
        QTest::addColumn<int>("volume");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<int>("expected");
        QTest::newRow("at once") << 10 << 70 << qint64(0) << 10;
        QTest::newRow("a third in") << 10 << 70 << AlarmRiseMsecs / 3 << 30;
        QTest::newRow("half way") << 0 << 100 << AlarmRiseMsecs / 2 << 50;
        QTest::newRow("risen") << 10 << 70 << AlarmRiseMsecs << 70;
        QTest::newRow("long after") << 10 << 70 << 10 * AlarmRiseMsecs << 70;
        QTest::newRow("clock set back") << 10 << 70 << qint64(-5000) << 10;
        QTest::newRow("start above the set volume") << 90 << 40 << qint64(0) << 40;
    }

    void volumeRisesToTheSetOne()
    {
        QFETCH(int, startVolume);
        QFETCH(int, volume);
        QFETCH(qint64, elapsed);
        QFETCH(int, expected);
        QCOMPARE(AlarmVolumeAt(startVolume, volume, elapsed), expected);
    }

    // The rise follows the clock from the moment the alarm began.
    void risingVolumeFollowsTheClock()
    {
        FakeScheduleClock clock(Noon);
        Alarm alarm = alarmAt(OneOClock);
        alarm.startVolume = 5;
        alarm.volume = 65;
        const RisingVolume rising(clock, alarm);
        QCOMPARE(rising.volumeNow(), 5);
        int before = rising.volumeNow();
        for (qint64 msecs = 500; msecs < AlarmRiseMsecs; msecs += 500) {
            clock.setMsecs(Noon * 1000 + msecs);
            QVERIFY(!rising.hasRisen());
            QVERIFY(rising.volumeNow() >= before);
            before = rising.volumeNow();
        }
        clock.setMsecs(Noon * 1000 + AlarmRiseMsecs / 2);
        QCOMPARE(rising.volumeNow(), 35);
        clock.setMsecs(Noon * 1000 + AlarmRiseMsecs);
        QVERIFY(rising.hasRisen());
        QCOMPARE(rising.volumeNow(), 65);
    }
};

QTEST_GUILESS_MAIN(TestAlarms)
#include "test_alarms.moc"
