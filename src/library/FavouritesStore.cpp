#include "FavouritesStore.h"

#include "CatalogueFiles.h"
#include "DisplayText.h"
#include "FavouriteRequests.h"
#include "FavouriteStations.h"
#include "LinkCodec.h"
#include "OutsideLink.h"
#include "PlaylistFile.h"
#include "WholeFile.h"

#include <QFileInfo>
#include <QUrl>

FavouritesStore::FavouritesStore(const QString &dataDirectory, QObject *parent)
    : QObject(parent)
    , m_dataDirectory(dataDirectory)
{
}

void FavouritesStore::load()
{
    ReadFavouriteFiles(m_dataDirectory, m_stations);
    m_requests = RequestsOfFavourites(m_stations, ReadFavouriteRequests(m_dataDirectory));
}

bool FavouritesStore::add(const Station &favourite)
{
    if (!change([&] {
            if (!m_stations.append(favourite.name, EncodeLinkForStorage(favourite.link)))
                return false;
            if (!favourite.request.isEmpty())
                m_requests.insert(favourite.link, favourite.request);
            return true;
        }))
        return false;
    emit statusChanged(QStringLiteral("  Status: Station has been added to favourites."));
    return true;
}

bool FavouritesStore::edit(int row, const QByteArray &name, const QByteArray &link)
{
    if (row < 0 || row >= m_stations.count())
        return false;
    if (!change([&] { return m_stations.replaceAt(row, name, EncodeLinkForStorage(link)); }))
        return false;
    emit statusChanged(QStringLiteral("  Status: ") + DisplayText(name) + QStringLiteral(" changed."));
    return true;
}

bool FavouritesStore::remove(int row)
{
    if (row < 0 || row >= m_stations.count())
        return false;
    return change([&] {
        m_stations.removeAt(row);
        return true;
    });
}

bool FavouritesStore::importPlaylistFile(const QString &path)
{
    const PlaylistReading reading = ReadPlaylistFile(path);
    if (!reading.refusal.isEmpty()) {
        emit statusChanged(QStringLiteral("  Status: ") + reading.refusal);
        return false;
    }
    return importStations(reading.stations, reading.entriesNotRead);
}

bool FavouritesStore::importDropped(const QByteArrayList &links)
{
    QList<PlaylistStation> stations;
    int notRead = 0;
    for (const QByteArray &dropped : links) {
        const OutsideLink checked = CheckOutsideLink(dropped);
        if (checked.kind == OutsideLink::Kind::Playlist && checked.isLocal()) {
            const PlaylistReading reading = ReadPlaylistFile(QUrl::fromEncoded(checked.link).toLocalFile());
            stations += reading.stations;
            notRead += reading.entriesNotRead + (reading.refusal.isEmpty() ? 0 : 1);
        } else if (checked.kind == OutsideLink::Kind::Refused) {
            ++notRead;
        } else {
            stations.append({DefaultStationName(checked.link), checked.link});
        }
    }
    return importStations(stations, notRead);
}

bool FavouritesStore::importStations(const QList<PlaylistStation> &stations, int notRead)
{
    ImportCount count;
    if (!change([&] {
            count = AppendNewFavourites(m_stations, stations);
            return true;
        }))
        return false;
    count.notRead += notRead;
    emit statusChanged(ImportStatusText(count));
    return true;
}

bool FavouritesStore::exportTo(const QString &path)
{
    const PlaylistFileFormat format =
        PlaylistFormatOfName(path) == PlaylistFileFormat::Pls ? PlaylistFileFormat::Pls : PlaylistFileFormat::M3u;
    if (!WriteFileAtomically(path, FavouritesPlaylistText(m_stations, format))) {
        emit statusChanged(QStringLiteral("  Status: Unable to write %1").arg(path));
        return false;
    }
    emit statusChanged(QStringLiteral("  Status: Favourites exported to %1").arg(QFileInfo(path).fileName()));
    return true;
}

bool FavouritesStore::save()
{
    if (!m_writable) {
        emit statusChanged(QStringLiteral("  Status: Another player uses this folder: the favourites were not changed."));
        return false;
    }
    // A request outlives no favourite.
    const StreamRequests kept = RequestsOfFavourites(m_stations, m_requests);
    if (!WriteFavouriteFiles(m_dataDirectory, m_stations, kept)) {
        emit writeFailed(QStringLiteral("Unable to write the favourites!"));
        emit statusChanged(QStringLiteral("  Status: The favourites were not changed."));
        return false;
    }
    m_requests = kept;
    return true;
}

// The one way every change takes: what it changed is put back whole when the list refused
// it or the files could not be written.
bool FavouritesStore::change(const std::function<bool()> &edit)
{
    const LineList names = m_stations.names();
    const LineList links = m_stations.links();
    const StreamRequests requests = m_requests;
    if (!edit())
        emit statusChanged(QStringLiteral("  Status: A line break in the name or link: the favourites were not changed."));
    else if (save())
        return true;
    m_stations.setLinks(links);
    m_stations.setNames(names);
    m_requests = requests;
    return false;
}
