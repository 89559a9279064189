/*
 * Runs the schedule against the wall clock. check() makes a single pass inside one
 * Schedule::update. In that pass it marks as interrupted the recordings that were cut off by an
 * unwatched gap, opens and closes runs and moves recording entries through their states, fires
 * reminders, rings alarms and drops old entries, with every signal queued as a closure. After the
 * update it works out the keep-awake state and the next wake-up time from the stored entries, and
 * only then emits the queued signals. Runs exist only in m_runs, keyed by station link, and the
 * recorder's callbacks reach their entries through that link.
 */
#include "Scheduler.h"

#include "AlarmRings.h"
#include "RecordingRuns.h"
#include "Schedule.h"
#include "ScheduleClock.h"
#include "SleepNotice.h"

#include <algorithm>
#include <utility>

namespace {

bool isRecording(const ProgrammeEntry &entry)
{
    return entry.kind == ProgrammeEntry::Kind::Recording;
}

// Also used for reminders, since the kind follows the entry.
MissedTime missedRecording(const ProgrammeEntry &entry)
{
    return {isRecording(entry) ? MissedTime::Kind::Recording : MissedTime::Kind::Reminder, entry.station,
            entry.programme.title, entry.programme.start};
}

// Keeps pending entries however old they are, and drops the others FinishedKeptSeconds after their
// window ends. Returns whether any entry was dropped, so the update reports a change.
bool dropOldEntries(ScheduleEntries &entries, qint64 now)
{
    return entries.programmes.removeIf([now](const ProgrammeEntry &entry) {
        return !entry.isPending() && entry.windowEnd() + Scheduler::FinishedKeptSeconds < now;
    }) > 0;
}

} // namespace

Scheduler::Scheduler(Schedule &schedule, ScheduleClock &clock, SleepNotice *sleepNotice, QObject *parent)
    : QObject(parent)
    , m_schedule(schedule)
    , m_clock(clock)
{
    // If changed fires during check's own update, the m_checking guard returns at once, so check
    // does not re-enter itself.
    connect(&m_schedule, &Schedule::changed, this, &Scheduler::check);
    connect(&m_clock, &ScheduleClock::woken, this, &Scheduler::check);
    if (sleepNotice) {
        // However short the sleep, what records now goes unrecorded through it.
        connect(sleepNotice, &SleepNotice::aboutToSleep, this, [this] { m_lastLook.reset(); });
        connect(sleepNotice, &SleepNotice::resumed, this, &Scheduler::check);
    }
}

void Scheduler::start()
{
    // On a schedule that cannot be written, m_started stays false and every check returns at once,
    // so this player never records, reminds or rings.
    if (!m_schedule.isWritable())
        return;
    m_started = true;
    check();
}

void Scheduler::followGuide(const GuideProgrammes &guide)
{
    const qint64 now = m_clock.nowUtc();
    m_schedule.update([&](ScheduleEntries &entries) { return FollowGuide(entries, guide, now); });
}

// The file is stored on the Run so that entries entering their window later in the same run pick
// it up in runRecordings. Entries already recording get it now.
void Scheduler::runStarted(quint64 runId, const QString &file)
{
    for (Run &run : m_runs) {
        if (run.run.id == runId)
            run.file = file;
    }
    // std::exchange returns the old file, so a change is reported only when the file differs.
    changeRecordingsOf(runId, [&file](ProgrammeEntry &entry) { return std::exchange(entry.file, file) != file; });
}

void Scheduler::runInterrupted(quint64 runId)
{
    // Reports a change only for an entry's first interruption.
    changeRecordingsOf(runId, [](ProgrammeEntry &entry) { return !std::exchange(entry.interrupted, true); });
}

// Returns early for an id that is no longer in m_runs, such as a run that runRecordings has
// already stopped. Otherwise it applies change to each entry of the run's station that is a
// recording in state Recording.
void Scheduler::changeRecordingsOf(quint64 runId, const std::function<bool(ProgrammeEntry &)> &change)
{
    const auto run = std::find_if(m_runs.cbegin(), m_runs.cend(), [runId](const Run &run) { return run.run.id == runId; });
    if (run == m_runs.cend())
        return;
    const QByteArray link = run.key();
    m_schedule.update([&](ScheduleEntries &entries) {
        bool changed = false;
        for (ProgrammeEntry &entry : entries.programmes) {
            if (isRecording(entry) && entry.state == EntryState::Recording && entry.station.link == link)
                changed = change(entry) || changed;
        }
        return changed;
    });
}

// Sorted by id, which follows the order the runs were opened, since the hash keeps no order.
QList<RecordingRun> Scheduler::runs() const
{
    QList<RecordingRun> runs;
    for (const Run &run : m_runs)
        runs.append(run.run);
    std::sort(runs.begin(), runs.end(), [](const RecordingRun &a, const RecordingRun &b) { return a.id < b.id; });
    return runs;
}

void Scheduler::check()
{
    if (!m_started || m_checking)
        return;
    m_checking = true;
    const qint64 now = m_clock.nowUtc();
    // At the first look, at one long after the one before and after a sleep, nothing recorded
    // in between: the player did not run, or the computer slept, or the clock was set forward.
    const bool unwatched = !m_lastLook || now - *m_lastLook > UnwatchedAfterSeconds;
    Events events;
    m_schedule.update([&](ScheduleEntries &entries) {
        bool changed = false;
        for (ProgrammeEntry &entry : entries.programmes) {
            // Only entries not yet interrupted count as a change, so repeated unwatched looks do
            // not rewrite the schedule.
            if (unwatched && entry.state == EntryState::Recording && !entry.interrupted) {
                entry.interrupted = true;
                changed = true;
            }
        }
        changed = runRecordings(entries, now, events) || changed;
        changed = remindProgrammes(entries, now, events) || changed;
        changed = ringAlarms(entries, now, events) || changed;
        // Dropping comes last, so an entry that ended more than FinishedKeptSeconds ago is still
        // marked missed and told before it goes.
        return dropOldEntries(entries, now) || changed;
    });
    m_lastLook = now;
    m_checking = false;
    // Both steps read the schedule as stored after the update, with m_checking already cleared.
    updateKeepAwake(m_schedule.entries(), now);
    m_clock.wakeAt(nextLook(m_schedule.entries(), now));
    // Told once the schedule holds what they tell: a receiver may look at it, or change it.
    for (const std::function<void()> &event : std::as_const(events))
        event();
}

// Three passes: stop runs that match no due plan, open a run for each due plan whose station has
// none, then move each pending recording entry according to its window.
bool Scheduler::runRecordings(ScheduleEntries &entries, qint64 now, Events &events)
{
    const QList<PlannedRun> plans = PlanRecordingRuns(entries.programmes);
    // Due within [start, end), so a run is stopped at the very second its plan ends.
    const auto isDue = [now](const PlannedRun &plan) { return plan.start <= now && now < plan.end; };
    for (auto run = m_runs.begin(); run != m_runs.end();) {
        if (std::any_of(plans.begin(), plans.end(),
                        [&](const PlannedRun &plan) { return plan.link == run.key() && isDue(plan); })) {
            ++run;
            continue;
        }
        // The stop is queued and the Run is removed at once, so later recorder callbacks for its
        // id do nothing.
        events.append([this, id = run->run.id] { emit stopRecording(id); });
        run = m_runs.erase(run);
    }
    for (const PlannedRun &plan : plans) {
        if (!isDue(plan) || m_runs.contains(plan.link))
            continue;
        // Named after the first programme still to record: one whose time is over is not in it.
        const ProgrammeEntry *first = nullptr;
        for (const quint64 id : plan.entryIds) {
            const auto entry = std::find_if(entries.programmes.cbegin(), entries.programmes.cend(),
                                            [id](const ProgrammeEntry &entry) { return entry.id == id; });
            if (entry->windowEnd() > now) {
                first = &*entry;
                break;
            }
        }
        // Relies on a due plan holding an entry whose window ends after now. Run ids come from
        // ++m_lastRunId, so the first run is 1.
        const RecordingRun run{++m_lastRunId, first->station, first->programme, plan.end};
        // The file stays empty until runStarted() gives one.
        m_runs.insert(plan.link, {run, {}});
        events.append([this, run] { emit startRecording(run); });
    }

    bool changed = false;
    for (ProgrammeEntry &entry : entries.programmes) {
        if (!isRecording(entry) || !entry.isPending())
            continue;
        const auto run = m_runs.constFind(entry.station.link);
        // Once the window is over, an entry still Scheduled was never started and is missed. A
        // recording entry ends Done only if it has a file and no interruption, and Incomplete
        // otherwise.
        if (entry.windowEnd() <= now) {
            if (entry.state == EntryState::Scheduled) {
                entry.state = EntryState::Missed;
                events.append([this, missedTime = missedRecording(entry)] { emit missed(missedTime); });
            } else {
                entry.state = entry.interrupted || entry.file.isEmpty() ? EntryState::Incomplete : EntryState::Done;
                events.append([this, entry] { emit recordingEnded(entry); });
            }
            changed = true;
        } else if (entry.windowStart() <= now && run != m_runs.cend()) {
            if (entry.state == EntryState::Scheduled) {
                entry.state = EntryState::Recording;
                // Begun late (the player was not running, the computer slept): its beginning is missing.
                entry.interrupted = now - entry.windowStart() > OnTimeSeconds;
                changed = true;
            }
            // Copies the run's file once runStarted() has given it, including to entries already
            // Recording.
            if (!run->file.isEmpty() && entry.file != run->file) {
                entry.file = run->file;
                changed = true;
            }
        }
    }
    return changed;
}

bool Scheduler::remindProgrammes(ScheduleEntries &entries, qint64 now, Events &events)
{
    bool changed = false;
    for (ProgrammeEntry &entry : entries.programmes) {
        // Reminders go by the programme's own start and end, not by the margins of a window.
        if (isRecording(entry) || entry.state != EntryState::Scheduled || entry.programme.start > now)
            continue;
        // Late, a reminder is still worth it while the programme is on.
        if (now < entry.programme.end) {
            // Set to Done at once, so a reminder is told only once.
            entry.state = EntryState::Done;
            events.append([this, entry] { emit remind(entry); });
        } else {
            entry.state = EntryState::Missed;
            events.append([this, missedTime = missedRecording(entry)] { emit missed(missedTime); });
        }
        changed = true;
    }
    return changed;
}

bool Scheduler::ringAlarms(ScheduleEntries &entries, qint64 now, Events &events)
{
    bool changed = false;
    for (Alarm &alarm : entries.alarms) {
        if (!alarm.enabled)
            continue;
        if (alarm.handledUpTo == 0) {
            // Set or changed since the last look: it rings from now on.
            alarm.handledUpTo = now;
            changed = true;
            continue;
        }
        // At most one ring per alarm is told on each look, however long the gap.
        const std::optional<qint64> ring = LastAlarmRing(alarm, alarm.handledUpTo, now);
        if (!ring)
            continue;
        // Moved to now so that the same ring is not told again on the next look.
        alarm.handledUpTo = now;
        // An alarm with no days rings once and is switched off after that ring.
        if (alarm.days == 0)
            alarm.enabled = false;
        changed = true;
        // With a ring due at 1000, a look at 1180 still plays it, and a look at 1181 tells it as
        // missed.
        if (now - *ring <= AlarmLateSeconds)
            events.append([this, alarm] { emit this->alarm(alarm); });
        else
            events.append([this, missedTime = MissedTime{MissedTime::Kind::Alarm, alarm.station, {}, *ring}] {
                emit missed(missedTime);
            });
    }
    return changed;
}

void Scheduler::updateKeepAwake(const ScheduleEntries &entries, qint64 now)
{
    // With KeepAwakeAheadSeconds of 600, a pending recording window starting at 1600 keeps the
    // computer awake from 1000 until the window ends.
    const bool keepAwake = !m_runs.isEmpty()
        || std::any_of(entries.programmes.begin(), entries.programmes.end(), [now](const ProgrammeEntry &entry) {
               return isRecording(entry) && entry.isPending() && entry.windowStart() - now <= KeepAwakeAheadSeconds
                   && now < entry.windowEnd();
           });
    // Emits keepAwakeChanged only when the state actually changes.
    if (keepAwake == m_keepAwake)
        return;
    m_keepAwake = keepAwake;
    emit keepAwakeChanged(keepAwake);
}

qint64 Scheduler::nextLook(const ScheduleEntries &entries, qint64 now) const
{
    // At most TickSeconds ahead, however far away the next due time is.
    qint64 next = now + TickSeconds;
    const auto consider = [now, &next](qint64 time) {
        // Times at or before now are ignored, so a boundary already past never asks for a wake-up
        // in the past.
        if (time > now)
            next = std::min(next, time);
    };
    for (const ProgrammeEntry &entry : entries.programmes) {
        if (entry.state != EntryState::Scheduled && entry.state != EntryState::Recording)
            continue;
        if (isRecording(entry)) {
            // Also wakes at the keep-awake lead time, so that updateKeepAwake switches on in time.
            consider(entry.windowStart() - KeepAwakeAheadSeconds);
            consider(entry.windowStart());
            consider(entry.windowEnd());
        } else {
            consider(entry.programme.start);
        }
    }
    for (const Alarm &alarm : entries.alarms) {
        // Alarms still at handledUpTo 0 are skipped here. The next check sets handledUpTo, and the
        // alarm is planned after that.
        if (alarm.enabled && alarm.handledUpTo != 0)
            consider(NextAlarmRing(alarm, std::max(alarm.handledUpTo, now)));
    }
    return next;
}
