#pragma once

#include "ScheduleEntries.h"

#include <QByteArray>

inline constexpr char ScheduleFileName[] = "schedule.dat";
// The file is read only up to this size and never written larger, so that whatever the player
// writes it reads back.
inline constexpr qint64 MaxScheduleBytes = 1024 * 1024;

// The schedule as its file holds it: a line per entry, its kind ("recording", "reminder" or
// "alarm"), then its fields as "key=value", a tab before each, each value percent-encoded.
// Fields at their defaults are left out. In reading, fields not known are passed over, so
// that a file a later version wrote still reads; a line missing what its entry cannot do
// without, holding a value out of range, or repeating the id of a line read before, is
// skipped and the rest are read.
QByteArray SerializeSchedule(const ScheduleEntries &entries);
ScheduleEntries ParseSchedule(const QByteArray &text);
