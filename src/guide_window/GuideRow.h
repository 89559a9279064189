#pragma once

#include "GuideData.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A station of the user's with a guide, as the guide window shows it: its programmes already
// moved by its "tvg-shift".
struct GuideRow {
    QString name;
    QByteArray stationName;
    QByteArray link;
    QList<GuideProgramme> programmes;
    bool playing = false;
};
