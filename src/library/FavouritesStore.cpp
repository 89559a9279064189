#include "FavouritesStore.h"

#include "CatalogueFiles.h"
#include "DisplayText.h"
#include "FavouriteRequests.h"
#include "FavouriteStations.h"
#include "FavouriteGains.h"
#include "LinkCodec.h"
#include "OutsideLink.h"
#include "PlaylistFile.h"
#include "WholeFile.h"

#include <QFileInfo>

#include <algorithm>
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
    m_gains = GainsOfFavourites(m_stations, ReadFavouriteGains(m_dataDirectory));
    m_logos = LogosOfFavourites(m_stations, ReadFavouriteLogos(m_dataDirectory));
}

std::optional<StationGain> FavouritesStore::gainFor(const QByteArray &link) const
{
    const auto gain = m_gains.constFind(link);
    return gain == m_gains.cend() ? std::nullopt : std::optional<StationGain>(*gain);
}

bool FavouritesStore::keepGain(const QByteArray &link, const StationGain &gain)
{
    if (rowOfLink(link) < 0)
        return false;
    if (gainFor(link) == gain)
        return true;
    m_gains.insert(link, gain);
    if (m_writable)
        writeFiles();
    return true;
}

bool FavouritesStore::add(const Station &favourite)
{
    if (!insert(int(m_stations.count()), favourite))
        return false;
    emit statusChanged(QStringLiteral("  Status: Station has been added to favourites."));
    return true;
}

bool FavouritesStore::insert(int row, const Station &favourite)
{
    if (row < 0 || row > m_stations.count())
        return false;
    if (!favourite.link.isEmpty() && rowOfLink(favourite.link) >= 0) {
        emit statusChanged(QStringLiteral("  Status: ") + DisplayText(favourite.name)
                           + QStringLiteral(" is already in your favorites."));
        return false;
    }
    return change([&] {
        // At the end the view keeps its selection; elsewhere the rows are laid out anew.
        const bool placed =
            row == m_stations.count()
                ? m_stations.append(favourite.name, EncodeLinkForStorage(favourite.link))
                : rearrange([&](LineList &names, LineList &links) {
                      return names.insert(row, favourite.name)
                          && links.insert(row, EncodeLinkForStorage(favourite.link));
                  });
        if (placed && !favourite.request.isEmpty())
            m_requests.insert(favourite.link, favourite.request);
        if (placed && !favourite.logo.isEmpty())
            m_logos.insert(favourite.link, favourite.logo);
        return placed;
    });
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
    const Station removed = stationAt(row);
    if (!change([&] {
            m_stations.removeAt(row);
            return true;
        }))
        return false;
    m_removed = RemovedFavourite{row, removed};
    return true;
}

std::optional<int> FavouritesStore::undoRemove()
{
    if (!m_removed)
        return std::nullopt;
    const RemovedFavourite removed = *m_removed;
    // Added again since, it stays where it is now, and there is nothing left to undo.
    if (!removed.station.link.isEmpty() && rowOfLink(removed.station.link) >= 0)
        m_removed.reset();
    const int row = std::min(removed.row, int(m_stations.count()));
    if (!insert(row, removed.station))
        return std::nullopt;
    m_removed.reset();
    emit statusChanged(QStringLiteral("  Status: ") + DisplayText(removed.station.name)
                       + QStringLiteral(" is back in your favorites."));
    return row;
}

bool FavouritesStore::move(int from, int to)
{
    const int count = int(m_stations.count());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return false;
    return change([&] {
        return rearrange([&](LineList &names, LineList &links) {
            const QByteArray name = names.at(from);
            const QByteArray link = links.at(from);
            names.removeAt(from);
            links.removeAt(from);
            return names.insert(to, name) && links.insert(to, link);
        });
    });
}

bool FavouritesStore::rearrange(const std::function<bool(LineList &names, LineList &links)> &edit)
{
    LineList names = m_stations.names();
    LineList links = m_stations.links();
    // Links that fell short of the names are filled first, so that each stays beside its name.
    while (links.size() < names.size())
        links.append({});
    if (!edit(names, links))
        return false;
    m_stations.setLinks(std::move(links));
    m_stations.setNames(std::move(names));
    return true;
}

int FavouritesStore::rowOfLink(const QByteArray &link) const
{
    for (int row = 0; row < m_stations.count(); ++row) {
        if (DecodeStoredLink(m_stations.link(row).value_or(QByteArray())) == link)
            return row;
    }
    return -1;
}

Station FavouritesStore::stationAt(int row) const
{
    const QByteArray link = DecodeStoredLink(m_stations.link(row).value_or(QByteArray()));
    return {m_stations.name(row), link, requestFor(link), logoFor(link)};
}

bool FavouritesStore::importPlaylistFile(const QString &path)
{
    const PlaylistReading reading = ReadPlaylistFile(path);
    if (!reading.refusal.isEmpty()) {
        emit statusChanged(QStringLiteral("  Status: ") + reading.refusal);
        return false;
    }
    emit playlistImported(reading);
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
            emit playlistImported(reading);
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
            count = AppendNewFavourites(m_stations, m_requests, m_logos, stations);
            return true;
        }))
        return false;
    count.notRead += notRead;
    emit statusChanged(ImportStatusText(count));
    return true;
}

bool FavouritesStore::exportTo(const QString &path, std::optional<PlaylistFileFormat> format)
{
    // A name typed with a playlist's extension means that playlist, whatever the dialog's
    // format box still shows.
    const std::optional<PlaylistFileFormat> named = PlaylistFormatOfName(path);
    const bool namedWritable =
        named == PlaylistFileFormat::M3u || named == PlaylistFileFormat::Pls || named == PlaylistFileFormat::Xspf;
    const PlaylistFileFormat written = namedWritable ? *named : format.value_or(PlaylistFileFormat::M3u);
    const QString extension = written == PlaylistFileFormat::Pls    ? QStringLiteral(".pls")
                              : written == PlaylistFileFormat::Xspf ? QStringLiteral(".xspf")
                                                                    : QStringLiteral(".m3u");
    const QString whole = QFileInfo(path).suffix().isEmpty() ? path + extension : path;
    if (!WriteFileAtomically(whole, FavouritesPlaylistText(m_stations, m_requests, written, m_logos))) {
        emit statusChanged(QStringLiteral("  Status: Unable to write %1").arg(whole));
        return false;
    }
    emit statusChanged(QStringLiteral("  Status: Favorites exported to %1").arg(QFileInfo(whole).fileName()));
    return true;
}

bool FavouritesStore::save()
{
    if (!m_writable) {
        emit statusChanged(QStringLiteral("  Status: ") + m_refusal + QStringLiteral(": the favorites were not changed."));
        return false;
    }
    if (!writeFiles()) {
        emit writeFailed(QStringLiteral("Unable to write the favorites!"));
        emit statusChanged(QStringLiteral("  Status: The favorites were not changed."));
        return false;
    }
    return true;
}

// A request, a gain or a logo outlives no favourite.
bool FavouritesStore::writeFiles()
{
    const StreamRequests kept = RequestsOfFavourites(m_stations, m_requests);
    const QHash<QByteArray, StationGain> gains = GainsOfFavourites(m_stations, m_gains);
    const FavouriteLogos keptLogos = LogosOfFavourites(m_stations, m_logos);
    std::vector<FileContent> sideFiles = FavouriteGainsFiles(m_dataDirectory, gains);
    // Favourites without logos make no file of them, as before there were logos.
    if (!keptLogos.isEmpty() || FileExists(FavouriteLogosPath(m_dataDirectory)))
        sideFiles.push_back({FavouriteLogosPath(m_dataDirectory), SerializeFavouriteLogos(keptLogos)});
    if (!WriteFavouriteFiles(m_dataDirectory, m_stations, kept, sideFiles))
        return false;
    m_requests = kept;
    m_gains = gains;
    m_logos = keptLogos;
    return true;
}

// The one way every change takes: what it changed is put back whole when the list refused
// it or the files could not be written.
bool FavouritesStore::change(const std::function<bool()> &edit)
{
    const LineList names = m_stations.names();
    const LineList links = m_stations.links();
    const StreamRequests requests = m_requests;
    const FavouriteLogos logos = m_logos;
    if (!edit())
        emit statusChanged(QStringLiteral("  Status: A line break in the name or link: the favorites were not changed."));
    else if (save())
        return true;
    m_stations.setLinks(links);
    m_stations.setNames(names);
    m_requests = requests;
    m_logos = logos;
    return false;
}
