#include "GuideFixture.h"
#include "GuideRefresh.h"
#include "LoopbackHttpServer.h"
#include "TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const qint64 Evening = 1797193800;  // 2026-12-13 20:30 UTC

QStringList titlesOf(const GuideBook &book)
{
    QStringList titles;
    for (const GuideChannel &channel : book.channels) {
        for (const GuideProgramme &programme : channel.programmes)
            titles.append(programme.title);
    }
    return titles;
}

} // namespace

// Bringing the guides up to date from a loopback server: a conditional request, the copy
// serving while the server is away, and the saved form for the next start.
class TestGuideRefresh : public QObject
{
    Q_OBJECT

private:
    std::atomic<bool> notCancelled{false};

    GuideRefreshRequest requestFor(const QByteArray &source, const QString &folder, qint64 now = Evening)
    {
        return GuideRefreshRequest{{source}, {GuideKey{"shift.tv", {}, 0}}, folder, now, 0};
    }

private slots:
    void fetchesReadsAndKeeps()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply reply;
        reply.body = GuideFixture("packed.xml.gz");
        reply.extraHeaders = "ETag: \"v1\"\r\nLast-Modified: Sun, 13 Dec 2026 10:00:00 GMT\r\n";
        server.setReply("/guide.xml.gz", reply);
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        const GuideRefreshRequest request = requestFor(server.url("/guide.xml.gz"), folder);

        const GuideRefreshResult first = RefreshGuides(request, notCancelled);
        QCOMPARE(first.failures, QStringList());
        QVERIFY(first.book);
        QCOMPARE(titlesOf(*first.book), (QStringList{"Eight UTC", "Nine UTC"}));
        QCOMPARE(server.requestsFor("/guide.xml.gz").value(0).header("If-None-Match"), QByteArray());

        // The next start shows the same guide without any XML read.
        const std::optional<GuideBook> kept = ReadKeptGuide(folder, request.sources, request.stations);
        QVERIFY(kept);
        QCOMPARE(*kept, *first.book);
        QVERIFY(!ReadKeptGuide(folder, request.sources, {GuideKey{"other.tv", {}, 0}}));

        // Asked again when what is kept ends within a day: the server says it is the same.
        LoopbackHttpServer::Reply notModified;
        notModified.status = 304;
        server.setReply("/guide.xml.gz", notModified);
        GuideRefreshRequest again = request;
        again.keptLastStop = first.book->lastStop();
        QVERIFY(GuideRefreshDue(again));
        const GuideRefreshResult second = RefreshGuides(again, notCancelled);
        QCOMPARE(second.failures, QStringList());
        const LoopbackHttpServer::Request asked = server.requestsFor("/guide.xml.gz").value(1);
        QCOMPARE(asked.header("If-None-Match"), QByteArray("\"v1\""));
        QCOMPARE(asked.header("If-Modified-Since"), QByteArray("Sun, 13 Dec 2026 10:00:00 GMT"));
        QVERIFY(second.book);
        QCOMPARE(titlesOf(*second.book), (QStringList{"Eight UTC", "Nine UTC"}));
    }

    void copyServesWhenTheServerIsAway()
    {
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        QByteArray link;
        {
            LoopbackHttpServer server;
            LoopbackHttpServer::Reply reply;
            reply.body = GuideFixture("shift.xml");
            server.setReply("/guide.xml", reply);
            link = server.url("/guide.xml");
            QVERIFY(RefreshGuides(requestFor(link, folder), notCancelled).book);
        }
        // Later, with the server gone: the copy is read again and the failure told.
        const GuideRefreshResult later = RefreshGuides(requestFor(link, folder, Evening + 3600), notCancelled);
        QCOMPARE(later.failures.size(), 1);
        QVERIFY2(later.failures[0].contains(QString::fromUtf8(link)), qPrintable(later.failures[0]));
        QVERIFY(later.book);
        QCOMPARE(titlesOf(*later.book), (QStringList{"Eight UTC", "Nine UTC"}));
    }

    void failedFetchLeavesTheCopy()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply reply;
        reply.body = GuideFixture("shift.xml");
        server.setReply("/guide.xml", reply);
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        const GuideRefreshRequest request = requestFor(server.url("/guide.xml"), folder);
        QVERIFY(RefreshGuides(request, notCancelled).book);
        LoopbackHttpServer::Reply cut;
        cut.body = "<tv><chan";
        cut.mode = LoopbackHttpServer::Mode::CutShort;
        cut.announcedExtra = 1000;
        server.setReply("/guide.xml", cut);
        const GuideRefreshResult result = RefreshGuides(request, notCancelled);
        QCOMPARE(result.failures.size(), 1);
        QVERIFY(result.book);
        QCOMPARE(titlesOf(*result.book), (QStringList{"Eight UTC", "Nine UTC"}));
    }

    void localFileAndNothingWithoutStations()
    {
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        const QByteArray local = QFile::encodeName(QStringLiteral(GUIDE_FIXTURES "/packed.xml.xz"));
        GuideRefreshRequest request = requestFor(local, folder);
        const GuideRefreshResult read = RefreshGuides(request, notCancelled);
        QVERIFY(read.book);
        QCOMPARE(titlesOf(*read.book), (QStringList{"Eight UTC", "Nine UTC"}));

        TempDataDir other;
        request.folder = QDir(other.path()).filePath("guides");
        request.stations.clear();
        QVERIFY(!GuideRefreshDue(request));
        QVERIFY(!RefreshGuides(request, notCancelled).book);
        QVERIFY(!QFileInfo::exists(request.folder));
    }
};

QTEST_GUILESS_MAIN(TestGuideRefresh)
#include "test_guide_refresh.moc"
