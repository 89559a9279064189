#pragma once

#include "GuideData.h"

#include <QByteArray>

#include <optional>

// The compact form of what a reading kept, saved beside the cached guides so that the next
// start shows the guide without reading any XML. Versioned; an unknown version or damaged
// bytes give nothing, and the guides are then read again.
QByteArray GuideSavedBytes(const GuideBook &book);
std::optional<GuideBook> GuideFromSavedBytes(const QByteArray &bytes);

// What a saved form may weigh when it is read back: 200,000 programmes with their texts.
inline constexpr qint64 MaxGuideSavedBytes = 512 * 1024 * 1024;
