#include "CatalogueFiles.h"
#include "DirectoryChanges.h"
#include "FileFaults.h"
#include "FavouriteSideFiles.h"
#include "FileSetInstall.h"
#include "LinkCodec.h"
#include "PlayerFixture.h"
#include "StationListView.h"
#include "TerminationSignals.h"
#include "TfrmPlaylist.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>


Q_DECLARE_METATYPE(Station)

namespace {

const QString RequestsFile = FavouriteFactFileName(FavouriteFact::Request);
const QStringList FavouritesFiles = {QStringLiteral("fav.dat"), QStringLiteral("sys4.dat"), RequestsFile};

// A favourite that the finder adds with the referrer and user agent it needs.
const Station KeptFavourite{"Kept TV", "http://127.0.0.1/kept", {"http://127.0.0.1/kept-page", "Kept Agent"}};

// Which of the favourites files were put in place (created, or renamed over the old one) while
// it watches their directory, in that order.
class PlacedFavouritesFiles
{
public:
    explicit PlacedFavouritesFiles(const QString &directory)
        : m_changes(directory)
    {
    }

    QStringList names() const
    {
        QStringList placed;
        for (const QString &change : m_changes.read()) {
            if (change.startsWith(u'+') && FavouritesFiles.contains(change.sliced(1)))
                placed.append(change.sliced(1));
        }
        return placed;
    }

private:
    DirectoryChanges m_changes;
};

} // namespace

class TestFavourites : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerFixture> fixture;

    // As a nearly full disk: room for the small favourites files of these tests.
    static constexpr rlim_t DiskRoom = 4096;

    void start() { QVERIFY(fixture->start()->isFirstActivationDone()); }

    // What the favourite of a link is played with; nothing for a link that is no favourite.
    StreamRequest requestOf(const QByteArray &link)
    {
        return fixture->player()->application().library().favourites().find(link).value_or(Station()).request;
    }

    void select(Category category, int row)
    {
        fixture->player()->playlist().namesList(category).setSelectedRow(row);
        fixture->player()->playlist().SelectStation(category);
    }

    // Adds the second TV station to the favourites and hides the windows, as in the tray.
    void addFavouriteAndHide()
    {
        select(TvCategory, 1);
        fixture->player()->butAddtoFavClick();
        fixture->player()->hide();
    }

    void verifyAddedFavouriteWritten()
    {
        QCOMPARE(fixture->dir.read("fav.dat"), QByteArray("Z\xc3\xbcrich TV\r\n"));
        QCOMPARE(fixture->dir.read("sys4.dat"), EncodeLinkForStorage("http://127.0.0.1/two") + "\r\n");
    }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        fixture->dir.writeCatalogue(
            [](Category category) {
                return category == FavouritesCategory
                    ? StationRows()
                    : StationRows{{"Caf\xe9 Jazz", "http://127.0.0.1/one\r"}, {"Z\xc3\xbcrich TV", "http://127.0.0.1/two"}};
            },
            TempDataDir::Links::Encoded);
        start();
    }

    // A player killed while it wrote the favourites, after the links but before the names:
    // the next start puts the old files back before it reads them, so that each name keeps its
    // own link.
    void favouritesLeftHalfWrittenAreMadeWholeAtStart()
    {
        fixture->drop();
        const QByteArray links = EncodeLinkForStorage("http://127.0.0.1/one") + "\r\n"
            + EncodeLinkForStorage("http://127.0.0.1/two") + "\r\n";
        fixture->dir.write("fav.dat", "One\r\nTwo\r\n");
        fixture->dir.write("sys4.dat", EncodeLinkForStorage("http://127.0.0.1/two") + "\r\n");
        fixture->dir.write("sys4.dat.k1ll3d.old", links);
        fixture->dir.write("fav.dat.k1ll3d.old", "One\r\nTwo\r\n");
        const auto line = [](const QByteArray &name) { return name + '\t' + name + ".k1ll3d.old\n"; };
        fixture->dir.write(InstallJournalName, line("sys4.dat") + line("fav.dat"));

        start();
        const StationList &favourites = fixture->player()->playlist().stations(FavouritesCategory);
        QCOMPARE(favourites.count(), 2);
        QCOMPARE(DecodeStoredLink(favourites.link(1).value_or(QByteArray())), QByteArray("http://127.0.0.1/two"));
        QCOMPARE(fixture->dir.read("sys4.dat"), links);
        QVERIFY(!fixture->dir.exists(InstallJournalName));
    }

    void cleanup() { fixture.reset(); }

    void addingWithoutAStationAddsNothing()
    {
        fixture->player()->butAddtoFavClick();
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Please select station You wish to add."));
        QCOMPARE(fixture->player()->playlist().stations(FavouritesCategory).count(), 0);
    }

    void addedFavouriteGivesTheSameLink()
    {
        select(TvCategory, 0);
        const QByteArray link = fixture->player()->session().current().link;
        QCOMPARE(link, QByteArray("http://127.0.0.1/one\r"));
        fixture->player()->butAddtoFavClick();
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Station has been added to favourites."));
        // The same station is among the favourites once.
        fixture->player()->butAddtoFavClick();
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Caf\u00e9 Jazz is already in your favorites."));

        const StationList &favourites = fixture->player()->playlist().stations(FavouritesCategory);
        QCOMPARE(favourites.count(), 1);
        QCOMPARE(fixture->player()->playlist().namesList(TvCategory).selectedRow(), 0);

        select(FavouritesCategory, 0);
        QCOMPARE(fixture->player()->session().current().name, QByteArray("Caf\xe9 Jazz"));
        QCOMPARE(fixture->player()->session().current().link, link);
    }

    void favouritesSurviveARestartByteForByte()
    {
        select(RadioCategory, 1);
        fixture->player()->butAddtoFavClick();
        select(CamsCategory, 0);
        fixture->player()->butAddtoFavClick();
        fixture->player()->close();
        const QByteArray names = fixture->dir.read("fav.dat");
        const QByteArray links = fixture->dir.read("sys4.dat");
        QCOMPARE(names, QByteArray("Z\xc3\xbcrich TV\r\nCaf\xe9 Jazz\r\n"));

        fixture->drop();
        start();
        QCOMPARE(fixture->player()->playlist().stations(FavouritesCategory).count(), 2);
        QCOMPARE(fixture->player()->playlist().stations(FavouritesCategory).data(
                     fixture->player()->playlist().stations(FavouritesCategory).index(0), Qt::DisplayRole).toString(),
                 QStringLiteral("Z\u00fcrich TV"));
        fixture->player()->close();
        QCOMPARE(fixture->dir.read("fav.dat"), names);
        QCOMPARE(fixture->dir.read("sys4.dat"), links);
    }

    // On a disk that fills up, removing a favourite must not write the shorter names beside
    // the old links, which would give every later favourite its neighbour's link: both files
    // and the list stay as they were, and the user hears of it.
    void favouritesThatCannotBeWrittenStayWhole()
    {
        // Twelve stations: a station is among the favourites once.
        for (int i = 0; i < 12; ++i) {
            const QByteArray name = i % 2 ? "Z\xc3\xbcrich TV" : "Caf\xe9 Jazz";
            QVERIFY(fixture->player()->application().library().favourites().add({name, "http://127.0.0.1/station-" + QByteArray::number(i), {}}));
        }
        fixture->player()->close();
        fixture->drop();
        start();
        const QByteArray names = fixture->dir.read("fav.dat");
        const QByteArray links = fixture->dir.read("sys4.dat");
        select(FavouritesCategory, 1);
        {
            // Room for the names, not for the links.
            const qsizetype room = names.size();
            QVERIFY(room < links.size() * 11 / 12);
            const FileSizeLimit fullDisk(room);
            fixture->player()->playlist().butRemoveClick();
        }
        QCOMPARE(fixture->player()->playlist().stations(FavouritesCategory).count(), 12);
        QCOMPARE(fixture->player()->playlist().namesList(FavouritesCategory).selectedRow(), 1);
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: The favorites were not changed."));
        QCOMPARE(fixture->dir.read("fav.dat"), names);
        QCOMPARE(fixture->dir.read("sys4.dat"), links);
        QCOMPARE(fixture->dialogs.shown.size(), 1);
        QCOMPARE(fixture->dialogs.shown[0].kind, RecordingDialogs::Shown::Error);
        QCOMPARE(fixture->dialogs.shown[0].text, QStringLiteral("Unable to write the favorites!"));
        QCOMPARE(QDir(fixture->dir.path()).entryList({"fav*", "sys4*"}, QDir::Files | QDir::Hidden), (QStringList{"fav.dat", "sys4.dat"}));
    }

    void dataFolderThatCannotBeWrittenSaysWhy_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a full disk") << true << QStringLiteral("The disk is full");
        QTest::newRow("a read-only folder") << false << QStringLiteral("This folder cannot be written");
    }

    // No lock can be made in the data folder: the player runs as a second player does, writing
    // nothing, and says why.
    void dataFolderThatCannotBeWrittenSaysWhy()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, reason);
        fixture->player()->close();
        fixture->drop();
        const QString folder = fixture->dir.path();
        {
            std::optional<FileSizeLimit> noRoom;
            std::optional<WithoutRootPowers> asAnyUser;
            if (fullDisk) {
                noRoom.emplace(0);
            } else {
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                asAnyUser.emplace();
            }
            fixture->open(fixture->setup());
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TForm1 &player = *fixture->player();
        player.show();
        QVERIFY(QTest::qWaitFor([&player] { return player.isFirstActivationDone(); }));
        QVERIFY(!player.application().writesDataDirectory());
        QCOMPARE(player.statusText(), QStringLiteral("  Status: %1: nothing will be saved.").arg(reason));
        select(RadioCategory, 1);
        player.butAddtoFavClick();
        QCOMPARE(player.statusText(), QStringLiteral("  Status: %1: the favorites were not changed.").arg(reason));
        QCOMPARE(fixture->dir.read("fav.dat"), QByteArray());
    }

    // Two players on one folder, with no session bus to hand the second start over to the
    // first: the second only reads, says so, and writes nothing when it closes; the first
    // saves its favourites as usual.
    void secondPlayerOnOneFolderWritesNothing()
    {
        select(TvCategory, 0);
        fixture->player()->butAddtoFavClick();
        QVERIFY(fixture->player()->application().writesDataDirectory());
        std::unique_ptr<PlayerApplication> secondPlayer = startPlayer(fixture->setup());
        TForm1 *second = &secondPlayer->playerWindow();
        QVERIFY(second->isFirstActivationDone());
        QVERIFY(!second->application().writesDataDirectory());
        QCOMPARE(second->statusText(), QStringLiteral("  Status: Another player uses this folder: nothing will be saved."));
        const QStringList filesBefore = QDir(fixture->dir.path()).entryList(QDir::Files | QDir::Hidden);
        const QByteArray settingsBefore = fixture->dir.read(settingsFileName());
        const QByteArray favouritesBefore = fixture->dir.read("fav.dat");

        // Add to favorites there says what became of the station.
        second->playlist().namesList(RadioCategory).setSelectedRow(1);
        second->playlist().SelectStation(RadioCategory);
        second->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(second));
        QTest::keyClick(second, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(second->statusText(), QStringLiteral("  Status: Another player uses this folder: the favorites were not changed."));
        QCOMPARE(second->playlist().stations(FavouritesCategory).count(), 1);
        QCOMPARE(fixture->dir.read("fav.dat"), favouritesBefore);
        // So does the finder's.
        QVERIFY(!second->application().addFoundStationToFavourites({"Found", "http://127.0.0.1/found", {"http://127.0.0.1/", {}}}));
        QCOMPARE(second->playlist().stations(FavouritesCategory).count(), 1);

        second->playlist().stations(FavouritesCategory).append("from the second", "link");
        second->close();
        secondPlayer.reset();
        QCOMPARE(QDir(fixture->dir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        QCOMPARE(fixture->dir.read(settingsFileName()), settingsBefore);
        QCOMPARE(fixture->dir.read("fav.dat"), favouritesBefore);

        fixture->player()->close();
        QCOMPARE(fixture->dir.read("fav.dat"), QByteArray("Caf\xe9 Jazz\r\n"));
        QVERIFY(fixture->dialogs.shown.isEmpty());
    }

    // The favourites' names, links and requests are one: on a disk too full for any one of
    // them none of them changes, the list stays as it was and the status line says so. No
    // file is put in place before all of them are written, so a player killed at any moment
    // leaves them all old: here not one was replaced even for a moment.
    void favouritesAndTheirRequestsAreWrittenAsOne_data()
    {
        QTest::addColumn<Station>("added");
        const QByteArray tooLarge(2 * DiskRoom, 'x');
        QTest::newRow("the requests do not fit")
            << Station{"New", "http://127.0.0.1/new", {"http://127.0.0.1/" + tooLarge, {}}};
        QTest::newRow("the links do not fit") << Station{"New", "http://127.0.0.1/" + tooLarge};
        QTest::newRow("the names, written last, do not fit")
            << Station{tooLarge, "http://127.0.0.1/new", {"http://127.0.0.1/page", "Agent"}};
    }

    void favouritesAndTheirRequestsAreWrittenAsOne()
    {
        QFETCH(Station, added);
        {
            const PlacedFavouritesFiles placed(fixture->dir.path());
            QVERIFY(fixture->player()->application().addFoundStationToFavourites(KeptFavourite));
            QCOMPARE(placed.names(), (QStringList{RequestsFile, "sys4.dat", "fav.dat"}));
        }
        const StreamRequest kept = KeptFavourite.request;
        QCOMPARE(requestOf(KeptFavourite.link), kept);
        QList<QByteArray> before;
        for (const QString &name : FavouritesFiles)
            before.append(fixture->dir.read(name));
        const QStringList filesBefore = QDir(fixture->dir.path()).entryList(QDir::Files | QDir::Hidden);

        const PlacedFavouritesFiles placed(fixture->dir.path());
        bool wasAdded = true;
        {
            const FileSizeLimit fullDisk(DiskRoom);
            wasAdded = fixture->player()->application().addFoundStationToFavourites(added);
        }
        QVERIFY(!wasAdded);
        QCOMPARE(placed.names(), QStringList());
        for (qsizetype i = 0; i < FavouritesFiles.size(); ++i)
            QCOMPARE(fixture->dir.read(FavouritesFiles[i]), before[i]);
        QCOMPARE(QDir(fixture->dir.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        QCOMPARE(fixture->player()->playlist().stations(FavouritesCategory).count(), 1);
        QCOMPARE(requestOf(KeptFavourite.link), kept);
        QCOMPARE(requestOf(added.link), StreamRequest());
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: The favorites were not changed."));
        QCOMPARE(fixture->dialogs.shown.size(), 1);
        QCOMPARE(fixture->dialogs.shown[0].text, QStringLiteral("Unable to write the favorites!"));
    }

    // A link from outside plays under its own link until its stream names the station: the
    // panel then shows that name, and the favourite made from it keeps it.
    void linkFromOutsideIsAddedUnderItsStreamsName()
    {
        fixture->mediaPlayer().reportStreamStationName(QStringLiteral("Loopback FM"));
        fixture->player()->application().openFromOutside("http://127.0.0.1:9/outside", {});
        QTRY_VERIFY(fixture->player()->session().isPlaying());
        QCOMPARE(fixture->player()->playingText(), QStringLiteral("Actual Playing: http://127.0.0.1:9/outside"));
        fixture->mediaPlayer().reportStatus(QStringLiteral("Playing"));
        QCOMPARE(fixture->player()->playingText(), QStringLiteral("Actual Playing: Loopback FM"));
        fixture->player()->butAddtoFavClick();
        const StationList &favourites = fixture->player()->playlist().stations(FavouritesCategory);
        QCOMPARE(favourites.count(), 1);
        QCOMPARE(favourites.name(0), QByteArray("Loopback FM"));
        QCOMPARE(favourites.link(0).value_or(QByteArray()), EncodeLinkForStorage("http://127.0.0.1:9/outside"));
    }

    // A station played from outside the favourites (found, or from the command line) with the
    // link of a favourite plays with its own requests, and the favourite keeps its saved ones.
    void playingFromOutsideKeepsTheFavouritesRequests_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("referrer");
        QTest::newRow("found without a referrer") << true << QByteArray();
        QTest::newRow("found with another referrer") << true << QByteArray("http://127.0.0.1/other-page");
        QTest::newRow("from the command line") << false << QByteArray();
    }

    void playingFromOutsideKeepsTheFavouritesRequests()
    {
        QFETCH(bool, found);
        QFETCH(QByteArray, referrer);
        QVERIFY(fixture->player()->application().addFoundStationToFavourites(KeptFavourite));
        if (found)
            fixture->player()->application().playFoundStation({"Found TV", KeptFavourite.link, {referrer, {}}});
        else
            fixture->player()->session().openUri(QString::fromUtf8(KeptFavourite.link));
        QCOMPARE(fixture->player()->session().current().link, KeptFavourite.link);
        // Another change of the favourites, and the close, write them again.
        select(RadioCategory, 0);
        fixture->player()->butAddtoFavClick();
        fixture->player()->close();

        const StreamRequest kept = KeptFavourite.request;
        QCOMPARE(ReadFavouriteFactsText(FavouriteFact::Request, fixture->dir.read(RequestsFile)),
                 (QList<Station>{{{}, KeptFavourite.link, kept}}));
        fixture->drop();
        start();
        QCOMPARE(requestOf(KeptFavourite.link), kept);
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
        connect(&termination, &TerminationSignals::requested, fixture->player(), &TForm1::Exit1Click);
        QSignalSpy closed(fixture->player(), &TForm1::closed);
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
