/*
 * Stretches a programme's times by its margins, converted from minutes to seconds.
 */
#include "ScheduleEntries.h"

qint64 ProgrammeEntry::windowStart() const
{
    return programme.start - qint64(margins.beforeMinutes) * 60;
}

qint64 ProgrammeEntry::windowEnd() const
{
    return programme.end + qint64(margins.afterMinutes) * 60;
}
