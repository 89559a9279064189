// The schedule is read at start from the data directory, where anything may have been left:
// any bytes must read as entries the scheduler can act on (ids of their own, a link, a
// programme with a length, values in range), and what is read must write back and read again
// as the same entries.
#include "FuzzCheck.h"
#include "RecordMarginSettings.h"
#include "ScheduleText.h"

#include <QSet>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const ScheduleEntries entries = ParseSchedule(input);
    QSet<quint64> ids;
    for (const ProgrammeEntry &entry : entries.programmes) {
        FUZZ_CHECK(entry.id != 0 && !ids.contains(entry.id));
        ids.insert(entry.id);
        FUZZ_CHECK(!entry.station.link.isEmpty());
        FUZZ_CHECK(entry.programme.start >= 0 && entry.programme.start < entry.programme.end);
        FUZZ_CHECK(entry.margins.beforeMinutes >= 0 && entry.margins.beforeMinutes <= MaxRecordMarginMinutes);
        FUZZ_CHECK(entry.margins.afterMinutes >= 0 && entry.margins.afterMinutes <= MaxRecordMarginMinutes);
        if (entry.kind == ProgrammeEntry::Kind::Reminder)
            FUZZ_CHECK(entry.state != EntryState::Recording && entry.state != EntryState::Incomplete);
    }
    for (const Alarm &alarm : entries.alarms) {
        FUZZ_CHECK(alarm.id != 0 && !ids.contains(alarm.id));
        ids.insert(alarm.id);
        FUZZ_CHECK(!alarm.station.link.isEmpty());
        FUZZ_CHECK(alarm.minuteOfDay >= 0 && alarm.minuteOfDay < MinutesPerDay && alarm.days <= EveryDay);
        FUZZ_CHECK(alarm.startVolume >= 0 && alarm.startVolume <= 100 && alarm.volume >= 0 && alarm.volume <= 100);
    }
    FUZZ_CHECK(ParseSchedule(SerializeSchedule(entries)) == entries);
    return 0;
}
