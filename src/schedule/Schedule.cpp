/*
 * Holds the schedule in memory and mirrors it to its file. load reads the file and sets m_lastId
 * to the highest id among programmes and alarms, so both share one id space. The user's edits go
 * through changeByUser, which edits a copy and keeps it only once it is written. The scheduler's
 * edits go through update, which keeps them whatever the write does. write first drops finished
 * entries until the text fits MaxScheduleBytes, the limit that load reads with.
 */
#include "Schedule.h"

#include "DataDirectory.h"
#include "ScheduleText.h"
#include "WholeFile.h"

#include <algorithm>

namespace {

bool isValidAlarm(const Alarm &alarm)
{
    // A days value above EveryDay would set a bit beyond Sunday; 0 is allowed, for an alarm that
    // rings once.
    return !alarm.station.link.isEmpty() && alarm.minuteOfDay >= 0 && alarm.minuteOfDay < MinutesPerDay
        && alarm.days <= EveryDay && alarm.startVolume >= 0 && alarm.startVolume <= 100 && alarm.volume >= 0
        && alarm.volume <= 100;
}

// Drops the entries that are over, those that ended first going first, until the text fits
// the file; false when it does not fit even so.
bool makeItFit(ScheduleEntries &entries)
{
    while (SerializeSchedule(entries).size() > MaxScheduleBytes) {
        const auto oldest = std::min_element(
            entries.programmes.begin(), entries.programmes.end(), [](const ProgrammeEntry &a, const ProgrammeEntry &b) {
                // Unfinished entries sort after finished ones, so the minimum is the finished
                // entry that ended first. If the minimum is unfinished, no finished entry is left
                // to drop.
                return std::pair(!a.isFinished(), a.windowEnd()) < std::pair(!b.isFinished(), b.windowEnd());
            });
        if (oldest == entries.programmes.end() || !oldest->isFinished())
            return false;
        entries.programmes.erase(oldest);
    }
    return true;
}

} // namespace

Schedule::Schedule(const QString &dataDirectory, QObject *parent)
    : QObject(parent)
    , m_path(DataFilePath(dataDirectory, QLatin1String(ScheduleFileName)))
{
}

void Schedule::load()
{
    m_entries = {};
    m_unreadable = false;
    if (FileExists(m_path)) {
        const std::optional<QByteArray> text = ReadWholeFile(m_path, MaxScheduleBytes);
        if (text) {
            m_entries = ParseSchedule(*text);
        } else {
            qWarning("%s cannot be read or is too large: the schedule is not kept in it.", qPrintable(m_path));
            // m_unreadable makes isWritable false and makes changeByUser refuse, so the file is
            // not written over in this run.
            m_unreadable = true;
        }
    }
    // Programmes and alarms share ids, so the next id is one above the highest of both.
    m_lastId = 0;
    for (const ProgrammeEntry &entry : std::as_const(m_entries.programmes))
        m_lastId = std::max(m_lastId, entry.id);
    for (const Alarm &alarm : std::as_const(m_entries.alarms))
        m_lastId = std::max(m_lastId, alarm.id);
    emit changed();
}

std::optional<ProgrammeEntry> Schedule::programme(quint64 id) const
{
    for (const ProgrammeEntry &entry : m_entries.programmes) {
        if (entry.id == id)
            return entry;
    }
    return std::nullopt;
}

std::optional<Alarm> Schedule::alarm(quint64 id) const
{
    for (const Alarm &alarm : m_entries.alarms) {
        if (alarm.id == id)
            return alarm;
    }
    return std::nullopt;
}

std::optional<quint64> Schedule::pendingFor(ProgrammeEntry::Kind kind, const QString &channelId, qint64 start) const
{
    for (const ProgrammeEntry &entry : m_entries.programmes) {
        if (entry.kind == kind && entry.isPending() && entry.programme.channelId == channelId
            && entry.programme.start == start)
            return entry.id;
    }
    return std::nullopt;
}

std::optional<quint64> Schedule::scheduleRecording(const Station &station, const ScheduledProgramme &programme,
                                                   RecordMargins margins)
{
    ProgrammeEntry entry;
    entry.kind = ProgrammeEntry::Kind::Recording;
    entry.station = station;
    entry.programme = programme;
    entry.margins = margins;
    return scheduleProgramme(entry);
}

std::optional<quint64> Schedule::scheduleReminder(const Station &station, const ScheduledProgramme &programme)
{
    ProgrammeEntry entry;
    entry.kind = ProgrammeEntry::Kind::Reminder;
    entry.station = station;
    entry.programme = programme;
    return scheduleProgramme(entry);
}

std::optional<quint64> Schedule::scheduleProgramme(ProgrammeEntry entry)
{
    // An empty link, or a start not before the end, is refused without a message.
    if (entry.station.link.isEmpty() || entry.programme.start >= entry.programme.end)
        return std::nullopt;
    // Two entries are the same programme when kind, station link, start and channel id agree; the
    // title and end may differ.
    const auto sameProgramme = [&entry](const ProgrammeEntry &other) {
        return other.kind == entry.kind && other.station.link == entry.station.link
            && other.programme.start == entry.programme.start && other.programme.channelId == entry.programme.channelId;
    };
    for (const ProgrammeEntry &other : std::as_const(m_entries.programmes)) {
        // A pending or vanished twin is returned as it is, without a write.
        if (sameProgramme(other) && (other.isPending() || other.state == EntryState::Vanished))
            return other.id;
    }
    std::optional<quint64> id;
    const bool done = changeByUser([&](ScheduleEntries &entries) {
        const auto cancelled = std::find_if(entries.programmes.begin(), entries.programmes.end(),
                                            [&](const ProgrammeEntry &other) {
                                                return sameProgramme(other) && other.state == EntryState::Cancelled;
                                            });
        // A cancelled twin is overwritten in place with the new entry and keeps its id, so it is
        // scheduled again rather than listed twice.
        entry.id = cancelled != entries.programmes.end() ? cancelled->id : m_lastId + 1;
        id = entry.id;
        if (cancelled != entries.programmes.end())
            *cancelled = entry;
        else
            entries.programmes.append(entry);
        return true;
    });
    if (!done)
        return std::nullopt;
    // The id counter moves only after the write succeeded, so a refused change uses up no id.
    m_lastId = std::max(m_lastId, *id);
    return id;
}

std::optional<quint64> Schedule::addAlarm(Alarm alarm)
{
    if (!isValidAlarm(alarm))
        return std::nullopt;
    alarm.id = m_lastId + 1;
    alarm.handledUpTo = 0;
    if (!changeByUser([&alarm](ScheduleEntries &entries) {
            entries.alarms.append(alarm);
            return true;
        }))
        return std::nullopt;
    m_lastId = alarm.id;
    return alarm.id;
}

bool Schedule::replaceAlarm(Alarm alarm)
{
    // Rings before the change are not the changed alarm's: it starts counting from now.
    alarm.handledUpTo = 0;
    return isValidAlarm(alarm) && changeByUser([&alarm](ScheduleEntries &entries) {
               for (Alarm &kept : entries.alarms) {
                   if (kept.id == alarm.id) {
                       kept = alarm;
                       return true;
                   }
               }
               // An unknown id changes nothing and returns false without a refusal message.
               return false;
           });
}

bool Schedule::cancel(quint64 id)
{
    return changeByUser([id](ScheduleEntries &entries) {
        for (ProgrammeEntry &entry : entries.programmes) {
            // Scheduled, recording and vanished entries can be cancelled; a finished or already
            // cancelled one returns false.
            if (entry.id == id && !entry.isFinished()) {
                entry.state = EntryState::Cancelled;
                return true;
            }
        }
        return false;
    });
}

bool Schedule::remove(quint64 id)
{
    return changeByUser([id](ScheduleEntries &entries) {
        // Programmes are searched first, and alarms only when no programme had that id.
        return entries.programmes.removeIf([id](const ProgrammeEntry &entry) { return entry.id == id; }) > 0
            || entries.alarms.removeIf([id](const Alarm &alarm) { return alarm.id == id; }) > 0;
    });
}

bool Schedule::changeByUser(const std::function<bool(ScheduleEntries &)> &edit)
{
    // Both refusals are checked before the edit runs, so a refused change never touches the
    // entries.
    if (!m_writable) {
        emit changeRefused(tr("Another player uses this folder: the schedule was not changed."));
        return false;
    }
    if (m_unreadable) {
        emit changeRefused(tr("%1 could not be read: the schedule was not changed.").arg(m_path));
        return false;
    }
    // The edit works on a copy: when it changes nothing or the write fails, m_entries stays as it
    // was.
    ScheduleEntries changedEntries = m_entries;
    if (!edit(changedEntries))
        return false;
    if (!write(changedEntries)) {
        emit changeRefused(tr("Unable to write the schedule to %1: it was not changed.").arg(m_path));
        return false;
    }
    // Whatever write trimmed to fit is also gone from the schedule that is kept.
    m_entries = std::move(changedEntries);
    emit changed();
    return true;
}

void Schedule::update(const std::function<bool(ScheduleEntries &)> &edit)
{
    // The edit runs on the live entries, so its change stands even when the file is not writable
    // or the write fails.
    if (!edit(m_entries))
        return;
    if (isWritable())
        write(m_entries);
    emit changed();
}

bool Schedule::write(ScheduleEntries &entries)
{
    // Trimming first keeps every written file within the size that load accepts.
    return makeItFit(entries) && WriteFileAtomically(m_path, SerializeSchedule(entries));
}
