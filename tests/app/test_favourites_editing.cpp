/*
 * Tests that changes to the favourites made through the favourites library, the playlist window's
 * buttons, the station dialog and drag and drop reach the favourites files. Each test starts from
 * init, which writes a one-station radio catalogue and one existing favourite and then starts a
 * fresh player; cleanup destroys it. Results are read two ways: favouritesShown reads the list in
 * the window and favouritesOnDisk rereads the files, both decoding stored links so they compare
 * against plain links. Tests driven by the dialog must call answerStationDialog before the action,
 * because the queued answer runs only inside the dialog's modal event loop.
 */
#include "CatalogueFiles.h"
#include "FileFaults.h"
#include "LinkCodec.h"
#include "PlaylistFile.h"
#include "PlayerFixture.h"
#include "StationDialog.h"
#include "StationList.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

using Stations = QList<std::pair<QByteArray, QByteArray>>;

// The listener's own stations on the favourites page: added, edited, imported from playlists
// and exported to them. Every change is in the favourites files at once, read back here as
// the next start reads them.
class TestFavouritesEditing : public QObject
{
    Q_OBJECT

private:
    // Created anew by init for each test and destroyed by cleanup, so every test sees freshly
    // written files.
    std::unique_ptr<PlayerFixture> fixture;

    TfrmPlaylist &playlist() { return fixture->player()->playlist(); }

    // The favourites as the files hold them: names and decoded links.
    Stations favouritesOnDisk() const
    {
        // ReadFavouriteFiles fills an empty list from the folder, the way a start reads it; a row
        // without a link is decoded as an empty link.
        StationList read;
        ReadFavouriteFiles(fixture->dir.path(), read);
        Stations stations;
        for (qsizetype row = 0; row < read.count(); ++row)
            stations.append({read.name(row), DecodeStoredLink(read.link(row).value_or(QByteArray()))});
        return stations;
    }

    Stations favouritesShown()
    {
        // The same pairs as the window holds them, without reading the files.
        const StationList &list = playlist().stations(FavouritesCategory);
        Stations stations;
        for (qsizetype row = 0; row < list.count(); ++row)
            stations.append({list.name(row), DecodeStoredLink(list.link(row).value_or(QByteArray()))});
        return stations;
    }

    // Returns the full path, because the import and open calls need a path rather than a bare
    // name.
    QString writeFile(const QString &name, const QByteArray &text)
    {
        fixture->dir.write(name, text);
        return fixture->dir.filePath(name);
    }

    // Answers the station dialog that the action opens, as a listener types into it.
    void answerStationDialog(const QString &name, const QString &link, QString *problem = nullptr)
    {
        // A zero-delay timer fires only once an event loop runs, which is the modal loop of the
        // dialog that the following action opens. Everything, including the problem pointer, is
        // captured by value; the caller's string lives until the action returns.
        QTimer::singleShot(0, this, [=] {
            auto *dialog = qobject_cast<StationDialog *>(QApplication::activeModalWidget());
            // A failed QVERIFY here returns only from the lambda, but it still records the failure
            // against the running test.
            QVERIFY(dialog);
            dialog->nameEdit().setText(name);
            dialog->linkEdit().setText(link);
            dialog->accept();
            // When a problem is wanted, the dialog's problem text is read after accept and the
            // dialog is rejected, which ends it in case accept left it open on a refused link.
            if (problem) {
                *problem = dialog->problem();
                dialog->reject();
            }
        });
    }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        // Only the radio catalogue gets a station, so the imports and edits here all work on the
        // favourites.
        fixture->dir.writeRadioCatalogue({{"Catalogue Radio", "http://127.0.0.1:9/catalogue"}});
        // One favourite already there, its name in Windows-1252: it must stay byte for byte.
        fixture->dir.writeCategory(FavouritesCategory, {{"Caf\xe9 Radio", "http://127.0.0.1:8000/cafe"}});
        fixture->start();
    }

    void cleanup() { fixture.reset(); }

    void importedM3uIsInTheFilesAtOnce()
    {
        // Used below as a prefix: an import must append names and leave the existing name's
        // Windows-1252 bytes untouched.
        const QByteArray before = fixture->dir.read(QStringLiteral("fav.dat"));
        fixture->player()->application().library().favourites().importPlaylistFile(writeFile(
            QStringLiteral("three.m3u"),
            "#EXTM3U\n#EXTINF:-1 tvg-logo=\"logo.png\" group-title=\"News\",One\n#EXTVLCOPT:http-referrer=http://127.0.0.1/\n"
            "http://127.0.0.1:8000/one\n#EXTINF:-1,Two\nicy://127.0.0.1:8000/two\n#EXTINF:-1,Script\njavascript:alert(1)\n"
            "#EXTINF:-1,Cafe again\nhttp://127.0.0.1:8000/cafe\n#EXTINF:-1,Three\nhttp://127.0.0.1:8000/three\n"
            "#EXTINF:-1,lost\n"));
        QCOMPARE(fixture->player()->statusText(),
                 QStringLiteral("  Status: 3 stations added, 1 already in your favorites, 2 entries not read"));
        const Stations expected{{"Caf\xe9 Radio", "http://127.0.0.1:8000/cafe"},
                                {"One", "http://127.0.0.1:8000/one"},
                                {"Two", "http://127.0.0.1:8000/two"},
                                {"Three", "http://127.0.0.1:8000/three"}};
        QCOMPARE(favouritesShown(), expected);
        QCOMPARE(favouritesOnDisk(), expected);
        QVERIFY(fixture->dir.read(QStringLiteral("fav.dat")).startsWith(before));
        QVERIFY(fixture->dialogs.shown.isEmpty());
    }

    void refusedPlaylistAddsNothing()
    {
        QByteArray many;
        // The loop runs MaxPlaylistEntries + 1 times, one entry over the limit, and the whole file
        // is refused rather than cut short.
        for (int i = 0; i <= MaxPlaylistEntries; ++i)
            many += "http://127.0.0.1/" + QByteArray::number(i) + '\n';
        fixture->player()->application().library().favourites().importPlaylistFile(writeFile(QStringLiteral("many.m3u"), many));
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: The playlist holds more than 100,000 entries."));
        // Neither the list nor the files gain a single entry from the refused playlist.
        QCOMPARE(favouritesShown().size(), 1);
        QCOMPARE(favouritesOnDisk().size(), 1);
    }

    void importThatCannotBeWrittenAddsNothing()
    {
        const QString path = writeFile(QStringLiteral("two.pls"), "[playlist]\nFile1=http://127.0.0.1/a\nFile2=http://127.0.0.1/b\n");
        // The bytes of both files are kept to show that a failed write leaves them exactly as they
        // were.
        const QByteArray names = fixture->dir.read(QStringLiteral("fav.dat"));
        const QByteArray links = fixture->dir.read(QStringLiteral("sys4.dat"));
        {
            // As a full disk: nothing of more than a few bytes can be written.
            FileSizeLimit fullDisk(16);
            // The size limit lasts only until the closing brace, so the reads below run without
            // it.
            fixture->player()->application().library().favourites().importPlaylistFile(path);
        }
        // The list in the window is rolled back to the one original favourite, not left with the
        // unsaved entries.
        QCOMPARE(favouritesShown(), (Stations{{"Caf\xe9 Radio", "http://127.0.0.1:8000/cafe"}}));
        QCOMPARE(fixture->dir.read(QStringLiteral("fav.dat")), names);
        QCOMPARE(fixture->dir.read(QStringLiteral("sys4.dat")), links);
        // The failure is reported once, as a dialog, in addition to leaving everything unchanged.
        QCOMPARE(fixture->dialogs.shown.size(), 1);
        QCOMPARE(fixture->dialogs.shown[0].text, QStringLiteral("Unable to write the favorites!"));
    }

    void exportReimportsToTheSameList_data()
    {
        QTest::addColumn<QString>("fileName");
        // The start of the exported text: the existing favourite comes first, with its
        // Windows-1252 name written out as UTF-8.
        QTest::addColumn<QByteArray>("begins");
        QTest::newRow("m3u") << "mine.m3u" << QByteArray("#EXTM3U\n#EXTINF:-1,Caf\xc3\xa9 Radio\nhttp://127.0.0.1:8000/cafe\n");
        QTest::newRow("pls") << "mine.pls" << QByteArray("[playlist]\nFile1=http://127.0.0.1:8000/cafe\nTitle1=Caf\xc3\xa9 Radio\n");
    }

    void exportReimportsToTheSameList()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, begins);
        // The comma, quotes, equals sign, semicolon and query characters are there to check that
        // characters with meaning in M3U or PLS lines survive the export and the import back.
        QVERIFY(fixture->player()->application().library().favourites().add({"Comma, \"quoted\" = ; station", "rtsp://127.0.0.1/a.rm", {}}));
        QVERIFY(fixture->player()->application().library().favourites().add({"Plain", "http://127.0.0.1/plain?a=1&b=2", {}}));
        const QString path = fixture->dir.filePath(fileName);
        fixture->player()->application().library().favourites().exportTo(path);
        const QByteArray text = fixture->dir.read(fileName);
        QVERIFY2(text.startsWith(begins), text.constData());

        // Into empty favourites: the same names (as UTF-8) and links come back.
        fixture->drop();
        // After the drop the favourites are rewritten as empty, so the counts after import are 3
        // added and 0 already there.
        fixture->dir.writeCategory(FavouritesCategory, {});
        fixture->start();
        fixture->player()->application().library().favourites().importPlaylistFile(path);
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: 3 stations added, 0 already in your favorites, 0 entries not read"));
        // The first name comes back as UTF-8 bytes, not as the Windows-1252 bytes it was exported
        // from.
        const Stations expected{{"Caf\xc3\xa9 Radio", "http://127.0.0.1:8000/cafe"},
                                {"Comma, \"quoted\" = ; station", "rtsp://127.0.0.1/a.rm"},
                                {"Plain", "http://127.0.0.1/plain?a=1&b=2"}};
        QCOMPARE(favouritesOnDisk(), expected);
    }

    void addStationDialogAddsAndWrites_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("link");
        // The bytes expected in the files, which need not equal what was typed into the dialog.
        QTest::addColumn<QByteArray>("storedName");
        QTest::addColumn<QByteArray>("storedLink");

        QTest::newRow("named") << "My Radio" << "http://127.0.0.1:8000/mine" << QByteArray("My Radio")
                               << QByteArray("http://127.0.0.1:8000/mine");
        QTest::newRow("no name: the host") << "" << "icyx://127.0.0.1:8000/x" << QByteArray("127.0.0.1")
                                           << QByteArray("http://127.0.0.1:8000/x");
    }

    void addStationDialogAddsAndWrites()
    {
        QFETCH(QString, name);
        QFETCH(QString, link);
        QFETCH(QByteArray, storedName);
        QFETCH(QByteArray, storedLink);

        answerStationDialog(name, link);
        playlist().AddStationClick();
        // The new station is last and the original favourite is still first and unchanged.
        QCOMPARE(favouritesOnDisk().last(), std::make_pair(storedName, storedLink));
        QCOMPARE(favouritesOnDisk().first(), std::make_pair(QByteArray("Caf\xe9 Radio"), QByteArray("http://127.0.0.1:8000/cafe")));
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Station has been added to favourites."));
    }

    void addStationRefusesALinkThePlayerDoesNotPlay()
    {
        QString problem;
        answerStationDialog(QStringLiteral("Bad"), QStringLiteral("javascript:alert(1)"), &problem);
        playlist().AddStationClick();
        // The refused link is reported in the dialog, and the favourites on disk still hold only
        // the original one.
        QCOMPARE(problem, QStringLiteral("Quillo Vela does not play javascript: links."));
        QCOMPARE(favouritesOnDisk().size(), 1);
    }

    void editChangesTheFavouriteInPlace()
    {
        // A second favourite is added through the library so that Edit can act on row 1, not only
        // on the original.
        QVERIFY(fixture->player()->application().library().favourites().add({"Second", "http://127.0.0.1/second", {}}));
        playlist().namesList(FavouritesCategory).setSelectedRow(1);
        answerStationDialog(QStringLiteral("Second, renamed"), QStringLiteral("https://127.0.0.1/moved"));
        playlist().EditStationClick();
        const Stations expected{{"Caf\xe9 Radio", "http://127.0.0.1:8000/cafe"}, {"Second, renamed", "https://127.0.0.1/moved"}};
        QCOMPARE(favouritesOnDisk(), expected);
        // The selection stays on the edited row instead of jumping elsewhere.
        QCOMPARE(playlist().namesList(FavouritesCategory).selectedRow(), 1);

        // The Windows-1252 name left as it is keeps its bytes; only the link changes.
        playlist().namesList(FavouritesCategory).setSelectedRow(0);
        answerStationDialog(QString::fromUtf8("Caf\xc3\xa9 Radio"), QStringLiteral("http://127.0.0.1:8000/cafe2"));
        playlist().EditStationClick();
        QCOMPARE(favouritesOnDisk().first(), std::make_pair(QByteArray("Caf\xe9 Radio"), QByteArray("http://127.0.0.1:8000/cafe2")));
    }

    void droppedOnTheFavouritesListAddsItsEntries()
    {
        const QString list = writeFile(QStringLiteral("drop.xspf"),
                                       "<playlist><trackList><track><title>Dropped</title>"
                                       "<location>http://127.0.0.1/dropped</location></track></trackList></playlist>");
        TfrmPlaylist &window = playlist();
        // The window is shown on the favourites page and the test waits until it is exposed, so
        // the drop lands on the favourites list.
        window.show();
        window.setActivePage(FavouritesCategory);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StationListView &favourites = window.namesList(FavouritesCategory);
        QMimeData data;
        // The local playlist file contributes its entries, while the mms link is added directly
        // and named after its host.
        data.setUrls({QUrl::fromLocalFile(list), QUrl(QStringLiteral("mms://127.0.0.1/live"))});
        // The events are sent to the window, so the list's centre is given in the window's
        // coordinates.
        const QPoint where = favourites.mapTo(&window, favourites.rect().center());
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Drag-enter is sent before the drop, as a real drag would send it; no mouse is involved.
        QCoreApplication::sendEvent(&window, &enter);
        QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        const Stations expected{{"Caf\xe9 Radio", "http://127.0.0.1:8000/cafe"},
                                {"Dropped", "http://127.0.0.1/dropped"},
                                {"127.0.0.1", "mms://127.0.0.1/live"}};
        QCOMPARE(favouritesOnDisk(), expected);
        // Dropping adds stations without starting any playback.
        QVERIFY(fixture->player()->playingText().isEmpty());
    }

    void stationPlayedFromOutsideIsAddedUnderItsTitle()
    {
        // Opening a PLS plays its entry, and the PLS title becomes the favourite's name when it is
        // added.
        fixture->player()->session().openUri(writeFile(QStringLiteral("one.pls"), "[playlist]\nFile1=http://127.0.0.1/outside\nTitle1=Outside FM\n"));
        fixture->player()->butAddtoFavClick();
        QCOMPARE(favouritesShown().last(), std::make_pair(QByteArray("Outside FM"), QByteArray("http://127.0.0.1/outside")));
    }
};

QTEST_MAIN(TestFavouritesEditing)
#include "test_favourites_editing.moc"
