#pragma once

#include "PlaylistStation.h"
#include "Station.h"
#include "StationList.h"

#include <QList>

// The entries of the playlist last opened from outside in this run, when it had more than one:
// a list to move through beside the catalogue's, each entry with every fact the playlist gave
// it. Nothing of it is written anywhere; the next start has none.
class OpenedList
{
public:
    // The entries whose links the player takes, as they play (an icy:// entry under its
    // http:// link), named by the playlist or else by their links. Two or more replace the
    // list and true is returned; fewer leave it as it was: one link plays as any link does.
    bool open(const QList<PlaylistStation> &entries);

    StationList &stations() { return m_stations; }
    const StationList &stations() const { return m_stations; }
    // The entry at a row with what the playlist said of it; nothing past the end.
    Station stationAt(qsizetype row) const;
    const QList<Station> &entries() const { return m_entries; }

private:
    StationList m_stations;
    QList<Station> m_entries;
};
