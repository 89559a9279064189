#include "FakeGuideClock.h"
#include "GuideFixture.h"
#include "GuideService.h"
#include "GuideShelf.h"
#include "LoopbackHttpServer.h"
#include "PlaylistFile.h"
#include "TempDataDir.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace {

const qint64 Evening = 1797193800;  // 2026-12-13 20:30 UTC

// The keys of a playlist's stations, as the station library gives them once it learned them.
QList<GuideKey> keysOf(const PlaylistReading &reading)
{
    QList<GuideKey> keys;
    for (const PlaylistStation &station : reading.stations)
        keys.append(GuideKeyOf(station));
    return keys;
}

} // namespace

// The guides of a run: sources from the settings and the playlists, kept for the next start,
// and nothing fetched while there is nothing to look for.
class TestGuideService : public QObject
{
    Q_OBJECT

private slots:
    void playlistBringsItsGuide()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply reply;
        reply.body = GuideFixture("packed.xml.xz");
        server.setReply("/guide.xml.xz", reply);
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        FakeGuideClock clock(Evening);
        const QByteArray m3u = "#EXTM3U url-tvg=\"" + server.url("/guide.xml.xz") + "\"\n"
                               "#EXTINF:-1 tvg-id=\"SHIFT.TV\" tvg-shift=\"1\",Shifted\nhttp://127.0.0.1/shift\n";
        const PlaylistReading reading = ReadPlaylistText(m3u, PlaylistFileFormat::M3u, QUrl());
        const GuideKey key = GuideKeyOf(reading.stations.value(0));
        QCOMPARE(key, (GuideKey{"SHIFT.TV", "Shifted", 1.0}));
        {
            GuideShelf shelf;
            GuideService service({folder, [&reading] { return keysOf(reading); }}, shelf, clock);
            service.activate();
            QSignalSpy arrived(&shelf, &GuideShelf::bookChanged);
            service.learnPlaylist(reading);
            QCOMPARE(service.sources(), QList<QByteArray>{server.url("/guide.xml.xz")});
            QVERIFY(arrived.wait(10000));
            // Matched by id ignoring case; moved by an hour.
            QCOMPARE(NowNextText(shelf.nowNextOf(key, Evening + 3600), QTimeZone::utc()),
                     QStringLiteral("Now: Eight UTC (21:00-22:00) / Next: Nine UTC (22:00)"));
        }
        // The next start knows the guide and shows the saved reading before any fetch, read on
        // a worker: activation does not wait for it.
        GuideShelf shelf;
        GuideService service({folder, [&reading] { return keysOf(reading); }}, shelf, clock);
        service.activate();
        QCOMPARE(service.sources(), QList<QByteArray>{server.url("/guide.xml.xz")});
        QVERIFY(shelf.book().channels.isEmpty());
        QTRY_COMPARE(NowNextText(shelf.nowNextOf(key, Evening + 3600), QTimeZone::utc()),
                     QStringLiteral("Now: Eight UTC (21:00-22:00) / Next: Nine UTC (22:00)"));
    }

    // Only the user's own setting names guides of this computer: a list from the network that
    // names one (a file link, a path, a name beside the list) adds no source, so nothing of
    // this computer is read, nor kept to be read at the next start.
    void networkListNamesNoLocalGuide_data()
    {
        QTest::addColumn<QByteArray>("named");
        const QString local = QStringLiteral(GUIDE_FIXTURES "/shift.xml");
        QTest::newRow("file link") << QUrl::fromLocalFile(local).toEncoded();
        QTest::newRow("path") << QFile::encodeName(local);
        QTest::newRow("name beside the list") << QByteArray("shift.xml");
        QTest::newRow("other scheme to a loopback port") << QByteArray("ftp://127.0.0.1:21/shift.xml");
    }

    void networkListNamesNoLocalGuide()
    {
        QFETCH(QByteArray, named);
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        FakeGuideClock clock(Evening);
        GuideShelf shelf;
        QList<GuideKey> stations{GuideKey{"shift.tv", "Shift", 0}};
        GuideService service({folder, [&stations] { return stations; }}, shelf, clock);
        service.activate();
        const QByteArray m3u = "#EXTM3U url-tvg=\"" + named + "\"\n#EXTINF:-1 tvg-id=\"shift.tv\",Shift\nhttp://127.0.0.1/shift\n";
        service.learnPlaylist(ReadPlaylistText(m3u, PlaylistFileFormat::M3u, QUrl("http://127.0.0.1:9/lists/tv.m3u")));
        QCOMPARE(service.sources(), QList<QByteArray>());
        QVERIFY(!dir.read("guides/learned").contains(named));

        // The same file named in the setting is read.
        service.setConfiguredSources(QFile::encodeName(QStringLiteral(GUIDE_FIXTURES "/shift.xml")));
        QTRY_COMPARE_WITH_TIMEOUT(NowNextText(shelf.nowNextOf(stations.first(), Evening), QTimeZone::utc()),
                                  QStringLiteral("Now: Eight UTC (20:00-21:00) / Next: Nine UTC (21:00)"), 10000);
    }

    // A FIFO named as a guide is refused without being opened, and the service ends at once.
    void fifoGuideHoldsNothing()
    {
        TempDataDir dir;
        const QByteArray fifo = QFile::encodeName(dir.filePath("guide.fifo"));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        FakeGuideClock clock(Evening);
        GuideShelf shelf;
        auto service = std::make_unique<GuideService>(
            GuideService::Setup{QDir(dir.path()).filePath("guides"), [] { return QList<GuideKey>{GuideKey{{}, "Any", 0}}; }},
            shelf, clock);
        // Should a reader wait on the FIFO, a writer that comes and goes lets it go, so that a
        // failing test ends.
        const auto releaseReaders = qScopeGuard([&fifo] {
            const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        });
        QSignalSpy failed(service.get(), &GuideService::failed);
        service->setConfiguredSources(fifo);
        service->activate();
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
        QVERIFY2(failed[0][0].toString().contains("not a regular file"), qPrintable(failed[0][0].toString()));
        service.reset();
    }

    // A guide a list named is let go of once it was not seen for a month.
    void learnedLinksExpire()
    {
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        FakeGuideClock clock(Evening);
        const QByteArray m3u = "#EXTM3U url-tvg=\"http://127.0.0.1:9/guide.xml\"\n"
                               "#EXTINF:-1 tvg-id=\"one.tv\",One\nhttp://127.0.0.1/one\n";
        const auto nothing = [] { return QList<GuideKey>(); };
        {
            GuideShelf shelf;
            GuideService service({folder, nothing}, shelf, clock);
            service.learnPlaylist(ReadPlaylistText(m3u, PlaylistFileFormat::M3u, QUrl("http://127.0.0.1:9/tv.m3u")));
        }
        const auto sourcesAfter = [&](qint64 days) {
            clock.moveTo(Evening + days * 86400);
            GuideShelf shelf;
            GuideService service({folder, nothing}, shelf, clock);
            service.activate();
            return service.sources();
        };
        QCOMPARE(sourcesAfter(29), QList<QByteArray>{"http://127.0.0.1:9/guide.xml"});
        QCOMPARE(sourcesAfter(31), QList<QByteArray>());
    }

    // The stations' channels that an older version kept with the guides are handed to whoever
    // keeps them now, once: the saved form is written again without them.
    void olderVersionsStationsAreHandedOn()
    {
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(0x51564c31) << QList<QByteArray>{"http://127.0.0.1:9/g.xml"}
            << QList<QByteArray>{"http://127.0.0.1/one"} << QStringList{"one.tv"} << QStringList{"One"}
            << QList<double>{0.0};
        QVERIFY(QDir().mkpath(folder));
        dir.write("guides/learned", bytes);
        FakeGuideClock clock(Evening);
        QList<Station> handedOn;
        const auto take = [&handedOn](const QList<Station> &stations) { handedOn += stations; };
        const auto nothing = [] { return QList<GuideKey>(); };
        for (int start = 0; start < 2; ++start) {
            GuideShelf shelf;
            GuideService service({folder, nothing, take}, shelf, clock);
            service.activate();
            QCOMPARE(service.sources(), QList<QByteArray>{"http://127.0.0.1:9/g.xml"});
        }
        QCOMPARE(handedOn, (QList<Station>{{"One", "http://127.0.0.1/one", {}, {}, "one.tv"}}));
        QVERIFY(!dir.read("guides/learned").contains("one.tv"));
    }

    // A cache folder that cannot be made is said once, and the guides are shown all the same.
    void unwritableCacheFolderIsSaid()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply reply;
        reply.body = GuideFixture("shift.xml");
        server.setReply("/guide.xml", reply);
        TempDataDir dir;
        dir.write("cache", "a file where the folder would be");
        FakeGuideClock clock(Evening);
        GuideShelf shelf;
        GuideService service({QDir(dir.filePath("cache")).filePath("guides"), [] { return QList<GuideKey>{GuideKey{"shift.tv", {}, 0}}; }},
                             shelf, clock);
        QSignalSpy failed(&service, &GuideService::failed);
        service.setConfiguredSources(server.url("/guide.xml"));
        service.activate();
        QTRY_VERIFY_WITH_TIMEOUT(!shelf.book().channels.isEmpty(), 10000);
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed[0][0].toString().contains("cannot be written"), qPrintable(failed[0][0].toString()));
    }

    void nothingWithoutStationsOrBeforeActivation()
    {
        LoopbackHttpServer server;
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        FakeGuideClock clock(Evening);
        GuideShelf shelf;
        QList<GuideKey> stations;
        GuideService service({folder, [&stations] { return stations; }}, shelf, clock);
        service.setConfiguredSources(server.url("/guide.xml") + ", " + server.url("/other.xml"));
        QCOMPARE(service.sources().size(), 2);
        service.activate();
        QTest::qWait(200);
        QCOMPARE(server.requests().size(), 0);
        QVERIFY(!QFileInfo::exists(folder));

        stations.append(GuideKey{{}, "Anything", 0});
        GuideShelf later;
        GuideService notActive({folder, [&stations] { return stations; }}, later, clock);
        notActive.setConfiguredSources(server.url("/guide.xml"));
        notActive.stationsChanged();
        QTest::qWait(3500);
        QCOMPARE(server.requests().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGuideService)
#include "test_guide_service.moc"
