#pragma once

#include "Station.h"

#include <QList>
#include <QString>

// What the player is asked to do at a time of its own: record a programme, remind of one,
// play a station as an alarm. Times are seconds since 1970-01-01 UTC unless said otherwise.

// A programme as the guide names it; it runs from its start up to, not including, its end.
struct ScheduledProgramme {
    QString channelId;  // the guide's channel, by which a refreshed guide is followed
    QString title;
    qint64 start = 0;
    qint64 end = 0;

    bool operator==(const ScheduledProgramme &) const = default;
};

// How much earlier a recording begins and how much longer it runs than its programme:
// channels seldom keep to their announced times.
struct RecordMargins {
    int beforeMinutes = 0;
    int afterMinutes = 0;

    bool operator==(const RecordMargins &) const = default;
};

enum class EntryState {
    Scheduled,   // waits for its time
    Recording,   // its recording runs
    Done,        // recorded whole, or reminded
    Incomplete,  // recorded, but a part of its time went unrecorded
    Missed,      // its time passed while the player did not run or the computer slept
    Cancelled,   // the user called it off
    Vanished,    // a refreshed guide no longer has the programme; it comes back if a later one does
};

// A recording or a reminder of one programme of one station.
struct ProgrammeEntry {
    enum class Kind { Recording, Reminder };

    quint64 id = 0;
    Kind kind = Kind::Recording;
    Station station;
    ScheduledProgramme programme;
    RecordMargins margins;  // a recording's; a reminder has none
    EntryState state = EntryState::Scheduled;
    QString file;            // the recording's file, once it has one
    qint64 vanishedAt = 0;   // when the guide lost the programme; 0 while it has it
    bool interrupted = false;  // a part of the recording's time went unrecorded

    // The time the entry covers: a recording's programme with its margins, a reminder's
    // programme as it is.
    qint64 windowStart() const;
    qint64 windowEnd() const;
    // Scheduled or recording: the entry still has something to do.
    bool isPending() const { return state == EntryState::Scheduled || state == EntryState::Recording; }
    // Nothing more will happen to it (a vanished entry may still come back).
    bool isFinished() const { return !isPending() && state != EntryState::Vanished; }

    bool operator==(const ProgrammeEntry &) const = default;
};

// A station that starts playing at a time of day, on some days of the week.
struct Alarm {
    quint64 id = 0;
    Station station;
    int minuteOfDay = 0;  // local time, 0 to 1439
    // Bit 0 is Monday, bit 6 Sunday; none rings once, at the next such time, and is then off.
    quint8 days = 0;
    bool enabled = true;
    // The sound rises from the first to the second over the first seconds (RisingVolume.h).
    int startVolume = 5;
    int volume = 50;
    // Every ring up to this time is over (played, or told as missed); 0 for an alarm that no
    // scheduler has looked at since it was set.
    qint64 handledUpTo = 0;

    bool ringsOn(int dayOfWeek) const { return days == 0 || (days & (1u << (dayOfWeek - 1))) != 0; }

    bool operator==(const Alarm &) const = default;
};

inline constexpr int MinutesPerDay = 24 * 60;
inline constexpr quint8 EveryDay = 0x7f;

// Everything scheduled, in the order it was scheduled.
struct ScheduleEntries {
    QList<ProgrammeEntry> programmes;
    QList<Alarm> alarms;

    bool operator==(const ScheduleEntries &) const = default;
};
