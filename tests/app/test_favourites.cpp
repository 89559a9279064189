#include "CatalogueFiles.h"
#include "FileFaults.h"
#include "LinkCodec.h"
#include "PlayerTestSetup.h"
#include "RecordingDialogs.h"
#include "StationListView.h"
#include "TForm1.h"
#include "TerminationSignals.h"
#include "TempDataDir.h"
#include "TfrmPlaylist.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>

class TestFavourites : public QObject
{
    Q_OBJECT

private:
    TempDataDir *dir = nullptr;
    RecordingDialogs dialogs;
    PlayerTestSetup engines;
    TForm1 *player = nullptr;

    void start()
    {
        player = startPlayer(engines, dir->path(), dialogs);
        QVERIFY(player->isFirstActivationDone());
    }

    void select(Category category, int row)
    {
        player->playlist().namesList(category).setSelectedRow(row);
        player->playlist().SelectStation(category);
    }

    // Adds the second TV station to the favourites and hides the windows, as in the tray.
    void addFavouriteAndHide()
    {
        select(TvCategory, 1);
        player->butAddtoFavClick();
        player->hide();
    }

    void verifyAddedFavouriteWritten()
    {
        QCOMPARE(dir->read("fav.dat"), QByteArray("Z\xc3\xbcrich TV\r\n"));
        QCOMPARE(dir->read("sys4.dat"), EncodeLinkForStorage("http://127.0.0.1/two") + "\r\n");
    }

private slots:
    void init()
    {
        dir = new TempDataDir;
        dialogs.shown.clear();
        for (const CategoryFiles &files : CatalogueFileNames) {
            dir->write(files.names, "Caf\xe9 Jazz\r\nZ\xc3\xbcrich TV\r\n");
            dir->write(files.links, EncodeLinkForStorage("http://127.0.0.1/one\r") + "\r\n"
                                        + EncodeLinkForStorage("http://127.0.0.1/two") + "\r\n");
        }
        dir->write("fav.dat", "");
        dir->write("sys4.dat", "");
        start();
    }

    void cleanup()
    {
        delete player;
        player = nullptr;
        delete dir;
    }

    void addingWithoutAStationAddsNothing()
    {
        player->butAddtoFavClick();
        QCOMPARE(player->statusText(), QStringLiteral("  Status: Please select station You wish to add."));
        QCOMPARE(player->playlist().stations(FavouritesCategory).count(), 0);
    }

    void addedFavouriteGivesTheSameLink()
    {
        select(TvCategory, 0);
        const QByteArray link = player->currentLink();
        QCOMPARE(link, QByteArray("http://127.0.0.1/one\r"));
        player->butAddtoFavClick();
        player->butAddtoFavClick();
        QCOMPARE(player->statusText(), QStringLiteral("  Status: Station has been added to favourites."));

        const StationList &favourites = player->playlist().stations(FavouritesCategory);
        QCOMPARE(favourites.count(), 2);
        QCOMPARE(favourites.name(1), favourites.name(0));
        QCOMPARE(player->playlist().namesList(TvCategory).selectedRow(), 0);

        select(FavouritesCategory, 1);
        QCOMPARE(player->currentName(), QByteArray("Caf\xe9 Jazz"));
        QCOMPARE(player->currentLink(), link);
    }

    void favouritesSurviveARestartByteForByte()
    {
        select(RadioCategory, 1);
        player->butAddtoFavClick();
        select(CamsCategory, 0);
        player->butAddtoFavClick();
        player->close();
        const QByteArray names = dir->read("fav.dat");
        const QByteArray links = dir->read("sys4.dat");
        QCOMPARE(names, QByteArray("Z\xc3\xbcrich TV\r\nCaf\xe9 Jazz\r\n"));

        delete player;
        start();
        QCOMPARE(player->playlist().stations(FavouritesCategory).count(), 2);
        QCOMPARE(player->playlist().stations(FavouritesCategory).data(
                     player->playlist().stations(FavouritesCategory).index(0), Qt::DisplayRole).toString(),
                 QStringLiteral("Z\u00fcrich TV"));
        player->close();
        QCOMPARE(dir->read("fav.dat"), names);
        QCOMPARE(dir->read("sys4.dat"), links);
    }

    // On a disk that fills up, removing a favourite must not write the shorter names beside
    // the old links, which would give every later favourite its neighbour's link: both files
    // stay as they were, and the user hears of it.
    void favouritesThatCannotBeWrittenStayWhole()
    {
        for (int i = 0; i < 12; ++i) {
            select(Category(i % 3), i % 2);
            player->butAddtoFavClick();
        }
        player->close();
        delete player;
        start();
        const QByteArray names = dir->read("fav.dat");
        const QByteArray links = dir->read("sys4.dat");
        select(FavouritesCategory, 1);
        player->playlist().butRemoveClick();
        QCOMPARE(player->playlist().stations(FavouritesCategory).count(), 11);
        {
            // Room for the settings and the names, not for the links.
            const qsizetype room = qMax(names.size(), dir->read(settingsFileName()).size());
            QVERIFY(room < links.size() * 11 / 12);
            const FileSizeLimit fullDisk(room);
            player->close();
        }
        QCOMPARE(dir->read("fav.dat"), names);
        QCOMPARE(dir->read("sys4.dat"), links);
        QVERIFY(!dialogs.shown.isEmpty());
        QCOMPARE(dialogs.shown[0].kind, RecordingDialogs::Shown::Error);
        QCOMPARE(dialogs.shown[0].text, QStringLiteral("Unable to write the favourites!"));
        QCOMPARE(QDir(dir->path()).entryList({"fav*", "sys4*"}, QDir::Files | QDir::Hidden), (QStringList{"fav.dat", "sys4.dat"}));
    }

    // Two players on one folder, with no session bus to hand the second start over to the
    // first: the second only reads, says so, and writes nothing when it closes; the first
    // saves its favourites as usual.
    void secondPlayerOnOneFolderWritesNothing()
    {
        select(TvCategory, 0);
        player->butAddtoFavClick();
        QVERIFY(player->writesDataDirectory());
        TForm1 *second = startPlayer(engines, dir->path(), dialogs);
        QVERIFY(second->isFirstActivationDone());
        QVERIFY(!second->writesDataDirectory());
        QCOMPARE(second->statusText(), QStringLiteral("  Status: Another player uses this folder: nothing will be saved."));
        const QStringList filesBefore = QDir(dir->path()).entryList(QDir::Files | QDir::Hidden);
        const QByteArray settingsBefore = dir->read(settingsFileName());
        const QByteArray favouritesBefore = dir->read("fav.dat");

        // Add to favorites there says what became of the station.
        second->playlist().namesList(RadioCategory).setSelectedRow(1);
        second->playlist().SelectStation(RadioCategory);
        second->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(second));
        QTest::keyClick(second, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(second->statusText(), QStringLiteral("  Status: Another player uses this folder: the favourites were not changed."));
        QCOMPARE(second->playlist().stations(FavouritesCategory).count(), 1);
        QCOMPARE(dir->read("fav.dat"), favouritesBefore);
        // So does the finder's.
        QVERIFY(!second->addFoundStationToFavourites({"Found", "http://127.0.0.1/found", "http://127.0.0.1/", {}}));
        QCOMPARE(second->playlist().stations(FavouritesCategory).count(), 1);

        second->playlist().stations(FavouritesCategory).append("from the second", "link");
        second->close();
        delete second;
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        QCOMPARE(dir->read(settingsFileName()), settingsBefore);
        QCOMPARE(dir->read("fav.dat"), favouritesBefore);

        player->close();
        QCOMPARE(dir->read("fav.dat"), QByteArray("Caf\xe9 Jazz\r\n"));
        QVERIFY(dialogs.shown.isEmpty());
    }

    // A player waits in the tray all day; when the session ends it is not the user who
    // closes it. SIGTERM comes at logout and shutdown, SIGHUP and SIGINT when the terminal
    // goes: each must write the favourites as Exit does.
    void endingSignalSavesTheFavourites_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void endingSignalSavesTheFavourites()
    {
        QFETCH(int, signalNumber);
        TerminationSignals termination;
        connect(&termination, &TerminationSignals::requested, player, &TForm1::Exit1Click);
        QSignalSpy closed(player, &TForm1::closed);
        addFavouriteAndHide();

        std::raise(signalNumber);
        QVERIFY(closed.wait());
        verifyAddedFavouriteWritten();
    }

    // A session manager's "die" makes Qt quit the program while its windows are still open
    // or hidden in the tray. This test runs last: the application cannot run its loop again.
    void quittingTheProgramSavesTheFavourites()
    {
        addFavouriteAndHide();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        verifyAddedFavouriteWritten();
    }
};

QTEST_MAIN(TestFavourites)
#include "test_favourites.moc"
