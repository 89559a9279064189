#include "FakeGuideClock.h"
#include "GuideFixture.h"
#include "GuideService.h"
#include "GuideShelf.h"
#include "LoopbackHttpServer.h"
#include "PlaylistFile.h"
#include "TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const qint64 Evening = 1797193800;  // 2026-12-13 20:30 UTC

} // namespace

// The guides of a run: sources from the settings and the playlists, ids learned and kept for
// the next start, and nothing fetched while there is nothing to look for.
class TestGuideService : public QObject
{
    Q_OBJECT

private slots:
    void playlistBringsItsGuideAndIds()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply reply;
        reply.body = GuideFixture("packed.xml.xz");
        server.setReply("/guide.xml.xz", reply);
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        FakeGuideClock clock(Evening);
        const QByteArray link = "http://127.0.0.1/shift";
        const QByteArray m3u = "#EXTM3U url-tvg=\"" + server.url("/guide.xml.xz") + "\"\n"
                               "#EXTINF:-1 tvg-id=\"SHIFT.TV\" tvg-shift=\"1\",Shifted\n" + link + "\n";
        {
            GuideShelf shelf;
            GuideService service({folder, [&shelf] { return shelf.learnedKeys().values(); }}, shelf, clock);
            service.activate();
            QSignalSpy arrived(&shelf, &GuideShelf::bookChanged);
            service.learnPlaylist(ReadPlaylistText(m3u, PlaylistFileFormat::M3u, QUrl()));
            QCOMPARE(service.sources(), QList<QByteArray>{server.url("/guide.xml.xz")});
            QVERIFY(arrived.wait(10000));
            // Matched by id ignoring case; moved by an hour.
            QCOMPARE(NowNextText(shelf.nowNextOf(link, "Shifted", Evening + 3600), QTimeZone::utc()),
                     QStringLiteral("Now: Eight UTC (21:00-22:00) / Next: Nine UTC (22:00)"));
        }
        // The next start knows the ids and shows the saved guide before any fetch.
        GuideShelf shelf;
        GuideService service({folder, [&shelf] { return shelf.learnedKeys().values(); }}, shelf, clock);
        service.activate();
        QCOMPARE(shelf.learnedKeys().value(link), (GuideKey{"SHIFT.TV", "Shifted", 1.0}));
        QCOMPARE(NowNextText(shelf.nowNextOf(link, "Shifted", Evening + 3600), QTimeZone::utc()),
                 QStringLiteral("Now: Eight UTC (21:00-22:00) / Next: Nine UTC (22:00)"));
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
