#include "FavouriteStations.h"

#include "DisplayText.h"
#include "LinkCodec.h"
#include "M3uPlaylist.h"
#include "OutsideLink.h"
#include "PlsPlaylist.h"
#include "XspfPlaylist.h"
#include "StationList.h"
#include "StationName.h"

#include <QFileInfo>
#include <QSet>
#include <QUrl>

ImportCount AppendNewFavourites(StationList &favourites, StreamRequests &requests, FavouriteLogos &logos,
                                const QList<PlaylistStation> &stations)
{
    QSet<QByteArray> links;
    for (qsizetype row = 0; row < favourites.count(); ++row)
        links.insert(DecodeStoredLink(favourites.link(row).value_or(QByteArray())));
    ImportCount count;
    for (const PlaylistStation &station : stations) {
        const OutsideLink checked = CheckOutsideLink(station.link);
        if (checked.kind == OutsideLink::Kind::Refused) {
            ++count.notRead;
            continue;
        }
        if (links.contains(checked.link)) {
            ++count.alreadyThere;
        } else if (favourites.append(station.name == station.link ? DefaultStationName(checked.link)
                                                                  : CleanStationName(station.name, checked.link),
                                     EncodeLinkForStorage(checked.link))) {
            links.insert(checked.link);
            if (!station.request.isEmpty())
                requests.insert(checked.link, station.request);
            ++count.added;
        } else {
            ++count.notRead;
            continue;
        }
        // Under the link as kept: an icy:// entry is a favourite of its http:// link.
        if (!station.logo.isEmpty() && !logos.contains(checked.link))
            logos.insert(checked.link, station.logo);
    }
    return count;
}

QString ImportStatusText(const ImportCount &count)
{
    return QStringLiteral("  Status: %1 stations added, %2 already in your favorites, %3 entries not read")
        .arg(count.added)
        .arg(count.alreadyThere)
        .arg(count.notRead);
}

QByteArray FavouritesPlaylistText(const StationList &favourites, const StreamRequests &requests,
                                  PlaylistFileFormat format, const FavouriteLogos &logos)
{
    QList<PlaylistStation> stations;
    for (qsizetype row = 0; row < favourites.count(); ++row) {
        const QByteArray link = DecodeStoredLink(favourites.link(row).value_or(QByteArray()));
        if (link.isEmpty())
            continue;
        stations.append({DisplayText(favourites.name(row)).toUtf8(), link, requests.value(link)});
        stations.last().logo = logos.value(link);
    }
    switch (format) {
    case PlaylistFileFormat::Pls:
        return PlsText(stations);
    case PlaylistFileFormat::Xspf:
        return XspfText(stations);
    default:
        return M3uText(stations);
    }
}

QByteArray DefaultStationName(const QByteArray &link)
{
    const QUrl url = QUrl::fromEncoded(link, QUrl::TolerantMode);
    const QByteArray fileName = url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName().toUtf8() : QByteArray();
    return CleanStationName(fileName, link);
}
