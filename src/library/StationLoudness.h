#pragma once

#include "GainsFile.h"

class FavouritesStore;

// Where each station's learned loudness gain is kept: a favourite's with the favourite, in
// the store; every other station's in a file of the last 2,000 played; and the gains of clips
// (files of a known size) in a file of their own, apart from live stations.
class StationLoudness
{
public:
    static constexpr qsizetype RecentStations = 2000;

    // Without the favourites, every station counts as another. A player that does not hold its
    // data directory reads but writes nothing.
    StationLoudness(const QString &dataDirectory, FavouritesStore *favourites, bool writable);

    std::optional<StationGain> find(const QByteArray &link);
    void keep(const QByteArray &link, const StationGain &gain, bool clip);

private:
    FavouritesStore *m_favourites;
    GainsFile m_others;
    GainsFile m_clips;
};
