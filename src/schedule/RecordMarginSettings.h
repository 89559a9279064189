#pragma once

#include "ScheduleEntries.h"

class ProfileFile;

// The margins of the recordings scheduled from now on, in the settings file's one section.
// A recording keeps the margins it was scheduled with.
inline constexpr char RecordBeforeMinutesKey[] = "RecordBeforeMinutes";
inline constexpr char RecordAfterMinutesKey[] = "RecordAfterMinutes";
inline constexpr RecordMargins DefaultRecordMargins{2, 5};
// Beyond this a margin is surely a typing slip: it is held to it.
inline constexpr int MaxRecordMarginMinutes = 180;

// A missing key or one that is not a number gives its default; a negative margin is none.
RecordMargins ReadRecordMargins(const ProfileFile &settings);
