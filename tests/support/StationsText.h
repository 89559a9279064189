#pragma once

#include "PlaylistStation.h"

#include <QByteArray>
#include <QList>

using Stations = QList<PlaylistStation>;

// Stations as one line of text, so that a failed comparison shows what was read.
inline QByteArray stationsText(const Stations &stations)
{
    QByteArray text;
    for (const PlaylistStation &station : stations)
        text += "[" + station.name + "|" + station.link + "]";
    return text;
}
