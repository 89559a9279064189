#pragma once

#include "GuideData.h"

#include <QByteArray>

#include <optional>

// The compact form of what a reading kept, saved beside the cached guides so that the next
// start shows the guide without reading any XML. Versioned; an unknown version, damaged bytes
// or anything beyond the reading's bounds give nothing, and the guides are then read again.
// A form is written only as it is read back: what a book holds beyond the bounds is left out.
QByteArray GuideSavedBytes(const GuideBook &book);
std::optional<GuideBook> GuideFromSavedBytes(const QByteArray &bytes);

// What each part weighs in the saved form; a reading counts the same, so what it keeps is
// saved whole.
qint64 SavedTextBytes(const QString &text);
qint64 SavedProgrammeBytes(const GuideProgramme &programme);
qint64 SavedChannelBytes(const GuideChannel &channel);  // its id and names, not its programmes
qint64 SavedGuideBytes(const GuideBook &book);

inline constexpr qint64 SavedGuideHeaderBytes = 10;
// What a saved form may weigh when it is read back: all that a reading may keep.
inline constexpr qint64 MaxGuideSavedBytes = SavedGuideHeaderBytes + MaxGuideKeptBytes;
