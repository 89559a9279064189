#pragma once

#include "DataDirectoryLock.h"
#include "FavouriteLogos.h"
#include "PlaylistFile.h"
#include "StationGain.h"
#include "Station.h"
#include "StationList.h"
#include "StreamRequests.h"

#include <QByteArrayList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>


// The favourites and every fact kept with each of them, the one owner of their files in the
// data directory (fav.dat and sys4.dat as older versions read them, the requests beside).
// Windows show stations() and change the favourites only through this. Every change is
// written at once, all files as one unit; a change that cannot be written, or that the list
// refuses, is undone whole, so the list never shows what the files do not hold. The status
// line and the error box are told why through the signals.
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

    // Reads the names and links, then the requests of those links; a missing file reads as
    // none (favourites written before there were requests have none).
    void load();

    // The model a favourites list shows. Only the catalogue's loading at start-up fills it
    // directly; every change after goes through the functions below.
    StationList &stations() { return m_stations; }
    // What a favourite's link is played with; nothing for a link that is no favourite.
    StreamRequest requestFor(const QByteArray &link) const { return m_requests.value(link); }
    // The logo link kept with a favourite; empty for none, or for a link that is no favourite.
    QByteArray logoFor(const QByteArray &link) const { return m_logos.value(link); }

    // A favourite's learned loudness gain, kept in a file of its own beside the others.
    std::optional<StationGain> gainFor(const QByteArray &link) const;
    // Written at once with the favourites; false for a link that is no favourite. A gain that
    // cannot be written is still known until the player ends, and no box is shown for it.
    bool keepGain(const QByteArray &link, const StationGain &gain);

    // Appended at the end, with its request. A link already among the favourites is not added
    // again, whichever way it comes: nothing changes and the status line says it is there.
    bool add(const Station &favourite);
    // Put at a row (0 to the count), its request with it; refused as add() refuses.
    bool insert(int row, const Station &favourite);
    // The station at a row gets another name and link in place.
    bool edit(int row, const QByteArray &name, const QByteArray &link);
    // The last favourite removed is kept, with its place and request, until undoRemove puts it
    // back or another is removed.
    bool remove(int row);
    bool canUndoRemove() const { return m_removed.has_value(); }
    // The row the favourite is back at; nothing when none was put back.
    std::optional<int> undoRemove();
    // The favourite at a row moves to another, the others closing up behind it.
    bool move(int from, int to);
    // Adds the entries that are not favourites yet, all or none, and tells how many of them
    // were added, already there and not read.
    bool importPlaylistFile(const QString &path);
    // Dropped links and paths: playlist files bring their entries, links come as stations of
    // their own.
    bool importDropped(const QByteArrayList &links);
    // In the format the name's extension calls for (M3U, PLS or XSPF), else the one given,
    // else M3U; the format's extension is added to a name that has none. Written atomically;
    // M3U keeps the requests.
    bool exportTo(const QString &path, std::optional<PlaylistFileFormat> format = std::nullopt);
    // Writes names, links and requests as one; false when nothing was written.
    bool save();

signals:
    // What became of a change, for the status line.
    void statusChanged(const QString &statusLine);
    // For an error box: the files could not be written (the status line hears of it too).
    void writeFailed(const QString &boxText);
    // A playlist was imported: its guides and its stations' guide ids are known.
    void playlistImported(const PlaylistReading &reading);

private:
    bool change(const std::function<bool()> &edit);
    bool writeFiles();
    bool importStations(const QList<PlaylistStation> &stations, int notRead);
    // Runs an edit on copies of the names and links, the links as long as the names, and
    // shows them when it succeeds.
    bool rearrange(const std::function<bool(LineList &names, LineList &links)> &edit);
    int rowOfLink(const QByteArray &link) const;
    Station stationAt(int row) const;

    struct RemovedFavourite {
        int row;
        Station station;
    };

    const QString m_dataDirectory;
    bool m_writable = true;
    QString m_refusal;
    StationList m_stations;
    // Only ever for links among the favourites.
    StreamRequests m_requests;
    QHash<QByteArray, StationGain> m_gains;
    FavouriteLogos m_logos;
    std::optional<RemovedFavourite> m_removed;
};
