#pragma once

#include "ScheduleEntries.h"
#include "SettingKeys.h"

class PlayerSettings;

// The margins of the recordings scheduled from now on, as the settings give them. A
// recording keeps the margins it was scheduled with.
inline constexpr RecordMargins DefaultRecordMargins{Settings[RecordBeforeMinutes].defaultValue,
                                                    Settings[RecordAfterMinutes].defaultValue};
// Beyond this a margin is surely a typing slip: it is held to it.
inline constexpr int MaxRecordMarginMinutes = Settings[RecordAfterMinutes].maximum;

RecordMargins ReadRecordMargins(const PlayerSettings &settings);
