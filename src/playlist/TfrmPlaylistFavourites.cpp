#include "TfrmPlaylist.h"

#include "DisplayText.h"
#include "FavouriteRequests.h"
#include "FavouriteStations.h"
#include "LinkCodec.h"
#include "OutsideLink.h"
#include "PlayerWindowAccess.h"
#include "StationDialog.h"
#include "StationListView.h"
#include "WholeFile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QUrl>

namespace {

const QString PlaylistFilter = QStringLiteral("Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx *.ram);;All files (*)");

} // namespace

void TfrmPlaylist::AddStationClick()
{
    StationDialog dialog(QStringLiteral("Add station"), this);
    if (dialog.exec() == QDialog::Accepted)
        addStation(dialog.name(), dialog.link());
}

void TfrmPlaylist::EditStationClick()
{
    const int row = m_lists[FavouritesCategory]->selectedRow();
    if (row < 0) {
        m_player.setStatusText(QStringLiteral("Status: Please select station first"));
        return;
    }
    const StationList &favourites = *m_stations[FavouritesCategory];
    const QByteArray oldName = favourites.name(row);
    StationDialog dialog(QStringLiteral("Edit station"), this);
    dialog.setStation(DisplayText(oldName),
                      QString::fromUtf8(DecodeStoredLink(favourites.link(row).value_or(QByteArray()))));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A name left as it was keeps its bytes, whatever character set they are in.
    const QByteArray name = dialog.nameEdit().text().simplified() == DisplayText(oldName).simplified() ? oldName
                                                                                                      : dialog.name();
    editStation(row, name, dialog.link());
}

void TfrmPlaylist::ImportPlaylistClick()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Import playlist"), QString(), PlaylistFilter);
    if (!path.isEmpty())
        importPlaylist(path);
}

void TfrmPlaylist::ExportFavouritesClick()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export favourites"),
                                                      QStringLiteral("favourites.m3u"),
                                                      QStringLiteral("M3U playlist (*.m3u);;PLS playlist (*.pls)"));
    if (!path.isEmpty())
        exportFavourites(path);
}

void TfrmPlaylist::setFavouriteRequests(const StreamRequests &requests)
{
    m_favouriteRequests = RequestsOfFavourites(*m_stations[FavouritesCategory], requests);
}

bool TfrmPlaylist::addStation(const QByteArray &name, const QByteArray &link, const StreamRequest &request)
{
    if (!changeFavourites([&](StationList &favourites) {
            if (!favourites.append(name, EncodeLinkForStorage(link)))
                return false;
            if (!request.isEmpty())
                m_favouriteRequests.insert(link, request);
            return true;
        }))
        return false;
    m_player.setStatusText(QStringLiteral("  Status: Station has been added to favourites."));
    return true;
}

bool TfrmPlaylist::editStation(int row, const QByteArray &name, const QByteArray &link)
{
    if (!changeFavourites(
            [&](StationList &favourites) { return favourites.replaceAt(row, name, EncodeLinkForStorage(link)); }))
        return false;
    m_lists[FavouritesCategory]->setSelectedRow(row);
    m_player.setStatusText(QStringLiteral("  Status: ") + DisplayText(name) + QStringLiteral(" changed."));
    return true;
}

void TfrmPlaylist::importPlaylist(const QString &path)
{
    const PlaylistReading reading = ReadPlaylistFile(path);
    if (!reading.refusal.isEmpty()) {
        m_player.setStatusText(QStringLiteral("  Status: ") + reading.refusal);
        return;
    }
    importStations(reading.stations, reading.entriesNotRead);
}

// Dropped on the favourites list: playlist files bring their entries, links come as
// stations of their own.
void TfrmPlaylist::importDropped(const QByteArrayList &links)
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
    importStations(stations, notRead);
}

// All of them or none: when the favourites cannot be written, nothing is added.
void TfrmPlaylist::importStations(const QList<PlaylistStation> &stations, int notRead)
{
    ImportCount count;
    if (!changeFavourites([&](StationList &favourites) {
            count = AppendNewFavourites(favourites, stations);
            return true;
        }))
        return;
    count.notRead += notRead;
    m_player.setStatusText(ImportStatusText(count));
}

void TfrmPlaylist::exportFavourites(const QString &path)
{
    const PlaylistFileFormat format =
        PlaylistFormatOfName(path) == PlaylistFileFormat::Pls ? PlaylistFileFormat::Pls : PlaylistFileFormat::M3u;
    if (!WriteFileAtomically(path, FavouritesPlaylistText(*m_stations[FavouritesCategory], format))) {
        m_player.setStatusText(QStringLiteral("  Status: Unable to write %1").arg(path));
        return;
    }
    m_player.setStatusText(QStringLiteral("  Status: Favourites exported to %1").arg(QFileInfo(path).fileName()));
}

// The one way every change of the favourites takes. It is written at once, with the requests
// of the links that remain; favourites that cannot be written, or a change the list refused,
// are put back as they were, so the list never shows what the files do not hold. The player
// has said why then.
bool TfrmPlaylist::changeFavourites(const std::function<bool(StationList &)> &change)
{
    StationList &favourites = *m_stations[FavouritesCategory];
    const LineList names = favourites.names();
    const LineList links = favourites.links();
    const StreamRequests requests = m_favouriteRequests;
    if (!change(favourites)) {
        m_player.setStatusText(QStringLiteral("  Status: A line break in the name or link: the favourites were not changed."));
    } else {
        m_favouriteRequests = RequestsOfFavourites(favourites, m_favouriteRequests);
        if (m_player.SaveFavourites())
            return true;
    }
    favourites.setNames(names);
    favourites.setLinks(links);
    m_favouriteRequests = requests;
    return false;
}
