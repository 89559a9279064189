/*
 * Sets up one scheduler test: a temporary data folder holds the schedule file, a fake clock
 * supplies time, a SleepNotice the test can signal stands for suspend and resume, and a Scheduler
 * runs over them with a QSignalSpy on each of its signals. Tests add programmes through record and
 * remindOf, move the clock, and read the spies through the typed accessors. restartAt drops one
 * scheduler and builds another on the same file, as a player restart would.
 */
#pragma once

#include "FakeScheduleClock.h"
#include "Schedule.h"
#include "ScheduleFixtures.h"
#include "Scheduler.h"
#include "SleepNotice.h"
#include "TempDataDir.h"

#include <QSignalSpy>

#include <memory>

// A schedule in a data folder of its own, run by a scheduler on a clock the test moves, with
// every signal of the scheduler kept.
class SchedulerBench
{
public:
    // Members are built in declaration order, so dir exists before the schedule is opened in its
    // path; the scheduler is made but not started, which each test does itself.
    explicit SchedulerBench(qint64 nowUtc = Noon)
        : clock(nowUtc)
        , schedule(dir.path())
    {
        schedule.load();
        makeScheduler();
    }

    // The player ends, the schedule file stays; a new player starts on it later.
    void restartAt(qint64 nowUtc)
    {
        // The old scheduler goes first; then the clock jumps, so no wake-up is delivered for the
        // skipped time, and the schedule is reread from its file before the new scheduler sees it.
        scheduler.reset();
        clock.jumpTo(nowUtc);
        schedule.load();
        makeScheduler();
    }

    // The optional id is dereferenced, so scheduling must succeed; the channel comes from the
    // station name, e.g. Morning Radio gives morning radio.tv.
    quint64 record(const Station &station, const QString &title, qint64 start, qint64 end, RecordMargins margins = {})
    {
        return *schedule.scheduleRecording(station, {channelOf(station), title, start, end}, margins);
    }
    quint64 remindOf(const Station &station, const QString &title, qint64 start, qint64 end)
    {
        return *schedule.scheduleReminder(station, {channelOf(station), title, start, end});
    }
    ProgrammeEntry entry(quint64 id) const { return *schedule.programme(id); }

    static QString channelOf(const Station &station) { return QString::fromUtf8(station.name.toLower() + ".tv"); }

    TempDataDir dir;
    FakeScheduleClock clock;
    SleepNotice sleepNotice;
    Schedule schedule;
    // Declared after the clock, notice and schedule it is built on, so it is destroyed before
    // them.
    std::unique_ptr<Scheduler> scheduler;
    // The spies are made anew with each scheduler, so their counts start again at zero after
    // restartAt.
    std::unique_ptr<QSignalSpy> started;
    std::unique_ptr<QSignalSpy> stopped;
    std::unique_ptr<QSignalSpy> ended;
    std::unique_ptr<QSignalSpy> reminded;
    std::unique_ptr<QSignalSpy> rung;
    std::unique_ptr<QSignalSpy> missed;
    std::unique_ptr<QSignalSpy> keepAwake;

    // Each reads the first argument of the i-th recorded emission.
    RecordingRun startedRun(qsizetype i) const { return started->at(i).at(0).value<RecordingRun>(); }
    quint64 stoppedRun(qsizetype i) const { return stopped->at(i).at(0).value<quint64>(); }
    ProgrammeEntry endedEntry(qsizetype i) const { return ended->at(i).at(0).value<ProgrammeEntry>(); }
    MissedTime missedTime(qsizetype i) const { return missed->at(i).at(0).value<MissedTime>(); }

private:
    void makeScheduler()
    {
        scheduler = std::make_unique<Scheduler>(schedule, clock, &sleepNotice);
        started = std::make_unique<QSignalSpy>(scheduler.get(), &Scheduler::startRecording);
        stopped = std::make_unique<QSignalSpy>(scheduler.get(), &Scheduler::stopRecording);
        ended = std::make_unique<QSignalSpy>(scheduler.get(), &Scheduler::recordingEnded);
        reminded = std::make_unique<QSignalSpy>(scheduler.get(), &Scheduler::remind);
        rung = std::make_unique<QSignalSpy>(scheduler.get(), &Scheduler::alarm);
        missed = std::make_unique<QSignalSpy>(scheduler.get(), &Scheduler::missed);
        keepAwake = std::make_unique<QSignalSpy>(scheduler.get(), &Scheduler::keepAwakeChanged);
    }
};

// Registering these types lets the spies' QVariant arguments be read back with value<T>().
Q_DECLARE_METATYPE(RecordingRun)
Q_DECLARE_METATYPE(ProgrammeEntry)
Q_DECLARE_METATYPE(MissedTime)
Q_DECLARE_METATYPE(Alarm)
