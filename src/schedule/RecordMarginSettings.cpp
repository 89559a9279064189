#include "RecordMarginSettings.h"

#include "ProfileFile.h"

#include <algorithm>

namespace {

// The settings file's one section, as the player window reads and writes it.
constexpr char SettingsSection[] = "OPCJE";

int readMargin(const ProfileFile &settings, const char *key, int defaultMinutes)
{
    return std::clamp(settings.readInteger(SettingsSection, key, defaultMinutes), 0, MaxRecordMarginMinutes);
}

} // namespace

RecordMargins ReadRecordMargins(const ProfileFile &settings)
{
    return {readMargin(settings, RecordBeforeMinutesKey, DefaultRecordMargins.beforeMinutes),
            readMargin(settings, RecordAfterMinutesKey, DefaultRecordMargins.afterMinutes)};
}
