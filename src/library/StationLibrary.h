#pragma once

#include "CatalogueFiles.h"
#include "DataDirectoryLock.h"
#include "FavouritesStore.h"
#include "OpenedList.h"
#include "PlaylistFile.h"
#include "Station.h"
#include "StationList.h"
#include "StationMemory.h"

#include <QByteArray>
#include <QList>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The stations the player knows and everything it knows of them, apart from any window: the
// catalogue's TV, radio and cams lists, the favourites with the facts kept with each, and a
// bounded memory of what was learned of other stations (StationMemory). Whoever needs a
// station asks here and gets it whole; whoever learns something of one tells it here.
class StationLibrary : public QObject
{
    Q_OBJECT

public:
    explicit StationLibrary(const QString &dataDirectory, QObject *parent = nullptr);

    // A player that does not hold its data directory reads but writes nothing: the favourites
    // refuse every change (the status line says why) and what is learned is kept for the run.
    void setWritable(bool writable, const QString &refusal = DataDirectoryLock::anotherPlayer());
    // The time in seconds since 1970 (UTC) by which learned guide channels expire.
    void setClock(std::function<qint64()> nowUtc) { m_memory.setClock(std::move(nowUtc)); }

    // The list of a category: the windows show them, the catalogue update refills the first
    // three; the favourites' is the store's, changed only through it; the opened list's is
    // replaced only by openList().
    StationList &stations(Category list);
    const StationList &stations(Category list) const;
    FavouritesStore &favourites() { return m_favourites; }

    // A playlist opened from outside with two or more entries becomes the opened list of this
    // run, in place of the one before (openedListChanged); false leaves it as it was.
    bool openList(const QList<PlaylistStation> &entries);
    // Its entries, each with what the playlist said of it.
    const QList<Station> &openedStations() const { return m_opened.entries(); }

    // The eight catalogue files into the lists still empty (LoadCatalogueFiles); the
    // favourites come with the facts kept with them. True when every file was read.
    bool loadCatalogue();

    // The station of a list's entry: its name and link with every fact known of the link.
    Station stationAt(Category list, qsizetype row) const;
    // The station of a link: a favourite's, with its name, else what the memory knows of it
    // under the name of the catalogue's entry of that link (or the name a list gave it).
    Station stationFor(const QByteArray &link) const;
    // A station from elsewhere (a directory, a link from outside, the last run): its own facts
    // first, those it does not say as the library knows them. Its requests stay its own: it
    // reaches its stream as whoever handed it on says, whatever a favourite of the link keeps.
    Station withKnownFacts(Station station) const;

    // The gain learned of a link: a favourite's kept with it, another station's in the memory.
    std::optional<StationGain> gainFor(const QByteArray &link) const;
    void keepGain(const QByteArray &link, const StationGain &gain, bool clip);

    // Stations found in a directory and played or kept, or whose channels an older version's
    // guide kept: their logos and guide channels are kept.
    void learn(const QList<Station> &stations);
    void learn(const Station &station) { learn(QList<Station>{station}); }
    // A playlist opened or imported: what its entries carry is kept under the links they play
    // as (an icy:// entry's under its http:// link).
    void learnPlaylist(const PlaylistReading &reading);
    // The stations whose guide channel a list named, in the order they were learned.
    QList<Station> guideStations() const;
    // The stations of the TV page and the favourites are seen, and the guide channels learned
    // of others that were not seen for a month are let go of.
    void settleGuides();

signals:
    // Another playlist's entries are the opened list now.
    void openedListChanged();
    // A logo was learned: the lists show it.
    void logosLearned();
    // A guide channel was learned: the guides are read for it.
    void guidesLearned();

private:
    // Every fact known of a link: a favourite's own first, the memory's for the rest.
    Station factsOf(const QByteArray &link) const;
    QList<QByteArray> keptLinks() const;

    const QString m_dataDirectory;
    StationList m_tv;
    StationList m_radio;
    StationList m_cams;
    FavouritesStore m_favourites;
    OpenedList m_opened;
    StationMemory m_memory;
    // The archives that the playlists opened in this run name, by link; a playlist opened
    // again names them again. Bounded as the guides learned are.
    QHash<QByteArray, CatchupFacts> m_catchups;
    static constexpr qsizetype MaxCatchups = 20000;
};
