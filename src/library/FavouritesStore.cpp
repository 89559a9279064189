/*
 * Holds the favourites twice. m_stations is the list of names and stored links written to fav.dat
 * and sys4.dat; m_rows holds the same rows as Station values with their side facts; m_rowOfLink
 * gives the first row of each non-empty link. Edits to the list run through change(), which
 * snapshots both, applies the edit, saves the list and the side files together, and puts the
 * snapshot back if the list refuses a line or the write fails. Outcomes reach the user through
 * statusChanged.
 */
#include "FavouritesStore.h"

#include "CatalogueFiles.h"
#include "DisplayText.h"
#include "FavouriteSideFiles.h"
#include "FavouriteStations.h"
#include "LinkCodec.h"
#include "OutsideLink.h"
#include "PlaylistFile.h"
#include "StatusLine.h"
#include "WholeFile.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

FavouritesStore::FavouritesStore(const QString &dataDirectory, QObject *parent)
    : QObject(parent)
    , m_dataDirectory(dataDirectory)
{
}

void FavouritesStore::load()
{
    ReadFavouriteFiles(m_dataDirectory, m_stations);
    stationsFromList();
}

void FavouritesStore::show(const LineList &names, const LineList &links)
{
    m_stations.setLinks(links);
    m_stations.setNames(names);
    stationsFromList();
}

void FavouritesStore::stationsFromList()
{
    // Rows are rebuilt from the list's names and playable links, with their facts read again from
    // disk, so a fact held only in the old m_rows is replaced by what the side files have.
    QList<Station> stations;
    stations.reserve(m_stations.count());
    for (qsizetype row = 0; row < m_stations.count(); ++row)
        stations.append(Station{m_stations.name(row), m_stations.playableLink(row)});
    ReadFavouriteFacts(m_dataDirectory, stations);
    m_rows = std::move(stations);
    indexRows();
}

void FavouritesStore::indexRows()
{
    // Only the first row of a link is indexed, so find and rowOfLink give that row when a link
    // appears twice; empty links are never indexed.
    m_rowOfLink.clear();
    for (int row = 0; row < m_rows.size(); ++row) {
        if (!m_rows[row].link.isEmpty() && !m_rowOfLink.contains(m_rows[row].link))
            m_rowOfLink.insert(m_rows[row].link, row);
    }
}

Station FavouritesStore::stationAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row] : Station();
}

std::optional<Station> FavouritesStore::find(const QByteArray &link) const
{
    const int row = rowOfLink(link);
    return row < 0 ? std::nullopt : std::optional<Station>(m_rows[row]);
}

int FavouritesStore::rowOfLink(const QByteArray &link) const
{
    return m_rowOfLink.value(link, -1);
}

bool FavouritesStore::keepGain(const QByteArray &link, const StationGain &gain)
{
    // Returns true whenever the link is a favourite, whether or not anything was written. Every
    // row of that link takes the gain, and the files are written only when a row changed and the
    // store is writable. It does not go through change(), so nothing is put back.
    if (rowOfLink(link) < 0)
        return false;
    bool changed = false;
    for (Station &favourite : m_rows) {
        if (favourite.link == link && favourite.gain != gain) {
            favourite.gain = gain;
            changed = true;
        }
    }
    if (changed && m_writable)
        writeFiles();
    return true;
}

bool FavouritesStore::add(const Station &favourite)
{
    if (!insert(int(m_stations.count()), favourite))
        return false;
    emit statusChanged(tr("  Status: Station has been added to favourites."));
    return true;
}

bool FavouritesStore::insert(int row, const Station &favourite)
{
    if (row < 0 || row > m_stations.count())
        return false;
    // Only non-empty links are checked, so rows without a link may repeat.
    if (!favourite.link.isEmpty() && rowOfLink(favourite.link) >= 0) {
        emit statusChanged(StatusLine(tr("%1 is already in your favorites.").arg(DisplayText(favourite.name))));
        return false;
    }
    return change([&] {
        // At the end the view keeps its selection; elsewhere the rows are laid out anew.
        if (row == m_stations.count())
            return appendRow(favourite);
        return rearrange([&](Rows &rows) {
            rows.stations.insert(row, favourite);
            return rows.names.insert(row, favourite.name) && rows.links.insert(row, EncodeLinkForStorage(favourite.link));
        });
    });
}

bool FavouritesStore::appendRow(const Station &station)
{
    m_rows.append(station);
    // m_rows grows first and shrinks back if the list refuses the line, so the two keep the same
    // length.
    if (!m_stations.append(station.name, EncodeLinkForStorage(station.link))) {
        m_rows.removeLast();
        return false;
    }
    // The index is extended rather than rebuilt; a link already indexed keeps its earlier row.
    if (!station.link.isEmpty() && !m_rowOfLink.contains(station.link))
        m_rowOfLink.insert(station.link, int(m_rows.size()) - 1);
    return true;
}

bool FavouritesStore::edit(int row, const QByteArray &name, const QByteArray &link)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    if (!change([&] {
            m_rows[row].name = name;
            m_rows[row].link = link;
            // The index is rebuilt because the row's link may have changed.
            indexRows();
            return m_stations.replaceAt(row, name, EncodeLinkForStorage(link));
        }))
        return false;
    emit statusChanged(StatusLine(tr("%1 changed.").arg(DisplayText(name))));
    return true;
}

bool FavouritesStore::remove(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    const Station removed = m_rows[row];
    if (!change([&] {
            m_rows.removeAt(row);
            indexRows();
            m_stations.removeAt(row);
            return true;
        }))
        return false;
    // Only a saved removal is remembered, and each one replaces the last, so only the latest can
    // be undone.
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
    // The row is clamped to the list's current end: a station removed at row 7 from a list now 5
    // long comes back at row 5, the last.
    const int row = std::min(removed.row, int(m_stations.count()));
    // If the link is already back, insert refuses it and nothing is returned. When insert fails
    // for another reason, m_removed stays, so the undo can be tried again.
    if (!insert(row, removed.station))
        return std::nullopt;
    m_removed.reset();
    emit statusChanged(StatusLine(tr("%1 is back in your favorites.").arg(DisplayText(removed.station.name))));
    return row;
}

bool FavouritesStore::move(int from, int to)
{
    const int count = int(m_rows.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return false;
    return change([&] {
        return rearrange([&](Rows &rows) {
            const QByteArray name = rows.names.at(from);
            const QByteArray link = rows.links.at(from);
            rows.names.removeAt(from);
            rows.links.removeAt(from);
            // Names and links are taken out and put back at to, which matches QList::move: moving
            // from 0 to 2 in A, B, C gives B, C, A in all three lists.
            rows.stations.move(from, to);
            return rows.names.insert(to, name) && rows.links.insert(to, link);
        });
    });
}

FavouritesStore::Rows FavouritesStore::rows() const
{
    return {m_stations.names(), m_stations.links(), m_rows};
}

// The stations first: a view that hears of the new list finds them in place.
void FavouritesStore::setRows(Rows rows)
{
    m_rows = std::move(rows.stations);
    indexRows();
    m_stations.setLinks(std::move(rows.links));
    m_stations.setNames(std::move(rows.names));
}

bool FavouritesStore::rearrange(const std::function<bool(Rows &rows)> &edit)
{
    Rows rows = this->rows();
    // Links that fell short of the names are filled first, so that each stays beside its name.
    while (rows.links.size() < rows.names.size())
        rows.links.append({});
    // An edit that returns false changes nothing, because only the copy was touched.
    if (!edit(rows))
        return false;
    setRows(std::move(rows));
    return true;
}

bool FavouritesStore::importPlaylistFile(const QString &path)
{
    const PlaylistReading reading = ReadPlaylistFile(path);
    if (!reading.refusal.isEmpty()) {
        emit statusChanged(StatusLine(reading.refusal));
        return false;
    }
    // playlistImported is sent before the entries are added, whether or not adding them then
    // succeeds.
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
            // A refused playlist counts as one more entry not read, on top of the entries it could
            // not read.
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
    const EntriesToImport entries = StationsToImport(stations);
    ImportCount count;
    count.notRead = entries.notRead + notRead;
    if (!change([&] {
            for (const Station &station : entries.stations) {
                if (rowOfLink(station.link) < 0) {
                    // The conditional picks which counter rises: added when the list takes the
                    // row, not read when it refuses it. Because appendRow indexes the new link, a
                    // link given twice in one import counts once as added and then once as already
                    // there.
                    ++(appendRow(station) ? count.added : count.notRead);
                    continue;
                }
                ++count.alreadyThere;
                for (Station &favourite : m_rows) {
                    if (favourite.link != station.link)
                        continue;
                    // An existing favourite only gains a logo or guide it lacks, and nothing it
                    // already has is overwritten; every row of that link is filled.
                    if (favourite.logo.isEmpty())
                        favourite.logo = station.logo;
                    if (favourite.guideId.isEmpty() && favourite.guideShiftHours == 0) {
                        favourite.guideId = station.guideId;
                        favourite.guideShiftHours = station.guideShiftHours;
                    }
                }
            }
            return true;
        }))
        return false;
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
    // For example, list.pls with the box on XSPF writes PLS; a name without a playlist extension
    // takes the box's format, or M3U when none is given.
    const PlaylistFileFormat written = namedWritable ? *named : format.value_or(PlaylistFileFormat::M3u);
    const QString extension = written == PlaylistFileFormat::Pls    ? QStringLiteral(".pls")
                              : written == PlaylistFileFormat::Xspf ? QStringLiteral(".xspf")
                                                                    : QStringLiteral(".m3u");
    // A path that has any suffix, even one no format claims, is kept as typed.
    const QString whole = QFileInfo(path).suffix().isEmpty() ? path + extension : path;
    // m_rows is written rather than the list, so each format carries whatever facts it has room
    // for along with the links.
    if (!WriteFileAtomically(whole, FavouritesPlaylistText(m_rows, written))) {
        emit statusChanged(StatusLine(tr("Unable to write %1").arg(whole)));
        return false;
    }
    emit statusChanged(StatusLine(tr("Favorites exported to %1").arg(QFileInfo(whole).fileName())));
    return true;
}

bool FavouritesStore::save()
{
    if (!m_writable) {
        emit statusChanged(StatusLine(tr("%1: the favorites were not changed.").arg(m_refusal)));
        return false;
    }
    if (!writeFiles()) {
        emit writeFailed(tr("Unable to write the favorites!"));
        emit statusChanged(StatusLine(tr("The favorites were not changed.")));
        return false;
    }
    return true;
}

bool FavouritesStore::writeFiles()
{
    // The list and the side files of the current rows are handed over together, to be written as
    // one unit.
    return WriteFavouriteFiles(m_dataDirectory, m_stations, FavouriteFactFiles(m_dataDirectory, m_rows));
}

// The one way every change takes: what it changed is put back whole when the list refused
// it or the files could not be written.
bool FavouritesStore::change(const std::function<bool()> &edit)
{
    // On a refused edit or a failed save the snapshot is restored; the line-break status is sent
    // only for a refusal, since save() sends its own.
    const Rows before = rows();
    if (!edit())
        emit statusChanged(StatusLine(tr("A line break in the name or link: the favorites were not changed.")));
    else if (save())
        return true;
    setRows(before);
    return false;
}
