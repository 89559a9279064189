#pragma once

#include "ScheduleEntries.h"

#include <optional>

// When an alarm rings: at its time of day in the local time zone (as the clock on the wall
// shows it, summer time included), on its days. The times are seconds since 1970 UTC.

// The first ring after the time given.
qint64 NextAlarmRing(const Alarm &alarm, qint64 after);
// The last ring after `from` up to `to` (included); nothing when there was none.
std::optional<qint64> LastAlarmRing(const Alarm &alarm, qint64 from, qint64 to);
