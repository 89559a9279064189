#include "OpenedList.h"

#include "LinkCodec.h"
#include "OutsideLink.h"
#include "StationName.h"

bool OpenedList::open(const QList<PlaylistStation> &entries)
{
    QList<Station> kept;
    LineList names;
    LineList links;
    for (const PlaylistStation &entry : entries) {
        const OutsideLink checked = CheckOutsideLink(entry.link);
        if (checked.kind == OutsideLink::Kind::Refused)
            continue;
        Station station = entry;
        station.link = checked.link;
        // An untitled entry goes by its link until its stream names it, as a link opened alone does.
        station.name = entry.name == entry.link ? checked.link : CleanStationName(entry.name, checked.link);
        const QByteArray stored = EncodeLinkForStorage(station.link);
        if (!LineList::fitsOneLine(station.name) || !LineList::fitsOneLine(stored))
            continue;
        names.append(station.name);
        links.append(stored);
        kept.append(std::move(station));
    }
    if (kept.size() < 2)
        return false;
    m_entries = std::move(kept);
    // The links go first: the view asks for names once they are reset, and each has its link then.
    m_stations.setLinks(std::move(links));
    m_stations.setNames(std::move(names));
    return true;
}

Station OpenedList::stationAt(qsizetype row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries.at(row) : Station();
}
