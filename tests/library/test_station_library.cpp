#include "CatalogueFiles.h"
#include "FavouriteSideFiles.h"
#include "FileFaults.h"
#include "PlaylistFile.h"
#include "StationLibrary.h"
#include "TempDataDir.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace {

const QByteArray RadioLink("http://127.0.0.1:8000/radio");
const QByteArray TvLink("http://127.0.0.1:8000/tv.m3u8");
const QByteArray FavouriteLink("http://127.0.0.1:8000/favourite");
const QByteArray LogoLink("http://127.0.0.1:8001/logo.png");
const qint64 Day = 24 * 3600;
const qint64 Evening = 1797193800;  // 2026-12-13 20:30 UTC

// A station with every fact a favourite keeps.
Station wholeStation(const QByteArray &name, const QByteArray &link)
{
    Station station{name, link, {"http://127.0.0.1/" + name + "-page", name + " Agent"}, "http://127.0.0.1/" + name + ".png",
                    name.toLower() + ".tv", 1.5};
    return station;
}

// Every file of the data directory with its content.
std::map<QString, QByteArray> filesIn(const TempDataDir &dir)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files[name] = dir.read(name);
    return files;
}

// What a new start of the player knows.
std::unique_ptr<StationLibrary> startAgain(const TempDataDir &dir)
{
    auto library = std::make_unique<StationLibrary>(dir.path());
    library->loadCatalogue();
    library->favourites().load();
    return library;
}

QString writeOutside(const QTemporaryDir &folder, const QString &name, const QByteArray &text)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

} // namespace

// The one owner of stations and their facts, without any window: a station asked for comes
// whole, a favourite's facts go with it through every change and every start, and what is
// learned of other stations is kept in a bounded memory.
class TestStationLibrary : public QObject
{
    Q_OBJECT

private:
    TempDataDir *dir = nullptr;
    QTemporaryDir *outside = nullptr;
    StationLibrary *library = nullptr;

    FavouritesStore &favourites() { return library->favourites(); }

private slots:
    void init()
    {
        dir = new TempDataDir;
        outside = new QTemporaryDir;
        dir->writeCatalogue(
            [](Category category) {
                switch (category) {
                case TvCategory:
                    return StationRows{{"Catalogue TV", TvLink}};
                case RadioCategory:
                    return StationRows{{"Other Radio", "http://127.0.0.1:8000/other"}, {"Catalogue Radio", RadioLink}};
                case FavouritesCategory:
                    return StationRows{{"Favourite", FavouriteLink}};
                default:
                    return StationRows();
                }
            },
            TempDataDir::Links::Encoded);
        library = startAgain(*dir).release();
    }

    void cleanup()
    {
        delete library;
        delete outside;
        delete dir;
    }

    // A favourite answers with its own facts, those it lacks from what was learned of its link;
    // another station with what was learned, under its catalogue name.
    void stationForTakesTheFavouriteFirstThenTheMemory()
    {
        library->learn(Station{"Learned name", FavouriteLink, {}, LogoLink, "learned.tv"});
        library->learn(Station{"Learned name", RadioLink, {}, LogoLink, "radio.tv", 2});
        library->keepGain(RadioLink, {-4.0, 0}, false);
        QVERIFY(favourites().edit(0, "Favourite", FavouriteLink));
        library->keepGain(FavouriteLink, {3.0, 1}, false);

        const Station favourite = library->stationFor(FavouriteLink);
        QCOMPARE(favourite.name, QByteArray("Favourite"));
        QCOMPARE(favourite.logo, LogoLink);  // it had none of its own
        QCOMPARE(favourite.guideId, QByteArray("learned.tv"));
        QCOMPARE(favourite.gain, std::optional<StationGain>({3.0, 1}));
        QVERIFY(favourites().add(Station{"Own", "http://127.0.0.1/own", {}, "http://127.0.0.1/own.png", "own.tv"}));
        library->learn(Station{"Other", "http://127.0.0.1/own", {}, LogoLink, "other.tv"});
        QCOMPARE(library->stationFor("http://127.0.0.1/own").logo, QByteArray("http://127.0.0.1/own.png"));
        QCOMPARE(library->stationFor("http://127.0.0.1/own").guideId, QByteArray("own.tv"));

        const Station radio = library->stationFor(RadioLink);
        QCOMPARE(radio, (Station{"Catalogue Radio", RadioLink, {}, LogoLink, "radio.tv", 2, StationGain{-4.0, 0}}));
        QCOMPARE(library->stationAt(RadioCategory, 1), radio);
        QCOMPARE(library->stationFor("http://127.0.0.1/unknown"), (Station{{}, "http://127.0.0.1/unknown"}));
        // Learned for a station in no list: known by the name the list gave it.
        library->learn(Station{"From a list", "http://127.0.0.1/listed", {}, {}, "listed.tv"});
        QCOMPARE(library->stationFor("http://127.0.0.1/listed").name, QByteArray("From a list"));
    }

    // Every fact of a favourite goes with it through each change, and the next start reads
    // it back.
    void everyFactGoesThroughEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("row");
        QTest::newRow("add") << "add" << 1;
        QTest::newRow("edit the name") << "edit name" << 1;
        QTest::newRow("edit the link") << "edit link" << 1;
        QTest::newRow("remove, undo") << "remove, undo" << 1;
        QTest::newRow("move up") << "move" << 0;
        QTest::newRow("export, import elsewhere") << "export" << 1;
    }

    void everyFactGoesThroughEveryChange()
    {
        QFETCH(QString, change);
        QFETCH(int, row);
        Station station = wholeStation("Whole", "http://127.0.0.1/whole");
        QVERIFY(favourites().add(station));
        library->keepGain(station.link, {-6.5, 2}, false);
        station.gain = StationGain{-6.5, 2};

        const TempDataDir elsewhere;
        StationLibrary *checked = library;
        std::unique_ptr<StationLibrary> imported;
        if (change == "edit name") {
            station.name = "Renamed";
            QVERIFY(favourites().edit(1, station.name, station.link));
        } else if (change == "edit link") {
            station.link = "http://127.0.0.1/moved";
            QVERIFY(favourites().edit(1, station.name, station.link));
        } else if (change == "remove, undo") {
            QVERIFY(favourites().remove(1));
            QCOMPARE(favourites().undoRemove(), std::optional<int>(1));
        } else if (change == "move") {
            QVERIFY(favourites().move(1, 0));
        } else if (change == "export") {
            const QString exported = outside->filePath("favourites.m3u");
            QVERIFY(favourites().exportTo(exported));
            imported = std::make_unique<StationLibrary>(elsewhere.path());
            QVERIFY(imported->favourites().importPlaylistFile(exported));
            imported->keepGain(station.link, *station.gain, false);
            checked = imported.get();
        }
        QCOMPARE(checked->favourites().stationAt(row), station);
        const std::unique_ptr<StationLibrary> next = startAgain(change == "export" ? elsewhere : *dir);
        QCOMPARE(next->favourites().stationAt(row), station);
        QCOMPARE(next->stationAt(FavouritesCategory, row), station);
    }

    // A change that cannot be written leaves the files and every fact as they were.
    void fullDiskLeavesEverythingAsItWas()
    {
        QVERIFY(favourites().add(wholeStation("Whole", "http://127.0.0.1/whole")));
        library->keepGain("http://127.0.0.1/whole", {-6.5, 2}, false);
        const std::map<QString, QByteArray> before = filesIn(*dir);
        const QList<Station> stations{favourites().stationAt(0), favourites().stationAt(1)};
        const QString playlist = writeOutside(*outside, "more.m3u",
                                              "#EXTM3U\n#EXTINF:-1 tvg-id=\"more.tv\",More\nhttp://127.0.0.1/more\n");
        {
            const FileSizeLimit fullDisk(16);
            QVERIFY(!favourites().add(wholeStation("New", "http://127.0.0.1/new")));
            QVERIFY(!favourites().edit(1, "Renamed", "http://127.0.0.1/moved"));
            QVERIFY(!favourites().remove(1));
            QVERIFY(!favourites().move(1, 0));
            QVERIFY(!favourites().importPlaylistFile(playlist));
            library->keepGain("http://127.0.0.1/other-station", {1.0, 0}, false);
        }
        QVERIFY(filesIn(*dir) == before);
        QCOMPARE(favourites().stations().count(), 2);
        QCOMPARE(favourites().stationAt(0), stations[0]);
        QCOMPARE(favourites().stationAt(1), stations[1]);
        QCOMPARE(startAgain(*dir)->favourites().stationAt(1), stations[1]);
    }

    // Undo of a remove used to bring the favourite back without the loudness learned of it.
    void undoBringsBackTheLearnedGain()
    {
        library->keepGain(FavouriteLink, {-9.0, -2}, false);
        QVERIFY(favourites().remove(0));
        QCOMPARE(favourites().undoRemove(), std::optional<int>(0));
        QCOMPARE(library->gainFor(FavouriteLink), std::optional<StationGain>({-9.0, -2}));
        QCOMPARE(startAgain(*dir)->gainFor(FavouriteLink), std::optional<StationGain>({-9.0, -2}));
    }

    // An M3U imported into the favourites and exported again used to lose its guide channel.
    void importedM3uExportsItsGuideChannel()
    {
        const QByteArray entry = "#EXTINF:-1 tvg-id=\"one.tv\" tvg-shift=\"-2.5\" tvg-logo=\"" + LogoLink
            + "\" catchup=\"shift\" catchup-days=\"3\",One\nhttp://127.0.0.1/one\n";
        QVERIFY(favourites().importPlaylistFile(writeOutside(*outside, "in.m3u", "#EXTM3U\n" + entry)));
        const QString exported = outside->filePath("out.m3u");
        QVERIFY(favourites().exportTo(exported));
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll().endsWith(entry), qPrintable(exported));
        // The guide channel and the logo are there at the next start too.
        const Station read = startAgain(*dir)->stationFor("http://127.0.0.1/one");
        QCOMPARE(read.guideId, QByteArray("one.tv"));
        QCOMPARE(read.guideShiftHours, -2.5);
        QCOMPARE(read.logo, LogoLink);
    }

    // Editing a favourite's link used to drop its requests, its logo and its gain.
    void editingTheLinkKeepsTheFacts()
    {
        Station station = wholeStation("Whole", "http://127.0.0.1/whole");
        QVERIFY(favourites().add(station));
        library->keepGain(station.link, {2.5, 0}, false);
        QVERIFY(favourites().edit(1, "Whole", "http://127.0.0.1/whole-hd"));
        const Station edited = startAgain(*dir)->stationFor("http://127.0.0.1/whole-hd");
        QCOMPARE(edited.request, station.request);
        QCOMPARE(edited.logo, station.logo);
        QCOMPARE(edited.guideId, station.guideId);
        QCOMPARE(edited.gain, std::optional<StationGain>({2.5, 0}));
    }

    // An icy:// entry becomes a favourite of its http:// link: every fact it carries is kept
    // under that link, the guide channel as well (it used to be learned under the icy:// one).
    void importKeysEveryFactByTheLinkKept()
    {
        QVERIFY(favourites().importPlaylistFile(writeOutside(
            *outside, "icy.m3u",
            "#EXTM3U\n#EXTINF:-1 tvg-id=\"icy.tv\" tvg-logo=\"" + LogoLink
                + "\",Icy\n#EXTVLCOPT:http-referrer=http://127.0.0.1/icy-page\nicy://127.0.0.1:8000/icy\n")));
        const Station station = startAgain(*dir)->stationFor("http://127.0.0.1:8000/icy");
        QCOMPARE(station.name, QByteArray("Icy"));
        QCOMPARE(station.guideId, QByteArray("icy.tv"));
        QCOMPARE(station.logo, LogoLink);
        QCOMPARE(station.request.referrer, QByteArray("http://127.0.0.1/icy-page"));
    }

    // What an M3U brings survives import, restart, remove, undo and export.
    void importedStationSurvivesEverything()
    {
        QVERIFY(favourites().importPlaylistFile(writeOutside(
            *outside, "in.m3u",
            "#EXTM3U\n#EXTINF:-1 tvg-id=\"one.tv\" tvg-logo=\"" + LogoLink + "\",One\nhttp://127.0.0.1/one\n")));
        library->keepGain("http://127.0.0.1/one", {-1.5, 1}, false);
        std::unique_ptr<StationLibrary> next = startAgain(*dir);
        QVERIFY(next->favourites().remove(1));
        QCOMPARE(next->favourites().undoRemove(), std::optional<int>(1));
        next = startAgain(*dir);
        const Station one = next->stationFor("http://127.0.0.1/one");
        QCOMPARE(one, (Station{"One", "http://127.0.0.1/one", {}, LogoLink, "one.tv", 0, StationGain{-1.5, 1}}));
        QVERIFY(next->favourites().exportTo(outside->filePath("out.m3u")));
        QFile exported(outside->filePath("out.m3u"));
        QVERIFY(exported.open(QIODevice::ReadOnly));
        QVERIFY(exported.readAll().contains("tvg-id=\"one.tv\" tvg-logo=\"" + LogoLink + "\",One\n"));
    }

    // A catalogue station gets the logo learned for its link, from a directory or a playlist,
    // and keeps it at the next start; the lists hear of it.
    void catalogueStationLearnsItsLogo()
    {
        QSignalSpy learned(library, &StationLibrary::logosLearned);
        QCOMPARE(library->stationAt(RadioCategory, 1).logo, QByteArray());
        library->learn(Station{"Found", RadioLink, {}, LogoLink});
        QCOMPARE(learned.size(), 1);
        QCOMPARE(library->stationAt(RadioCategory, 1).logo, LogoLink);
        QCOMPARE(library->stationAt(RadioCategory, 1).name, QByteArray("Catalogue Radio"));
        library->learnPlaylist(ReadPlaylistText("<playlist><trackList><track><location>" + TvLink
                                                    + "</location><image>http://127.0.0.1/tv.png</image></track>"
                                                      "</trackList></playlist>",
                                                PlaylistFileFormat::Xspf, QUrl()));
        QCOMPARE(library->stationAt(TvCategory, 0).logo, QByteArray("http://127.0.0.1/tv.png"));
        const std::unique_ptr<StationLibrary> next = startAgain(*dir);
        QCOMPARE(next->stationAt(RadioCategory, 1).logo, LogoLink);
        QCOMPARE(next->stationAt(TvCategory, 0).logo, QByteArray("http://127.0.0.1/tv.png"));
    }

    // The logos learned are bounded: the last 2,000 stations, the oldest going first.
    void learnedLogosAreBounded()
    {
        QList<Station> stations;
        for (int n = 0; n <= StationMemory::RecentStations; ++n)
            stations.append(Station{"S", "http://127.0.0.1/s/" + QByteArray::number(n), {}, LogoLink});
        library->learn(stations);
        const std::unique_ptr<StationLibrary> next = startAgain(*dir);
        QCOMPARE(next->stationFor("http://127.0.0.1/s/0").logo, QByteArray());
        QCOMPARE(next->stationFor("http://127.0.0.1/s/1").logo, LogoLink);
        QCOMPARE(dir->read("stationlogos.dat").count('\n'), StationMemory::RecentStations);
    }

    // A guide channel a list named is let go of once it was not seen for a month, unless the
    // user keeps its station (the TV page, the favourites), however long the player was not
    // started.
    void learnedGuideChannelsExpireUnlessKept()
    {
        qint64 now = Evening;
        library->setClock([&now] { return now; });
        QSignalSpy learned(library, &StationLibrary::guidesLearned);
        library->learnPlaylist(ReadPlaylistText("#EXTM3U\n#EXTINF:-1 tvg-id=\"one.tv\",One\nhttp://127.0.0.1/one\n"
                                                "#EXTINF:-1 tvg-id=\"tv.tv\",TV\n" + TvLink + "\n",
                                                PlaylistFileFormat::M3u, QUrl()));
        QCOMPARE(learned.size(), 1);
        const auto linksAfter = [&](qint64 days) {
            now = Evening + days * Day;
            StationLibrary next(dir->path());
            next.setClock([&now] { return now; });
            next.loadCatalogue();
            next.settleGuides();
            QList<QByteArray> links;
            for (const Station &station : next.guideStations())
                links.append(station.link);
            return links;
        };
        QCOMPARE(linksAfter(29), (QList<QByteArray>{"http://127.0.0.1/one", TvLink}));
        QCOMPARE(linksAfter(31), QList<QByteArray>{TvLink});
        QCOMPARE(linksAfter(100), QList<QByteArray>{TvLink});
    }

    // A player that does not hold its data directory learns for the run and writes nothing.
    void secondPlayerWritesNothing()
    {
        const std::map<QString, QByteArray> before = filesIn(*dir);
        library->setWritable(false);
        library->learn(Station{"Found", RadioLink, {}, LogoLink, "radio.tv"});
        library->keepGain(RadioLink, {1.0, 0}, false);
        library->keepGain(FavouriteLink, {1.0, 0}, false);
        QCOMPARE(library->stationFor(RadioLink).logo, LogoLink);
        QVERIFY(filesIn(*dir) == before);
    }
};

QTEST_GUILESS_MAIN(TestStationLibrary)
#include "test_station_library.moc"
