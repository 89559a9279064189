/*
 * Turns playlist entries into favourites and favourites into playlist text, and builds the import
 * status line and default station names. Each imported link is first checked with
 * CheckOutsideLink, which decides whether the entry is kept and under which link.
 */
#include "FavouriteStations.h"

#include "DisplayText.h"
#include "M3uPlaylist.h"
#include "OutsideLink.h"
#include "PlsPlaylist.h"
#include "StationName.h"
#include "XspfPlaylist.h"
#include "StatusLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

EntriesToImport StationsToImport(const QList<PlaylistStation> &entries)
{
    EntriesToImport imported;
    for (const PlaylistStation &entry : entries) {
        const OutsideLink checked = CheckOutsideLink(entry.link);
        if (checked.kind == OutsideLink::Kind::Refused) {
            ++imported.notRead;
            continue;
        }
        Station station = entry;
        station.link = checked.link;
        // An entry whose name is just its link is treated as having none, so it gets a name made
        // from the checked link.
        station.name = entry.name == entry.link ? DefaultStationName(checked.link)
                                                : CleanStationName(entry.name, checked.link);
        imported.stations.append(std::move(station));
    }
    return imported;
}

QString ImportStatusText(const ImportCount &count)
{
    return StatusLine(QCoreApplication::translate("FavouriteStations", "%1 stations added, %2 already in your favorites, %3 entries not read")
                          .arg(count.added)
                          .arg(count.alreadyThere)
                          .arg(count.notRead));
}

QByteArray FavouritesPlaylistText(const QList<Station> &favourites, PlaylistFileFormat format)
{
    QList<PlaylistStation> stations;
    for (const Station &favourite : favourites) {
        if (favourite.link.isEmpty())
            continue;
        stations.append(favourite);
        // Names are converted to display text and UTF-8 here, so the playlist writers receive them
        // already converted.
        stations.last().name = DisplayText(favourite.name).toUtf8();
    }
    switch (format) {
    case PlaylistFileFormat::Pls:
        return PlsText(stations);
    case PlaylistFileFormat::Xspf:
        return XspfText(stations);
    // Any format other than PLS and XSPF is written as M3U.
    default:
        return M3uText(stations);
    }
}

QByteArray DefaultStationName(const QByteArray &link)
{
    const QUrl url = QUrl::fromEncoded(link, QUrl::TolerantMode);
    // Only a local file gives a name here; for any other link, an empty name reaches
    // CleanStationName together with the link.
    const QByteArray fileName = url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName().toUtf8() : QByteArray();
    return CleanStationName(fileName, link);
}
