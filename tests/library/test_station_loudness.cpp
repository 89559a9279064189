#include "CatalogueFiles.h"
#include "FileFaults.h"
#include "StationGains.h"
#include "StationLibrary.h"
#include "TempDataDir.h"

#include <QTest>

namespace {

const QByteArray FavouriteLink("http://127.0.0.1:8000/favourite");
const QString OthersFile = QStringLiteral("stationgains.dat");
const QString ClipsFile = QStringLiteral("clipgains.dat");
const QString FavouritesGainsFile = QStringLiteral("favgains.dat");

QByteArray linkOf(int station)
{
    return "http://127.0.0.1:8000/station/" + QByteArray::number(station);
}

// A link of a station whose line takes some 200 KiB of the file, each of its bytes
// percent-encoded.
QByteArray longLinkOf(int station)
{
    return linkOf(station) + '/' + QByteArray(64 * 1024, '\xe9');
}

// A file as the player writes it, with this many stations, the oldest first.
QByteArray gainsText(int stations)
{
    QByteArray text;
    for (int station = 0; station < stations; ++station)
        text += QByteArray::number(station % 10) + ".5\t0\t" + linkOf(station).toPercentEncoding() + '\n';
    return text;
}

// The gain the next start finds for a link, by a player that writes nothing.
std::optional<StationGain> gainAtNextStart(const TempDataDir &dir, const QByteArray &link)
{
    StationLibrary next(dir.path());
    next.setWritable(false);
    next.favourites().load();
    return next.gainFor(link);
}

} // namespace

// Where each station's learned loudness is kept: favourites with the favourites, in a file
// older versions ignore; the last 2,000 other stations in a bounded file; clips apart.
class TestStationLoudness : public QObject
{
    Q_OBJECT

private slots:
    void remembersEachKindWhereItBelongs()
    {
        TempDataDir dir;
        dir.writeCategory(FavouritesCategory, {{"Favourite", FavouriteLink}});
        const QByteArray favouritesBefore = dir.read(QStringLiteral("fav.dat"));
        const QByteArray linksBefore = dir.read(QStringLiteral("sys4.dat"));
        {
            StationLibrary library(dir.path());
            library.favourites().load();
            library.keepGain(FavouriteLink, {-7.5, 2}, false);
            library.keepGain(linkOf(1), {4.0, 0}, false);
            library.keepGain(linkOf(2), {-3.0, -1}, true);
        }
        QCOMPARE(dir.read(QStringLiteral("fav.dat")), favouritesBefore);
        QCOMPARE(dir.read(QStringLiteral("sys4.dat")), linksBefore);
        QVERIFY(dir.read(FavouritesGainsFile).contains(FavouriteLink.toPercentEncoding()));
        QVERIFY(!dir.read(OthersFile).contains(FavouriteLink.toPercentEncoding()));
        QVERIFY(!dir.read(OthersFile).contains(linkOf(2).toPercentEncoding()));
        QVERIFY(dir.read(ClipsFile).contains(linkOf(2).toPercentEncoding()));

        // The next start knows all three.
        QCOMPARE(gainAtNextStart(dir, FavouriteLink), std::optional<StationGain>({-7.5, 2}));
        QCOMPARE(gainAtNextStart(dir, linkOf(1)), std::optional<StationGain>({4.0, 0}));
        QCOMPARE(gainAtNextStart(dir, linkOf(2)), std::optional<StationGain>({-3.0, -1}));
        QCOMPARE(gainAtNextStart(dir, linkOf(3)), std::nullopt);
    }

    void removedFavouriteTakesItsGainAlong()
    {
        TempDataDir dir;
        dir.writeCategory(FavouritesCategory, {{"Favourite", FavouriteLink}, {"Other", linkOf(9)}});
        StationLibrary library(dir.path());
        library.favourites().load();
        QVERIFY(library.favourites().keepGain(FavouriteLink, {5.0, 0}));
        QVERIFY(library.favourites().remove(0));
        QVERIFY(!dir.read(FavouritesGainsFile).contains(FavouriteLink.toPercentEncoding()));
        QVERIFY(!library.favourites().find(FavouriteLink));
        QCOMPARE(library.gainFor(FavouriteLink), std::nullopt);
    }

    void keepsTheLastStationsOnly_data()
    {
        QTest::addColumn<int>("inFile");
        QTest::addColumn<int>("firstKept");

        QTest::newRow("a full file, one more played") << 2000 << 1;
        QTest::newRow("a file grown beyond the bound elsewhere") << 2600 << 601;
    }

    void keepsTheLastStationsOnly()
    {
        QFETCH(int, inFile);
        QFETCH(int, firstKept);
        TempDataDir dir;
        dir.write(OthersFile, gainsText(inFile));
        StationLibrary loudness(dir.path());
        loudness.keepGain("http://127.0.0.1:8000/new", {1.0, 0}, false);
        QCOMPARE(loudness.gainFor(linkOf(firstKept - 1)), std::nullopt);
        QVERIFY(loudness.gainFor(linkOf(firstKept)));
        const QByteArray written = dir.read(OthersFile);
        QCOMPARE(written.count('\n'), StationMemory::RecentStations);
        QVERIFY(written.endsWith("new\n"));
        QVERIFY(!written.contains(linkOf(firstKept - 1).toPercentEncoding() + '\n'));
        QVERIFY(written.contains(linkOf(firstKept).toPercentEncoding() + '\n'));
    }

    void playedAgainBecomesNewest()
    {
        TempDataDir dir;
        dir.write(OthersFile, gainsText(StationMemory::RecentStations));
        StationLibrary loudness(dir.path());
        loudness.keepGain(linkOf(0), {-2.0, 1}, false);
        loudness.keepGain("http://127.0.0.1:8000/new", {1.0, 0}, false);
        QCOMPARE(loudness.gainFor(linkOf(0)), std::optional<StationGain>({-2.0, 1}));
        QCOMPARE(loudness.gainFor(linkOf(1)), std::nullopt);
    }

    void fullDiskLeavesTheFileWhole()
    {
        TempDataDir dir;
        dir.write(OthersFile, gainsText(50));
        const QByteArray before = dir.read(OthersFile);
        StationLibrary loudness(dir.path());
        {
            const FileSizeLimit fullDisk(16);
            loudness.keepGain("http://127.0.0.1:8000/new", {1.0, 0}, false);
        }
        QCOMPARE(dir.read(OthersFile), before);
        // Still known for the rest of the run, and written with the next change.
        QCOMPARE(loudness.gainFor("http://127.0.0.1:8000/new"), std::optional<StationGain>({1.0, 0}));
        loudness.keepGain(linkOf(3), {2.0, 0}, false);
        QVERIFY(dir.read(OthersFile).contains("new\n"));
    }

    // Heard again with the gain it had, a station is as recent as one that changed: a station
    // heard every day is not the first to go.
    void playedAgainUnchangedBecomesNewest()
    {
        TempDataDir dir;
        dir.write(OthersFile, gainsText(StationMemory::RecentStations));
        StationLibrary loudness(dir.path());
        QCOMPARE(loudness.gainFor(linkOf(0)), std::optional<StationGain>({0.5, 0}));
        loudness.keepGain(linkOf(0), {0.5, 0}, false);
        loudness.keepGain("http://127.0.0.1:8000/new", {1.0, 0}, false);
        QCOMPARE(gainAtNextStart(dir, linkOf(0)), std::optional<StationGain>({0.5, 0}));
        QCOMPARE(gainAtNextStart(dir, linkOf(1)), std::nullopt);
    }

    // Long links fill the file before the count does: the oldest stations then go, so that
    // the next start still reads the file.
    void fileStaysWithinWhatTheNextStartReads()
    {
        TempDataDir dir;
        const int stations = 24;
        {
            StationLibrary loudness(dir.path());
            for (int station = 0; station < stations; ++station)
                loudness.keepGain(longLinkOf(station), {-1.0, 0}, false);
        }
        QVERIFY(dir.read(OthersFile).size() <= StationGains::MaxFileBytes);
        StationLibrary next(dir.path());
        QCOMPARE(next.gainFor(longLinkOf(stations - 1)), std::optional<StationGain>({-1.0, 0}));
        QCOMPARE(next.gainFor(longLinkOf(0)), std::nullopt);
    }

    // A station whose line alone is larger than the file may be is not kept; the others are.
    void stationTooLargeForTheFileIsNotKept()
    {
        TempDataDir dir;
        StationLibrary loudness(dir.path());
        loudness.keepGain(linkOf(1), {2.0, 0}, false);
        const QByteArray huge = "http://127.0.0.1:8000/" + QByteArray(StationGains::MaxFileBytes / 2, '\xe9');
        loudness.keepGain(huge, {3.0, 0}, false);
        QVERIFY(!dir.read(OthersFile).contains("%E9"));
        StationLibrary next(dir.path());
        QCOMPARE(next.gainFor(linkOf(1)), std::optional<StationGain>({2.0, 0}));
        QCOMPARE(next.gainFor(huge), std::nullopt);
    }

    // A file larger than the bound, as an older version could write it: its newest stations,
    // at its end, are read, and the next change writes it within the bound.
    void oversizedFileGivesItsNewestStations()
    {
        TempDataDir dir;
        QByteArray oversized;
        for (int station = 100; oversized.size() <= StationGains::MaxFileBytes; ++station)
            oversized += "1.0\t0\t" + longLinkOf(station).toPercentEncoding() + '\n';
        oversized += gainsText(10);
        dir.write(OthersFile, oversized);
        StationLibrary loudness(dir.path());
        QCOMPARE(loudness.gainFor(linkOf(9)), std::optional<StationGain>({9.5, 0}));
        QCOMPARE(loudness.gainFor(longLinkOf(100)), std::nullopt);
        loudness.keepGain("http://127.0.0.1:8000/new", {1.0, 0}, false);
        const QByteArray written = dir.read(OthersFile);
        QVERIFY(written.size() <= StationGains::MaxFileBytes);
        QVERIFY(written.endsWith(linkOf(9).toPercentEncoding() + "\n1.0\t0\thttp%3A%2F%2F127.0.0.1%3A8000%2Fnew\n"));
    }

    void secondPlayerWritesNothing()
    {
        TempDataDir dir;
        StationLibrary loudness(dir.path());
        loudness.setWritable(false);
        loudness.keepGain(linkOf(1), {1.0, 0}, false);
        loudness.keepGain(linkOf(2), {1.0, 0}, true);
        QVERIFY(!dir.exists(OthersFile));
        QVERIFY(!dir.exists(ClipsFile));
    }
};

QTEST_GUILESS_MAIN(TestStationLoudness)
#include "test_station_loudness.moc"
