#include "CatalogueFiles.h"
#include "FactLines.h"
#include "FavouriteSideFiles.h"
#include "FavouritesStore.h"
#include "LinkCodec.h"
#include "StationLibrary.h"
#include "TempDataDir.h"

#include <QDir>
#include <QTest>

#include <map>

namespace {

const QByteArray CafeLink("http://127.0.0.1:8000/caf\xc3\xa9?a=1&b=2");
const QByteArray SecondLink("http://127.0.0.1:8000/second");

// Every file of the data directory with its content.
std::map<QString, QByteArray> filesIn(const TempDataDir &dir)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files[name] = dir.read(name);
    return files;
}

} // namespace

// The files the player keeps beside the catalogue read as older versions wrote them, and are
// written back byte for byte as they were read; what is new goes into files of its own.
class TestSideFileBytes : public QObject
{
    Q_OBJECT

private slots:
    // The favourites' referrers and user agents: any bytes survive the side file, and lines
    // that another program broke are skipped without losing the others.
    void streamRequestsRoundTrip()
    {
        const QList<Station> stations{
            {"Tab", "http://127.0.0.1/a\tb\n", {"https://ref.example/?a=1,b=2", "Agent\t1"}},
            {"Agent", "http://127.0.0.1/only-agent", {{}, "VLC/3.0"}},
            {"Referrer", "http://127.0.0.1/only-referrer", {"http://127.0.0.1/page", {}}},
            {"Nothing", "http://127.0.0.1/nothing", {}},
        };
        const QByteArray text = FavouriteFactsText(FavouriteFact::Request, stations);
        QCOMPARE(text.count('\n'), 3);
        QList<Station> kept = stations.first(3);
        for (Station &station : kept)
            station.name.clear();
        std::sort(kept.begin(), kept.end(), [](const Station &a, const Station &b) { return a.link < b.link; });
        QCOMPARE(ReadFavouriteFactsText(FavouriteFact::Request, text), kept);
        QCOMPARE(ReadFavouriteFactsText(FavouriteFact::Request, "garbage\n" + text + "a\tb\n\xff\xfe"), kept);
    }

    // Favourites, their requests, logos and gains, and the other stations' gains, as older
    // versions wrote them: read, changed back and forth, and written again byte for byte.
    void olderFilesAreWrittenBackByteForByte()
    {
        TempDataDir dir;
        dir.write("fav.dat", "Caf\xe9 Radio\r\nSecond\r\n");
        dir.write("sys4.dat", EncodeLinkForStorage(CafeLink) + "\r\n" + EncodeLinkForStorage(SecondLink) + "\r\n");
        const QByteArray cafe = "http%3A%2F%2F127.0.0.1%3A8000%2Fcaf%C3%A9%3Fa%3D1%26b%3D2";
        const QByteArray second = "http%3A%2F%2F127.0.0.1%3A8000%2Fsecond";
        dir.write("favrequests.dat", cafe + "\thttp%3A%2F%2F127.0.0.1%2Fpage\tCafe%20Agent\n" + second + "\t\tAgent\n");
        dir.write("favlogos.dat", cafe + "\thttp%3A%2F%2F127.0.0.1%2Fcafe.png\n");
        dir.write("favgains.dat", "-3.5\t1\t" + cafe + "\n2.0\t0\t" + second + "\n");
        dir.write("stationgains.dat", "1.5\t0\thttp%3A%2F%2F127.0.0.1%2Fother\n");
        const std::map<QString, QByteArray> before = filesIn(dir);

        StationLibrary library(dir.path());
        FavouritesStore &favourites = library.favourites();
        favourites.load();
        const Station read = favourites.stationAt(0);
        QCOMPARE(read.request, (StreamRequest{"http://127.0.0.1/page", "Cafe Agent"}));
        QCOMPARE(read.logo, QByteArray("http://127.0.0.1/cafe.png"));
        QCOMPARE(read.gain, std::optional<StationGain>({-3.5, 1}));
        QCOMPARE(library.gainFor("http://127.0.0.1/other"), std::optional<StationGain>({1.5, 0}));
        QVERIFY(favourites.move(0, 1));
        QVERIFY(favourites.move(1, 0));
        QVERIFY(favourites.keepGain(SecondLink, {2.0, 0}));
        const std::map<QString, QByteArray> after = filesIn(dir);
        for (const auto &[name, bytes] : before)
            QCOMPARE(after.at(name), bytes);
        QCOMPARE(after.size(), before.size());
    }

    // A favourite's guide channel goes into a file of its own, which older versions ignore;
    // the other files stay as they were.
    void guideChannelsGoBesideTheOlderFiles()
    {
        TempDataDir dir;
        dir.writeCategory(FavouritesCategory, {{"One", "http://127.0.0.1/one"}});
        StationLibrary library(dir.path());
        library.favourites().load();
        QVERIFY(library.favourites().add({"Two", "http://127.0.0.1/two", {}, {}, "two.tv", -1.5}));
        QCOMPARE(dir.read("favguides.dat"), QByteArray("http%3A%2F%2F127.0.0.1%2Ftwo\ttwo.tv\t-1.5\n"));
        QVERIFY(!dir.exists("favrequests.dat"));
        QVERIFY(!dir.exists("favlogos.dat"));
        QVERIFY(!dir.exists("favgains.dat"));
        QCOMPARE(dir.read("fav.dat"), QByteArray("One\r\nTwo\r\n"));
    }

    // A favourite's archive (an IPTV list's catch-up) goes into a file of its own too, and comes
    // back with the favourite at the next start.
    void archivesGoBesideTheOlderFilesAndComeBack()
    {
        TempDataDir dir;
        dir.writeCategory(FavouritesCategory, {{"One", "http://127.0.0.1/one"}});
        CatchupFacts archive{CatchupFacts::Mode::Default, "http://127.0.0.1/archive/{utc}/{duration}.ts", 3, 0};
        {
            StationLibrary library(dir.path());
            library.favourites().load();
            Station two{"Two", "http://127.0.0.1/two"};
            two.catchup = archive;
            QVERIFY(library.favourites().add(two));
        }
        QVERIFY(dir.exists("favcatchup.dat"));
        QVERIFY(!dir.exists("favguides.dat"));
        QCOMPARE(dir.read("fav.dat"), QByteArray("One\r\nTwo\r\n"));
        StationLibrary again(dir.path());
        again.favourites().load();
        QCOMPARE(again.stationAt(FavouritesCategory, 1).catchup, archive);
        QCOMPARE(again.stationAt(FavouritesCategory, 0).catchup.mode, CatchupFacts::Mode::None);
    }
};

QTEST_GUILESS_MAIN(TestSideFileBytes)
#include "test_side_file_bytes.moc"
