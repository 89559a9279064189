/*
 * Drives FavouritesStore with no window against a temporary data directory that init() seeds with
 * two favourites in fav.dat and sys4.dat, plus a request for the first. After each change, the
 * tests compare both what the store holds and what a fresh read of the files gives. Table-driven
 * slots feed Change rows through changeThrough, which maps each Way onto one store call. Faults
 * come from a file size limit, a folder made read-only, or a store marked not writable. Other
 * slots cover refused line breaks, rows out of range, duplicates, undoing a removal, moves, and
 * export and import round trips.
 */
#include "CatalogueFiles.h"
#include "FavouriteSideFiles.h"
#include "FavouritesStore.h"
#include "FileFaults.h"
#include "LinkCodec.h"
#include "StationList.h"
#include "TempDataDir.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

#include <map>
#include <optional>

namespace {

using Stations = QList<std::pair<QByteArray, QByteArray>>;
// By link, as played.
using StreamRequests = QHash<QByteArray, StreamRequest>;

// The two favourites init() writes; only CafeLink has a request.
const QByteArray CafeLink("http://127.0.0.1:8000/cafe");
const QByteArray SecondLink("http://127.0.0.1:8000/second");
// The referrer and user agent stored for CafeLink in the requests file.
const StreamRequest CafeRequest{"http://127.0.0.1/cafe-page", "Cafe Agent"};
// Two favourites, the first with its referrer and user agent, the name in Windows-1252.
const Stations Before{{"Caf\xe9 Radio", CafeLink}, {"Second", SecondLink}};

// Status texts begin with two spaces and are compared exactly as statusChanged carries them.
const QString AddedStatus = QStringLiteral("  Status: Station has been added to favourites.");
const QString NotChangedStatus = QStringLiteral("  Status: The favorites were not changed.");
// Sent when the store is not writable; unlike a failed write, it comes with no writeFailed signal.
const QString SecondPlayerStatus =
    QStringLiteral("  Status: Another player uses this folder: the favorites were not changed.");
const QString LineBreakStatus =
    QStringLiteral("  Status: A line break in the name or link: the favorites were not changed.");

// Every way in that changes the favourites.
enum class Way { Add, Edit, Remove, ImportFile, ImportDropped };

// One row of a change table: favourite is read by Add and Edit, row by Edit and Remove, and
// neither by the two imports.
struct Change {
    Way way;
    Station favourite;  // added, or the new name and link of the edited row
    int row = 0;          // edited or removed
};

// What a disk or a player can do to a change.
enum class Fault { FullDisk, UnwritableFolder, SecondPlayer };

// Pairs of name and playable link in row order, so a comparison checks order as well as content.
Stations stationsOf(const StationList &list)
{
    Stations stations;
    for (qsizetype row = 0; row < list.count(); ++row)
        stations.append({list.name(row), list.playableLink(row)});
    return stations;
}

const QString RequestsFile = FavouriteFactFileName(FavouriteFact::Request);

// Builds the text of the requests file by wrapping each link and request in a Station and letting
// FavouriteFactsText format it; the name is filler, since the reader below keeps only link and
// request.
QByteArray requestsText(const StreamRequests &requests)
{
    QList<Station> stations;
    for (auto request = requests.cbegin(); request != requests.cend(); ++request)
        stations.append(Station{"Station", request.key(), request.value()});
    return FavouriteFactsText(FavouriteFact::Request, stations);
}

// The requests as the next start reads them.
StreamRequests requestsOnDisk(const TempDataDir &dir)
{
    StreamRequests requests;
    // QHash::insert replaces, so if a link appeared twice, its last request would win.
    for (const Station &station : ReadFavouriteFactsText(FavouriteFact::Request, dir.read(RequestsFile)))
        requests.insert(station.link, station.request);
    return requests;
}

StreamRequest requestOf(const FavouritesStore &store, const QByteArray &link)
{
    // A missing favourite gives a default Station, so its request compares equal to
    // StreamRequest().
    return store.find(link).value_or(Station()).request;
}

} // namespace

// Lets these types serve as QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(PlaylistFileFormat)

// The favourites store with no window: every change is in the files at once, names, links
// and requests in step; a change that cannot be written leaves files and list as they were.
class TestFavouritesStore : public QObject
{
    Q_OBJECT

private:
    // Created in init() and deleted in cleanup(), so every test function and every data row starts
    // from the same seeded files.
    TempDataDir *dir = nullptr;
    // Playlists to import and exports live outside the data directory.
    QTemporaryDir *outside = nullptr;
    FavouritesStore *store = nullptr;
    // Written before any fault is brought about.
    QString importedPlaylist;
    // A PLS file that importDropped receives as a file URL.
    QString droppedPlaylist;

    // The favourites as the next start reads them.
    Stations stationsOnDisk() const
    {
        StationList read;
        // A separate reader fills its own StationList from the files, so the result does not
        // depend on the store's list in memory.
        ReadFavouriteFiles(dir->path(), read);
        return stationsOf(read);
    }

    // Every file of the data directory with its content, staged and journal files included.
    std::map<QString, QByteArray> filesOnDisk() const
    {
        // Keyed by file name, so two snapshots are equal only when the same names hold the same
        // bytes.
        std::map<QString, QByteArray> files;
        for (const QString &name : QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            files[name] = dir->read(name);
        return files;
    }

    QString writeOutside(const QString &name, const QByteArray &text) const
    {
        QFile file(outside->filePath(name));
        // A short write counts as failure too; qFatal ends the whole run because the fixture could
        // not be built.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }

    // Makes exactly one store call for the change's way and returns whether the store accepted it.
    bool changeThrough(const Change &change)
    {
        switch (change.way) {
        case Way::Add:
            return store->add(change.favourite);
        case Way::Edit:
            return store->edit(change.row, change.favourite.name, change.favourite.link);
        case Way::Remove:
            return store->remove(change.row);
        case Way::ImportFile:
            return store->importPlaylistFile(importedPlaylist);
        case Way::ImportDropped:
            // Three dropped items: an mms link, the PLS file as a file URL, and a javascript:
            // link, which the status counts as one entry not read.
            return store->importDropped(
                {"mms://127.0.0.1/live", QUrl::fromLocalFile(droppedPlaylist).toEncoded(), "javascript:alert(1)"});
        }
        return false;
    }

private slots:
    void init()
    {
        dir = new TempDataDir;
        outside = new QTemporaryDir;
        QVERIFY(outside->isValid());
        // One is new, Cafe is already a favourite and Script's javascript: link is not read, which
        // gives the counts 1, 1 and 1 expected in the import row.
        importedPlaylist = writeOutside(QStringLiteral("import.m3u"),
                                        "#EXTM3U\n#EXTINF:-1,One\nhttp://127.0.0.1:8000/one\n#EXTINF:-1,Cafe\n"
                                        "http://127.0.0.1:8000/cafe\n#EXTINF:-1,Script\njavascript:alert(1)\n");
        droppedPlaylist = writeOutside(QStringLiteral("dropped.pls"),
                                       "[playlist]\nFile1=http://127.0.0.1/dropped\nTitle1=Dropped\n");
        // Names with CRLF endings; line n of fav.dat pairs with line n of sys4.dat, which holds
        // the links through EncodeLinkForStorage.
        dir->write(QStringLiteral("fav.dat"), "Caf\xe9 Radio\r\nSecond\r\n");
        dir->write(QStringLiteral("sys4.dat"),
                   EncodeLinkForStorage(CafeLink) + "\r\n" + EncodeLinkForStorage(SecondLink) + "\r\n");
        // Only CafeLink has a request, so SecondLink starts with none.
        dir->write(RequestsFile, requestsText({{CafeLink, CafeRequest}}));
        store = new FavouritesStore(dir->path());
        store->load();
        // Confirms that the seed loaded as expected, so a failure here points at loading rather
        // than at the change under test.
        QCOMPARE(stationsOf(store->stations()), Before);
        QCOMPARE(requestOf(*store, CafeLink), CafeRequest);
    }

    void cleanup()
    {
        // The store goes first, before the directory it writes to.
        delete store;
        delete outside;
        delete dir;
    }

    // Each row gives the change, the stations expected both on disk and in the store, the requests
    // expected, and the status text; an empty status means no statusChanged at all.
    void everyChangeIsOnDiskAtOnce_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Stations>("after");
        QTest::addColumn<StreamRequests>("requestsAfter");
        QTest::addColumn<QString>("status");

        const QByteArray newLink("http://127.0.0.1:8000/new");
        const StreamRequest newRequest{"http://127.0.0.1/new-page", "New Agent"};
        const StreamRequests cafeOnly{{CafeLink, CafeRequest}};
        // The new favourite goes at the end, and its request is written beside CafeLink's.
        QTest::newRow("add, with a request")
            << Change{Way::Add, {"New", newLink, newRequest}} << Before + Stations{{"New", newLink}}
            << StreamRequests{{CafeLink, CafeRequest}, {newLink, newRequest}} << AddedStatus;
        QTest::newRow("edit") << Change{Way::Edit, {"Second, renamed", "https://127.0.0.1/moved", {}}, 1}
                              << Stations{Before[0], {"Second, renamed", "https://127.0.0.1/moved"}} << cafeOnly
                              << QStringLiteral("  Status: Second, renamed changed.");
        // Editing row 0's link moves its request to the new link and leaves none under the old
        // one; the status shows the name as text, not as the bytes stored in fav.dat.
        QTest::newRow("edit a link: its request goes with it")
            << Change{Way::Edit, {"Caf\xe9 Radio", "http://127.0.0.1:8000/cafe2", {}}, 0}
            << Stations{{"Caf\xe9 Radio", "http://127.0.0.1:8000/cafe2"}, Before[1]}
            << StreamRequests{{"http://127.0.0.1:8000/cafe2", CafeRequest}}
            << QStringLiteral("  Status: Caf\u00e9 Radio changed.");
        // A removal sends no status, and the requests file loses the removed link's request.
        QTest::newRow("remove the favourite with a request")
            << Change{Way::Remove, {}, 0} << Stations{Before[1]} << StreamRequests{} << QString();
        QTest::newRow("remove another") << Change{Way::Remove, {}, 1} << Stations{Before[0]} << cafeOnly << QString();
        QTest::newRow("import a playlist file")
            << Change{Way::ImportFile, {}} << Before + Stations{{"One", "http://127.0.0.1:8000/one"}} << cafeOnly
            << QStringLiteral("  Status: 1 stations added, 1 already in your favorites, 1 entries not read");
        // A dropped link with no title is listed under its host, here 127.0.0.1.
        QTest::newRow("drop links and a playlist")
            << Change{Way::ImportDropped, {}}
            << Before + Stations{{"127.0.0.1", "mms://127.0.0.1/live"}, {"Dropped", "http://127.0.0.1/dropped"}}
            << cafeOnly << QStringLiteral("  Status: 2 stations added, 0 already in your favorites, 1 entries not read");
    }

    void everyChangeIsOnDiskAtOnce()
    {
        QFETCH(Change, change);
        QFETCH(Stations, after);
        QFETCH(StreamRequests, requestsAfter);
        QFETCH(QString, status);
        QSignalSpy statuses(store, &FavouritesStore::statusChanged);
        QSignalSpy failures(store, &FavouritesStore::writeFailed);

        QVERIFY(changeThrough(change));

        // Disk and memory are both compared with the same expectation, so a change kept in only
        // one of them fails.
        QCOMPARE(stationsOnDisk(), after);
        QCOMPARE(requestsOnDisk(*dir), requestsAfter);
        QCOMPARE(stationsOf(store->stations()), after);
        // Links with no request in the table must have none in the store either, since value()
        // gives an empty StreamRequest.
        for (const auto &[link, _] : after)
            QCOMPARE(requestOf(*store, link), requestsAfter.value(link));
        QCOMPARE(statuses.size(), status.isEmpty() ? 0 : 1);
        if (!status.isEmpty())
            QCOMPARE(statuses.at(0).at(0).toString(), status);
        QCOMPARE(failures.size(), 0);
        // No journal file may remain after a change that succeeded.
        QVERIFY(!dir->exists(QStringLiteral("install.journal")));
    }

    // Whatever keeps a change from the disk, nothing of it stays: the files keep every byte,
    // no file is left beside them, the store holds the rows and requests it held, and the
    // status line (and for a failed write the error box) says so.
    void failedChangeLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<Change>("change");

        // Crossed with the five changes below, these give fifteen rows.
        const std::pair<const char *, Fault> faults[] = {{"full disk", Fault::FullDisk},
                                                         {"unwritable folder", Fault::UnwritableFolder},
                                                         {"second player", Fault::SecondPlayer}};
        const std::pair<const char *, Change> changes[] = {
            {"add", {Way::Add, {"New", "http://127.0.0.1:8000/new", {"http://127.0.0.1/page", "Agent"}}}},
            {"edit", {Way::Edit, {"Renamed", "http://127.0.0.1:8000/moved", {}}, 0}},
            {"remove", {Way::Remove, {}, 0}},
            {"import", {Way::ImportFile, {}}},
            {"drop", {Way::ImportDropped, {}}},
        };
        for (const auto &[faultName, fault] : faults) {
            for (const auto &[changeName, change] : changes)
                QTest::addRow("%s, %s", faultName, changeName) << fault << change;
        }
    }

    void failedChangeLeavesEverythingAsItWas()
    {
        QFETCH(Fault, fault);
        QFETCH(Change, change);
        // Taken before any fault is brought about, so it holds the seeded files.
        const std::map<QString, QByteArray> filesBefore = filesOnDisk();
        QSignalSpy statuses(store, &FavouritesStore::statusChanged);
        QSignalSpy failures(store, &FavouritesStore::writeFailed);
        // chmod takes the path as encoded bytes.
        const QByteArray folder = QFile::encodeName(dir->path());

        bool changed = true;
        switch (fault) {
        case Fault::FullDisk: {
            // Room for none of the favourites' files.
            const FileSizeLimit fullDisk(16);
            changed = changeThrough(change);
            break;
        }
        case Fault::UnwritableFolder: {
            // 0555 takes away write permission on the folder; because root ignores mode bits, the
            // change runs within asAUser's scope.
            QCOMPARE(::chmod(folder.constData(), 0555), 0);
            {
                const WithoutRootPowers asAUser;
                changed = changeThrough(change);
            }
            // Write permission comes back before cleanup(), which must delete the files in this
            // folder.
            QCOMPARE(::chmod(folder.constData(), 0700), 0);
            break;
        }
        case Fault::SecondPlayer:
            // A second player is modelled by marking this store as not writable.
            store->setWritable(false);
            changed = changeThrough(change);
            break;
        }

        QVERIFY(!changed);
        QVERIFY(filesOnDisk() == filesBefore);
        QCOMPARE(stationsOf(store->stations()), Before);
        // The names and links are counted apart from stationsOf, so a change left half undone in
        // only one of the two lists would show.
        QCOMPARE(store->stations().names().size(), Before.size());
        QCOMPARE(store->stations().links().size(), Before.size());
        QCOMPARE(requestOf(*store, CafeLink), CafeRequest);
        // The request of the favourite that add tried must not linger in memory.
        QCOMPARE(requestOf(*store, "http://127.0.0.1:8000/new"), StreamRequest());
        QVERIFY(!statuses.isEmpty());
        // The second player gets only the status; a failed write gets the status and one
        // writeFailed with its message.
        if (fault == Fault::SecondPlayer) {
            QCOMPARE(statuses.last().at(0).toString(), SecondPlayerStatus);
            QCOMPARE(failures.size(), 0);
        } else {
            QCOMPARE(statuses.last().at(0).toString(), NotChangedStatus);
            QCOMPARE(failures.size(), 1);
            QCOMPARE(failures.at(0).at(0).toString(), QStringLiteral("Unable to write the favorites!"));
        }
    }

    // Past every cleaning where names enter, the list itself refuses a value that would split
    // its file: nothing is written, and the status line says why.
    void lineBreakIsRefused_data()
    {
        QTest::addColumn<Change>("change");
        // The request is filled in, so the check below also shows that a refused add keeps no
        // request.
        QTest::newRow("add, in the name") << Change{Way::Add, {"Evil\nName", "http://127.0.0.1:8000/evil", {"r", "a"}}};
        // A carriage return is refused the same way as a line feed.
        QTest::newRow("edit, in the name") << Change{Way::Edit, {"Evil\rName", SecondLink, {}}, 1};
    }

    void lineBreakIsRefused()
    {
        QFETCH(Change, change);
        const std::map<QString, QByteArray> filesBefore = filesOnDisk();
        QSignalSpy statuses(store, &FavouritesStore::statusChanged);

        QVERIFY(!changeThrough(change));
        QVERIFY(filesOnDisk() == filesBefore);
        QCOMPARE(stationsOf(store->stations()), Before);
        QCOMPARE(requestOf(*store, change.favourite.link), StreamRequest());
        QCOMPARE(statuses.size(), 1);
        QCOMPARE(statuses.at(0).at(0).toString(), LineBreakStatus);
    }

    // A row the list does not have is no change at all.
    void rowOutsideTheListChangesNothing_data()
    {
        QTest::addColumn<Change>("change");
        // Rows -1 and 2 both lie outside a list of two.
        QTest::newRow("edit before the first") << Change{Way::Edit, {"Name", SecondLink, {}}, -1};
        QTest::newRow("edit past the last") << Change{Way::Edit, {"Name", SecondLink, {}}, 2};
        QTest::newRow("remove before the first") << Change{Way::Remove, {}, -1};
        QTest::newRow("remove past the last") << Change{Way::Remove, {}, 2};
    }

    void rowOutsideTheListChangesNothing()
    {
        QFETCH(Change, change);
        const std::map<QString, QByteArray> filesBefore = filesOnDisk();
        QSignalSpy statuses(store, &FavouritesStore::statusChanged);
        QVERIFY(!changeThrough(change));
        QVERIFY(filesOnDisk() == filesBefore);
        QCOMPARE(stationsOf(store->stations()), Before);
        // Unlike the refusals above, a row out of range sends no status at all.
        QCOMPARE(statuses.size(), 0);
    }

    // A player that does not hold the folder saves nothing either, whatever its list holds.
    void readOnlyStoreSavesNothing()
    {
        const std::map<QString, QByteArray> filesBefore = filesOnDisk();
        QSignalSpy statuses(store, &FavouritesStore::statusChanged);
        store->setWritable(false);
        // append goes around add(), so the list now differs from the disk; the link is passed in
        // its stored, encoded form.
        store->stations().append("From the second", EncodeLinkForStorage("http://127.0.0.1/second-player"));
        QVERIFY(!store->save());
        QVERIFY(filesOnDisk() == filesBefore);
        QCOMPARE(statuses.size(), 1);
        QCOMPARE(statuses.at(0).at(0).toString(), SecondPlayerStatus);
    }

    // Favourites as older versions wrote them have no requests file: they read with no
    // requests, and a change that brings none makes no such file. Requests of links that are
    // no favourites are not kept.
    void filesOlderVersionsWroteStillRead()
    {
        delete store;
        // Deleted and rebuilt, so that load() runs on a folder with no requests file.
        QVERIFY(QFile::remove(dir->filePath(RequestsFile)));
        store = new FavouritesStore(dir->path());
        store->load();
        QCOMPARE(stationsOf(store->stations()), Before);
        QCOMPARE(requestOf(*store, CafeLink), StreamRequest());
        QVERIFY(store->add({"Third", "http://127.0.0.1:8000/third", {}}));
        // An added favourite with an empty request still makes no requests file.
        QVERIFY(!dir->exists(RequestsFile));
        QCOMPARE(stationsOnDisk(), (Before + Stations{{"Third", "http://127.0.0.1:8000/third"}}));

        const QByteArray gone("http://127.0.0.1:8000/gone");
        // gone has a request but is no favourite.
        dir->write(RequestsFile, requestsText({{CafeLink, CafeRequest}, {gone, {"http://127.0.0.1/", "Gone Agent"}}}));
        // load() runs again on the same store and reads the rewritten requests file.
        store->load();
        QCOMPARE(requestOf(*store, CafeLink), CafeRequest);
        QCOMPARE(requestOf(*store, gone), StreamRequest());
        // Removing Third, at row 2, rewrites the requests file; only CafeLink's request is in it,
        // because gone was dropped at load.
        QVERIFY(store->remove(2));
        QCOMPARE(requestsOnDisk(*dir), (StreamRequests{{CafeLink, CafeRequest}}));
    }

    // A link among the favourites is not added again, whichever way it comes (the button,
    // Ctrl+D, the finder and the dialog all add through add()): nothing is written, the list
    // and requests stay, and the status line says it is there.
    void stationAlreadyThereIsNotAddedAgain_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("status");

        const QString cafeStatus = QStringLiteral("  Status: Cafe again is already in your favorites.");
        // The status names the favourite by the name given to add, not by the stored one.
        QTest::newRow("add under another name") << Change{Way::Add, {"Cafe again", CafeLink, {}}} << false << cafeStatus;
        QTest::newRow("add with another request")
            << Change{Way::Add, {"Cafe again", CafeLink, {"http://127.0.0.1/other", "Other"}}} << false << cafeStatus;
        QTest::newRow("add the one without a request")
            << Change{Way::Add, {"Second", SecondLink, {"http://127.0.0.1/other", "Other"}}} << false
            << QStringLiteral("  Status: Second is already in your favorites.");
        // The import is accepted although it adds nothing; the playlist below holds the two links
        // the store already has.
        QTest::newRow("import a playlist of it") << Change{Way::ImportFile, {}} << true
            << QStringLiteral("  Status: 0 stations added, 2 already in your favorites, 0 entries not read");
        // CafeLink dropped directly, plus the playlist's two links, makes three already present.
        QTest::newRow("drop it, and a playlist of it") << Change{Way::ImportDropped, {}} << true
            << QStringLiteral("  Status: 0 stations added, 3 already in your favorites, 0 entries not read");
    }

    void stationAlreadyThereIsNotAddedAgain()
    {
        QFETCH(Change, change);
        QFETCH(bool, accepted);
        QFETCH(QString, status);
        // Replaces the playlist written in init(); its user agent line on the Cafe entry must not
        // replace the stored request.
        importedPlaylist = writeOutside(QStringLiteral("again.m3u"),
                                        "#EXTM3U\n#EXTINF:-1,Other name\n#EXTVLCOPT:http-user-agent=Other\n"
                                            + CafeLink + "\n" + SecondLink + "\n");
        const std::map<QString, QByteArray> filesBefore = filesOnDisk();
        QSignalSpy statuses(store, &FavouritesStore::statusChanged);

        // Dropping takes its own list here, not changeThrough's, so every dropped item is already
        // a favourite.
        QCOMPARE(change.way == Way::ImportDropped
                     ? store->importDropped({CafeLink, QUrl::fromLocalFile(importedPlaylist).toEncoded()})
                     : changeThrough(change),
                 accepted);
        QVERIFY(filesOnDisk() == filesBefore);
        QCOMPARE(stationsOf(store->stations()), Before);
        QCOMPARE(requestOf(*store, CafeLink), CafeRequest);
        QCOMPARE(requestOf(*store, SecondLink), StreamRequest());
        QCOMPARE(statuses.size(), 1);
        QCOMPARE(statuses.at(0).at(0).toString(), status);
    }

    // Remove keeps the favourite, its place and its request, until undo puts it back: the
    // files hold what they held before the remove.
    void undoPutsTheRemovedFavouriteBack_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("the first, with a request") << 0;
        QTest::newRow("the last") << 1;
    }

    void undoPutsTheRemovedFavouriteBack()
    {
        QFETCH(int, row);
        QVERIFY(!store->canUndoRemove());
        QVERIFY(store->remove(row));
        QVERIFY(store->canUndoRemove());
        // The removal is on disk at once, with one favourite left.
        QCOMPARE(stationsOnDisk().size(), 1);
        QSignalSpy statuses(store, &FavouritesStore::statusChanged);

        QCOMPARE(store->undoRemove(), std::optional<int>(row));
        QCOMPARE(stationsOnDisk(), Before);
        QCOMPARE(requestsOnDisk(*dir), (StreamRequests{{CafeLink, CafeRequest}}));
        QCOMPARE(stationsOf(store->stations()), Before);
        QCOMPARE(requestOf(*store, CafeLink), CafeRequest);
        QCOMPARE(statuses.size(), 1);
        QCOMPARE(statuses.at(0).at(0).toString(),
                 QStringLiteral("  Status: ") + (row == 0 ? QStringLiteral("Caf\u00e9 Radio") : QStringLiteral("Second"))
                     + QStringLiteral(" is back in your favorites."));
        // Undo works once: after use it is neither offered nor possible.
        QVERIFY(!store->canUndoRemove());
        QVERIFY(!store->undoRemove());
    }

    // Only the last removed comes back; one that cannot be written stays to be undone, and
    // one added again since stays where it is now.
    void undoAfterSeveralRemovesAndFaults()
    {
        QVERIFY(store->remove(0));
        // Row 0 again, now Second, so Second is the last removed and the only one undo can bring
        // back.
        QVERIFY(store->remove(0));
        QVERIFY(store->add({"Third", "http://127.0.0.1:8000/third", {}}));
        {
            const FileSizeLimit fullDisk(16);
            // The undo fails under the size limit, and the next check shows it is still waiting.
            QVERIFY(!store->undoRemove());
        }
        QVERIFY(store->canUndoRemove());
        // Second returns to row 0, its place before removal, ahead of Third.
        QCOMPARE(store->undoRemove(), std::optional<int>(0));
        QCOMPARE(stationsOnDisk(), (Stations{{"Second", SecondLink}, {"Third", "http://127.0.0.1:8000/third"}}));

        QVERIFY(store->remove(0));
        QVERIFY(store->add({"Second again", SecondLink, {}}));
        // Second's link is a favourite again, so undo refuses and the pending undo is dropped.
        QVERIFY(!store->undoRemove());
        QVERIFY(!store->canUndoRemove());
        QCOMPARE(stationsOnDisk(), (Stations{{"Third", "http://127.0.0.1:8000/third"}, {"Second again", SecondLink}}));
    }

    void moveTakesTheFavouriteWithItsRequest_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<Stations>("after");
        const Stations third{{"Third", "http://127.0.0.1:8000/third"}};
        // With Third added there are three rows; an empty expectation marks a move that must
        // return false and change nothing.
        QTest::newRow("down") << 0 << 1 << Stations{Before[1], Before[0]} + third;
        QTest::newRow("up") << 1 << 0 << Stations{Before[1], Before[0]} + third;
        QTest::newRow("first to last") << 0 << 2 << Stations{Before[1]} + third + Stations{Before[0]};
        QTest::newRow("last to first") << 2 << 0 << third + Before;
        QTest::newRow("onto itself") << 1 << 1 << Stations();
        QTest::newRow("past the last") << 2 << 3 << Stations();
        QTest::newRow("before the first") << 0 << -1 << Stations();
        QTest::newRow("from outside") << 3 << 0 << Stations();
    }

    void moveTakesTheFavouriteWithItsRequest()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(Stations, after);
        QVERIFY(store->add({"Third", "http://127.0.0.1:8000/third", {}}));
        const Stations before = stationsOnDisk();

        // move returns true only when the order changed.
        QCOMPARE(store->move(from, to), !after.isEmpty());
        QCOMPARE(stationsOnDisk(), after.isEmpty() ? before : after);
        QCOMPARE(stationsOf(store->stations()), after.isEmpty() ? before : after);
        // Moves leave the requests file as it was, since requests are kept by link, not by row.
        QCOMPARE(requestsOnDisk(*dir), (StreamRequests{{CafeLink, CafeRequest}}));
    }

    void moveThatCannotBeWrittenChangesNothing()
    {
        const std::map<QString, QByteArray> filesBefore = filesOnDisk();
        {
            const FileSizeLimit fullDisk(16);
            // Under the size limit the move fails, and the list keeps its order in memory.
            QVERIFY(!store->move(0, 1));
        }
        QVERIFY(filesOnDisk() == filesBefore);
        QCOMPARE(stationsOf(store->stations()), Before);
    }

    // Exported and imported into other favourites, the stations come back the same, and in
    // M3U their requests with them.
    void exportImportsBack_data()
    {
        QTest::addColumn<PlaylistFileFormat>("format");
        QTest::addColumn<StreamRequests>("requestsBack");
        QTest::newRow("m3u") << PlaylistFileFormat::M3u << StreamRequests{{CafeLink, CafeRequest}};
        QTest::newRow("pls") << PlaylistFileFormat::Pls << StreamRequests{};
        QTest::newRow("xspf") << PlaylistFileFormat::Xspf << StreamRequests{};
    }

    void exportImportsBack()
    {
        QFETCH(PlaylistFileFormat, format);
        QFETCH(StreamRequests, requestsBack);
        // The name has no extension, so the writer adds the format's own; the listing below finds
        // the one file written.
        QVERIFY(store->exportTo(outside->filePath(QStringLiteral("mine")), format));

        const QStringList written = QDir(outside->path()).entryList({QStringLiteral("mine*")});
        QCOMPARE(written.size(), 1);
        TempDataDir other;
        FavouritesStore imported(other.path());
        imported.load();
        QVERIFY(imported.importPlaylistFile(outside->filePath(written.first())));
        // The names come back as UTF-8 bytes, not in the single-byte form fav.dat was seeded with.
        const Stations back{{"Caf\xc3\xa9 Radio", CafeLink}, {"Second", SecondLink}};
        QCOMPARE(stationsOf(imported.stations()), back);
        // Only M3U carries the request, through its #EXTVLCOPT lines; PLS and XSPF bring the
        // stations back without one.
        QCOMPARE(requestsOnDisk(other), requestsBack);
        QCOMPARE(requestOf(imported, CafeLink), requestsBack.value(CafeLink));
    }

    // The name's extension tells the format, whatever was chosen in the dialog; the format
    // chosen is written under any other name, its extension added to a name that has none.
    void exportTellsWhereItWrote_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<std::optional<PlaylistFileFormat>>("format");
        QTest::addColumn<QString>("writtenName");
        QTest::addColumn<QByteArray>("begins");
        QTest::addColumn<QString>("status");
        const QByteArray m3u("#EXTM3U\n#EXTINF:-1,Caf\xc3\xa9 Radio\n#EXTVLCOPT:http-referrer=http://127.0.0.1/cafe-page\n"
                             "#EXTVLCOPT:http-user-agent=Cafe Agent\nhttp://127.0.0.1:8000/cafe\n#EXTINF:-1,Second\n"
                             "http://127.0.0.1:8000/second\n");
        const QByteArray pls("[playlist]\nFile1=http://127.0.0.1:8000/cafe\nTitle1=Caf\xc3\xa9 Radio\n");
        const QByteArray xspf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist version=\"1\"");
        // An empty optional means no format was chosen, so the name alone decides.
        const std::optional<PlaylistFileFormat> byName;
        QTest::newRow("m3u by name") << "mine.m3u" << byName << "mine.m3u" << m3u
                                     << "  Status: Favorites exported to mine.m3u";
        QTest::newRow("pls by name") << "mine.pls" << byName << "mine.pls" << pls
                                     << "  Status: Favorites exported to mine.pls";
        // An extension that names no format is written as M3U.
        QTest::newRow("other name is m3u") << "mine.txt" << byName << "mine.txt" << m3u
                                           << "  Status: Favorites exported to mine.txt";
        QTest::newRow("pls chosen, no extension")
            << "mine" << std::optional(PlaylistFileFormat::Pls) << "mine.pls" << pls
            << "  Status: Favorites exported to mine.pls";
        QTest::newRow("xspf chosen, no extension")
            << "mine" << std::optional(PlaylistFileFormat::Xspf) << "mine.xspf" << xspf
            << "  Status: Favorites exported to mine.xspf";
        QTest::newRow("m3u chosen, no extension")
            << "mine" << std::optional(PlaylistFileFormat::M3u) << "mine.m3u" << m3u
            << "  Status: Favorites exported to mine.m3u";
        QTest::newRow("pls chosen, an extension kept")
            << "mine.list" << std::optional(PlaylistFileFormat::Pls) << "mine.list" << pls
            << "  Status: Favorites exported to mine.list";
        // The typed extension wins over the format chosen.
        QTest::newRow("m3u chosen, pls typed")
            << "mine.pls" << std::optional(PlaylistFileFormat::M3u) << "mine.pls" << pls
            << "  Status: Favorites exported to mine.pls";
        QTest::newRow("pls chosen, xspf typed in capitals")
            << "mine.XSPF" << std::optional(PlaylistFileFormat::Pls) << "mine.XSPF" << xspf
            << "  Status: Favorites exported to mine.XSPF";
        QTest::newRow("xspf chosen, m3u8 typed")
            << "mine.m3u8" << std::optional(PlaylistFileFormat::Xspf) << "mine.m3u8" << m3u
            << "  Status: Favorites exported to mine.m3u8";
        // The folder does not exist, so the export fails and the status carries the full path,
        // which is filled in below.
        QTest::newRow("folder that is not there")
            << "missing/mine" << std::optional(PlaylistFileFormat::Pls) << "missing/mine.pls" << QByteArray()
            << "  Status: Unable to write %1";
    }

    void exportTellsWhereItWrote()
    {
        QFETCH(QString, fileName);
        QFETCH(std::optional<PlaylistFileFormat>, format);
        QFETCH(QString, writtenName);
        QFETCH(QByteArray, begins);
        QFETCH(QString, status);
        const QString written = outside->filePath(writtenName);
        QSignalSpy statuses(store, &FavouritesStore::statusChanged);

        // exportTo returns true exactly when a file is expected.
        QCOMPARE(store->exportTo(outside->filePath(fileName), format), !begins.isEmpty());
        QCOMPARE(statuses.size(), 1);
        QCOMPARE(statuses.at(0).at(0).toString(), status.contains(u'%') ? status.arg(written) : status);
        QFile exported(written);
        if (!begins.isEmpty()) {
            QVERIFY(exported.open(QIODevice::ReadOnly));
            const QByteArray text = exported.readAll();
            QVERIFY2(text.startsWith(begins), text.constData());
            // Exactly one file matches, so no second copy with another extension was written.
            QCOMPARE(QDir(outside->path()).entryList({QStringLiteral("mine*")}), QStringList{writtenName});
        } else {
            QVERIFY(!exported.exists());
        }
    }
};

QTEST_GUILESS_MAIN(TestFavouritesStore)
#include "test_favourites_store.moc"
