/*
 * Reads the before and after margins, in minutes, from the settings.
 */
#include "RecordMarginSettings.h"

#include "PlayerSettings.h"

RecordMargins ReadRecordMargins(const PlayerSettings &settings)
{
    return {settings.integer(RecordBeforeMinutes), settings.integer(RecordAfterMinutes)};
}
