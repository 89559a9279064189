#pragma once

#include "CatchupFacts.h"
#include "GuideData.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QSet>
#include <QString>

// A station of the user's with a guide, as the guide window shows it: its programmes already
// moved by its "tvg-shift".
struct GuideRow {
    QString name;
    QByteArray stationName;
    QByteArray link;
    QList<GuideProgramme> programmes;
    bool playing = false;
    // The channel's archive: its past programmes can be played again.
    CatchupFacts catchup{};
};
Q_DECLARE_METATYPE(GuideRow)
Q_DECLARE_METATYPE(GuideProgramme)

// Programmes the schedule holds, by their station's link and their start as the row shows it.
using ProgrammeKeys = QSet<QPair<QByteArray, qint64>>;

// What the guide marks: the programmes to be recorded and those to be reminded of.
struct GuideMarks {
    ProgrammeKeys recordings;
    ProgrammeKeys reminders;
};
