#pragma once

#include "GuideFollowing.h"
#include "ScheduleEntries.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class Schedule;
class ScheduleClock;
class SleepNotice;

// A recording to make now: one station through a stretch of time, on a connection of its own,
// into one file, whatever plays meanwhile.
struct RecordingRun {
    quint64 id = 0;
    Station station;
    // The first programme recorded: its title and date name the file.
    ScheduledProgramme programme;
    // The end as planned when it began; stopRecording() tells when it is over.
    qint64 plannedEnd = 0;

    bool operator==(const RecordingRun &) const = default;
};

// Something whose time came while the player did not run or the computer slept.
struct MissedTime {
    enum class Kind { Recording, Reminder, Alarm };

    Kind kind = Kind::Recording;
    Station station;
    QString title;  // the programme's; empty for an alarm
    qint64 due = 0;

    bool operator==(const MissedTime &) const = default;
};

// Does what the schedule holds at its time on the wall clock: starts and stops recordings,
// reminds, rings alarms, and tells what was missed, never passing over it in silence.
//
// The time is looked at again on a short tick, at each time something is due, when the
// schedule changes, when the wall clock is set and after a resume: no single long wait is
// trusted, as none counts the time the computer sleeps. A look after a sleep, or long after the
// one before (the computer slept unannounced, the clock jumped), means that recordings that ran
// went unrecorded meanwhile: they end incomplete; what was due meanwhile is missed.
//
// Only the player that writes the schedule runs it (a second one would record everything
// twice).
class Scheduler : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 TickSeconds = 20;
    // A look this long after the one before saw nothing of the time between.
    static constexpr qint64 UnwatchedAfterSeconds = 60;
    // A recording begun later than this after its time misses its beginning: it is incomplete.
    static constexpr qint64 OnTimeSeconds = 30;
    // The computer is kept awake from this long before a recording.
    static constexpr qint64 KeepAwakeAheadSeconds = 10 * 60;
    // An alarm later than this is no wake-up any more: it is told as missed, not played.
    static constexpr qint64 AlarmLateSeconds = 3 * 60;
    // Entries that are over stay listed this long after their end.
    static constexpr qint64 FinishedKeptSeconds = 7 * 24 * 3600;

    Scheduler(Schedule &schedule, ScheduleClock &clock, SleepNotice *sleepNotice = nullptr, QObject *parent = nullptr);

    // Looks at the schedule for the first time, then keeps looking. Whatever was due while the
    // player did not run is missed now; a recording whose time runs still is begun late.
    void start();

    // The schedule follows a refreshed guide (GuideFollowing.h).
    void followGuide(const GuideProgrammes &guide);

    // The recorder's word on a run: its file is open (the run's recordings name it), or a
    // part of the stream went unrecorded (a drop, a failure: they end incomplete). A run
    // that never got a file records nothing: its recordings end incomplete.
    void runStarted(quint64 runId, const QString &file);
    void runInterrupted(quint64 runId);

    // The runs recording now.
    QList<RecordingRun> runs() const;
    // Whether a recording runs or is due soon: the computer should not sleep.
    bool keepsAwake() const { return m_keepAwake; }

signals:
    void startRecording(const RecordingRun &run);
    void stopRecording(quint64 runId);
    // A recording is over, done or incomplete, with its file.
    void recordingEnded(const ProgrammeEntry &recording);
    void remind(const ProgrammeEntry &reminder);
    void alarm(const Alarm &alarm);
    void missed(const MissedTime &missed);
    void keepAwakeChanged(bool keepAwake);

private:
    struct Run {
        RecordingRun run;
        QString file;
    };
    using Events = QList<std::function<void()>>;

    void check();
    bool runRecordings(ScheduleEntries &entries, qint64 now, Events &events);
    bool remindProgrammes(ScheduleEntries &entries, qint64 now, Events &events);
    bool ringAlarms(ScheduleEntries &entries, qint64 now, Events &events);
    void updateKeepAwake(const ScheduleEntries &entries, qint64 now);
    qint64 nextLook(const ScheduleEntries &entries, qint64 now) const;
    // Changes the recordings of a run's station that record now.
    void changeRecordingsOf(quint64 runId, const std::function<bool(ProgrammeEntry &)> &change);

    Schedule &m_schedule;
    ScheduleClock &m_clock;
    bool m_started = false;
    bool m_checking = false;
    bool m_keepAwake = false;
    std::optional<qint64> m_lastLook;
    // By station link: a station records in one run at a time.
    QHash<QByteArray, Run> m_runs;
    quint64 m_lastRunId = 0;
};
