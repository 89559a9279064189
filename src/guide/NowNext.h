#pragma once

#include "GuideData.h"

#include <QString>
#include <QTimeZone>

// What a channel shows at a moment, its times moved by the station's "tvg-shift".
struct NowNext {
    std::optional<GuideProgramme> now;
    std::optional<GuideProgramme> next;
};

NowNext ProgrammesAt(const GuideChannel &channel, qint64 utc, double shiftHours);

// A channel's programmes with their times moved by "tvg-shift".
QList<GuideProgramme> ShiftedProgrammes(const GuideChannel &channel, double shiftHours);

// The moment after utc at which what the channel shows changes (the programme on ends or
// the next one starts); nothing when the guide has no more.
std::optional<qint64> NextChangeAfter(const GuideChannel &channel, qint64 utc, double shiftHours);

// "Now: TITLE (HH:MM-HH:MM) / Next: TITLE (HH:MM)" in the given zone; either half alone when
// the other is not known, empty when neither is.
QString NowNextText(const NowNext &programmes, const QTimeZone &zone);
