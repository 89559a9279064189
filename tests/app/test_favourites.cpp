#include "CatalogueFiles.h"
#include "LinkCodec.h"
#include "PlayerTestSetup.h"
#include "RecordingDialogs.h"
#include "StationListView.h"
#include "TForm1.h"
#include "TerminationSignals.h"
#include "TempDataDir.h"
#include "TfrmPlaylist.h"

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
