#pragma once

#include "ScheduleEntries.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The one owner of the schedule and its file in the data directory (ScheduleText.h). Every
// change is written at once, atomically. The user's changes are all or nothing: one that
// cannot be written is refused and the schedule stays as it was, so what is listed is what
// the file holds. What the scheduler and the guide change (a state, a moved programme) stands
// also when it cannot be written, and is written with the next change.
//
// Only the player holding the data directory writes (DataDirectoryLock): another one reads
// and refuses every change. A file that cannot be read, or is larger than any this program
// writes, is left as it is: nothing is written over it in this run.
class Schedule : public QObject
{
    Q_OBJECT

public:
    explicit Schedule(const QString &dataDirectory, QObject *parent = nullptr);

    void setWritable(bool writable) { m_writable = writable; }
    // Whether changes reach the file: this player holds the folder and the file was read.
    bool isWritable() const { return m_writable && !m_unreadable; }

    // Reads the file; a missing file is an empty schedule, a damaged one keeps the entries
    // that read.
    void load();

    const ScheduleEntries &entries() const { return m_entries; }
    std::optional<ProgrammeEntry> programme(quint64 id) const;
    std::optional<Alarm> alarm(quint64 id) const;
    // The entry of that kind that waits for, or records, a channel's programme starting then
    // (what the guide marks).
    std::optional<quint64> pendingFor(ProgrammeEntry::Kind kind, const QString &channelId, qint64 start) const;

    // The id of the entry; an entry already there for the programme is not made twice, and a
    // cancelled one is scheduled again. Nothing for a programme without a station's link or
    // without a length, and when refused.
    std::optional<quint64> scheduleRecording(const Station &station, const ScheduledProgramme &programme,
                                             RecordMargins margins);
    std::optional<quint64> scheduleReminder(const Station &station, const ScheduledProgramme &programme);
    // The alarm with an id of its own; nothing for one without a station's link or with a time
    // or volume out of range, and when refused.
    std::optional<quint64> addAlarm(Alarm alarm);
    // An alarm changed by the user (the one of its id): it rings from now on as it says.
    bool replaceAlarm(Alarm alarm);
    // A recording or reminder that has not ended is called off; it stays listed as cancelled.
    bool cancel(quint64 id);
    // Any entry goes from the list.
    bool remove(quint64 id);

    // The scheduler's and the guide's changes: edit changes the entries and says whether it
    // changed anything.
    void update(const std::function<bool(ScheduleEntries &)> &edit);

signals:
    void changed();
    // A change of the user's was refused, and why.
    void changeRefused(const QString &message);

private:
    std::optional<quint64> scheduleProgramme(ProgrammeEntry entry);
    bool changeByUser(const std::function<bool(ScheduleEntries &)> &edit);
    bool write(ScheduleEntries &entries);

    const QString m_path;
    bool m_writable = true;
    bool m_unreadable = false;
    ScheduleEntries m_entries;
    quint64 m_lastId = 0;
};
