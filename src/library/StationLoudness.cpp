/*
 * Sends each link's loudness gain to one of three places: the favourites store, a file of recently
 * played other stations, or a file of clips. A lookup tries those places in that same order and
 * returns the first gain found.
 */
#include "StationLoudness.h"

#include "DataDirectory.h"
#include "FavouritesStore.h"

StationLoudness::StationLoudness(const QString &dataDirectory, FavouritesStore *favourites, bool writable)
    : m_favourites(favourites)
    , m_others(DataFilePath(dataDirectory, QStringLiteral("stationgains.dat")), RecentStations, writable)
    , m_clips(DataFilePath(dataDirectory, QStringLiteral("clipgains.dat")), RecentStations, writable)
{
}

std::optional<StationGain> StationLoudness::find(const QByteArray &link)
{
    if (m_favourites) {
        if (const std::optional<StationGain> gain = m_favourites->gainFor(link))
            return gain;
    }
    if (const std::optional<StationGain> gain = m_others.find(link))
        return gain;
    return m_clips.find(link);
}

void StationLoudness::keep(const QByteArray &link, const StationGain &gain, bool clip)
{
    if (clip)
        m_clips.keep(link, gain);
    else if (!m_favourites || !m_favourites->keepGain(link, gain))
        m_others.keep(link, gain);
}
