#pragma once

#include "DataDirectoryLock.h"
#include "PlaylistFile.h"
#include "Station.h"
#include "StationList.h"

#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The favourites, each a whole station with every fact kept with it, and the one owner of
// their files in the data directory: fav.dat and sys4.dat as older versions read them, and
// the facts' files beside them (FavouriteSideFiles.h). Windows show stations() and change the
// favourites only through this. Every change is written at once, all files as one unit; a
// change that cannot be written, or that the list refuses, is undone whole, so the list never
// shows what the files do not hold. A favourite keeps its facts through every change: moved,
// renamed, given another link, removed and put back. The status line and the error box are
// told why through the signals.
class FavouritesStore : public QObject
{
    Q_OBJECT

public:
    explicit FavouritesStore(const QString &dataDirectory, QObject *parent = nullptr);

    // A player that does not hold its data directory only reads: every change is refused, and
    // the status line says why (the data directory lock's refusal).
    void setWritable(bool writable, const QString &refusal = DataDirectoryLock::anotherPlayer())
    {
        m_writable = writable;
        m_refusal = refusal;
    }

    // Reads the names and links, then the facts kept with those links; a missing file of facts
    // reads as none (favourites written before there were such facts have none).
    void load();
    // The names and links as the catalogue's loading read them with the other lists, given
    // the facts kept with them.
    void show(const LineList &names, const LineList &links);

    // The model a favourites list shows. Every change goes through the functions below.
    StationList &stations() { return m_stations; }
    const StationList &stations() const { return m_stations; }
    // The favourite at a row, with its facts.
    Station stationAt(int row) const;
    // The favourite of a link (the first, should the list hold it twice); nothing for a link
    // that is no favourite.
    std::optional<Station> find(const QByteArray &link) const;

    // Written at once with the favourites; false for a link that is no favourite. A gain that
    // cannot be written is still known until the player ends, and no box is shown for it.
    bool keepGain(const QByteArray &link, const StationGain &gain);

    // Appended at the end, with its facts. A link already among the favourites is not added
    // again, whichever way it comes: nothing changes and the status line says it is there.
    bool add(const Station &favourite);
    // Put at a row (0 to the count), its facts with it; refused as add() refuses.
    bool insert(int row, const Station &favourite);
    // The station at a row gets another name and link in place, and keeps every other fact.
    bool edit(int row, const QByteArray &name, const QByteArray &link);
    // The last favourite removed is kept, with its place and every fact, until undoRemove puts
    // it back or another is removed.
    bool remove(int row);
    bool canUndoRemove() const { return m_removed.has_value(); }
    // The row the favourite is back at; nothing when none was put back.
    std::optional<int> undoRemove();
    // The favourite at a row moves to another, the others closing up behind it.
    bool move(int from, int to);
    // Adds the entries that are not favourites yet, all or none, with what they carry, and
    // tells how many of them were added, already there and not read. A favourite already
    // there takes the logo and guide channel of its entry where it has none.
    bool importPlaylistFile(const QString &path);
    // Dropped links and paths: playlist files bring their entries, links come as stations of
    // their own.
    bool importDropped(const QByteArrayList &links);
    // Stations already read (a playlist opened in this run) come in as an import's entries do.
    bool addStations(const QList<Station> &stations) { return importStations(stations, 0); }
    // In the format the name's extension calls for (M3U, PLS or XSPF), else the one given,
    // else M3U; the format's extension is added to a name that has none. Written atomically;
    // M3U keeps the facts it has room for.
    bool exportTo(const QString &path, std::optional<PlaylistFileFormat> format = std::nullopt);
    // Writes the favourites and their facts as one; false when nothing was written.
    bool save();

signals:
    // What became of a change, for the status line.
    void statusChanged(const QString &statusLine);
    // For an error box: the files could not be written (the status line hears of it too).
    void writeFailed(const QString &boxText);
    // A playlist was imported: its guides and what its stations carry are known.
    void playlistImported(const PlaylistReading &reading);

private:
    // A row of the list with the station it holds. The list keeps the names and the links as
    // the files hold them, byte for byte; the rows keep every station whole, at the same index.
    struct Rows {
        LineList names;
        LineList links;
        QList<Station> stations;
    };

    bool change(const std::function<bool()> &edit);
    bool writeFiles();
    bool importStations(const QList<PlaylistStation> &stations, int notRead);
    // Runs an edit on copies of the rows, the links as long as the names, and shows them when
    // it succeeds.
    bool rearrange(const std::function<bool(Rows &rows)> &edit);
    Rows rows() const;
    void setRows(Rows rows);
    // The rows read or shown anew: each station is made from its name and link, with the facts
    // kept beside them.
    void stationsFromList();
    void indexRows();
    // Appends a station to the list and the rows; false when the list refuses it.
    bool appendRow(const Station &station);
    int rowOfLink(const QByteArray &link) const;

    struct RemovedFavourite {
        int row;
        Station station;
    };

    const QString m_dataDirectory;
    bool m_writable = true;
    QString m_refusal;
    StationList m_stations;
    QList<Station> m_rows;
    // The first row of each link, made anew with every change.
    QHash<QByteArray, int> m_rowOfLink;
    std::optional<RemovedFavourite> m_removed;
};
