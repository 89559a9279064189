#include "GuideCache.h"
#include "GuideFixture.h"
#include "GuideRefresh.h"
#include "LoopbackHttpServer.h"
#include "TempDataDir.h"
#include "WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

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

LoopbackHttpServer::Reply replyOf(const QByteArray &body)
{
    LoopbackHttpServer::Reply reply;
    reply.body = body;
    return reply;
}

// The guide of the fixtures with a comment after its root that makes it that large.
QByteArray paddedGuide(qsizetype bytes)
{
    QByteArray guide = GuideFixture("shift.xml");
    const QByteArray root = "<tv>";
    const qsizetype after = guide.indexOf(root) + root.size();
    return guide.insert(after, "<!--" + QByteArray(std::max<qsizetype>(0, bytes - guide.size() - 7), 'x') + "-->");
}

} // namespace

Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)

// Bringing the guides up to date from a loopback server: a conditional request, the copy
// serving while the server is away, and the saved form for the next start.
class TestGuideRefresh : public QObject
{
    Q_OBJECT

private:
    std::atomic<bool> notCancelled{false};

    GuideRefreshRequest requestFor(const QByteArray &source, const QString &folder, qint64 now = Evening)
    {
        return requestFor(QList<QByteArray>{source}, folder, now);
    }

    GuideRefreshRequest requestFor(const QList<QByteArray> &sources, const QString &folder, qint64 now = Evening)
    {
        GuideRefreshRequest request;
        request.sources = sources;
        request.stations = {GuideKey{"shift.tv", {}, 0}};
        request.folder = folder;
        request.nowUtc = now;
        return request;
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
        // A station that gains an archive needs its channel's past: the guides are read again.
        QVERIFY(!ReadKeptGuide(folder, request.sources, {GuideKey{"shift.tv", {}, 0, 3}}));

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

    // A captive portal's page, or a guide that breaks off, never takes the place of the good
    // copy: the programmes read before stay, in the copy and in the saved form, and it is told.
    void answerThatDoesNotReadKeepsTheGoodGuide_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("a portal's page") << QByteArray("<!DOCTYPE html>\n<html><body>Log in to the hotel network</body></html>");
        QTest::newRow("a well-formed page") << QByteArray("<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"/>");
        QTest::newRow("a guide that breaks off") << QByteArray("<?xml version=\"1.0\"?>\n<tv><channel id=\"shift.tv\"><display");
        QTest::newRow("nothing") << QByteArray();
    }

    void answerThatDoesNotReadKeepsTheGoodGuide()
    {
        QFETCH(QByteArray, answer);
        LoopbackHttpServer server;
        server.setReply("/guide.xml", replyOf(GuideFixture("shift.xml")));
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        const GuideRefreshRequest request = requestFor(server.url("/guide.xml"), folder);
        const GuideRefreshResult good = RefreshGuides(request, notCancelled);
        QVERIFY(good.book);

        server.setReply("/guide.xml", replyOf(answer));
        const GuideRefreshResult later = RefreshGuides(request, notCancelled);
        QCOMPARE(server.requestsFor("/guide.xml").size(), 2);
        QCOMPARE(later.failures.size(), 1);
        QVERIFY2(later.failures[0].contains(QString::fromUtf8(server.url("/guide.xml"))), qPrintable(later.failures[0]));
        QVERIFY(later.book);
        QCOMPARE(titlesOf(*later.book), (QStringList{"Eight UTC", "Nine UTC"}));
        QFile copy(GuideCopyPath(folder, request.sources[0]));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), GuideFixture("shift.xml"));
        const std::optional<GuideBook> kept = ReadKeptGuide(folder, request.sources, request.stations);
        QVERIFY(kept);
        QCOMPARE(titlesOf(*kept), (QStringList{"Eight UTC", "Nine UTC"}));
    }

    // A guide that holds more than may be kept is a good guide all the same: the new copy
    // replaces the old one, what fits is kept, and the status line says the rest was left out.
    void guideBeyondWhatIsKeptStillReplacesTheCopy()
    {
        LoopbackHttpServer server;
        server.setReply("/guide.xml", replyOf(GuideFixture("shift.xml")));
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        GuideRefreshRequest request = requestFor(server.url("/guide.xml"), folder);
        QVERIFY(RefreshGuides(request, notCancelled).book);

        QByteArray larger = GuideFixture("shift.xml");
        larger.replace("Nine UTC", "Nine UTC, " + QByteArray(200, 'x'));
        server.setReply("/guide.xml", replyOf(larger));
        request.keptBytes = 300;
        const GuideRefreshResult later = RefreshGuides(request, notCancelled);
        QCOMPARE(server.requestsFor("/guide.xml").size(), 2);
        QCOMPARE(later.failures.size(), 1);
        QVERIFY2(later.failures[0].contains(QStringLiteral("left out")), qPrintable(later.failures[0]));
        QFile copy(GuideCopyPath(folder, request.sources[0]));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), larger);
    }

    // An answer that is no guide is given up at its first bytes, nothing of it is kept, and
    // its server is not asked again at once, nor at the next start, but after a rest.
    void answerThatIsNoGuideIsNotKeptAndRests_data()
    {
        QTest::addColumn<LoopbackHttpServer::Reply>("answer");
        QTest::addColumn<QString>("failure");
        const QString noGuide = QStringLiteral("not an XMLTV guide");
        QTest::newRow("bytes of another kind") << replyOf(QByteArray(2 * 1024 * 1024, '\x07')) << noGuide;
        QTest::newRow("a text") << replyOf(QByteArray("No guide here.\n").repeated(100000)) << noGuide;
        LoopbackHttpServer::Reply endless;
        endless.mode = LoopbackHttpServer::Mode::Endless;
        endless.body = "<html><body>";
        endless.loopBody = "<p>more</p>";
        QTest::newRow("an endless page") << endless << noGuide;
        LoopbackHttpServer::Reply error = replyOf("<html><body>Not here</body></html>");
        error.status = 404;
        QTest::newRow("an error's page") << error << QStringLiteral("(HTTP 404)");
    }

    void answerThatIsNoGuideIsNotKeptAndRests()
    {
        QFETCH(LoopbackHttpServer::Reply, answer);
        QFETCH(QString, failure);
        LoopbackHttpServer server;
        server.setReply("/guide.xml", answer);
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        const GuideRefreshRequest request = requestFor(server.url("/guide.xml"), folder);
        const GuideRefreshResult first = RefreshGuides(request, notCancelled);
        QCOMPARE(first.failures.size(), 1);
        QVERIFY2(first.failures[0].endsWith(failure), qPrintable(first.failures[0]));
        const QStringList kept = QDir(folder).entryList({"*.xmltv*"}, QDir::Files);
        QCOMPARE(kept, QStringList{QFileInfo(GuideCopyPath(folder, request.sources[0])).fileName() + ".validators"});

        // The next round, and a round of the next start, leave it alone for an hour.
        RefreshGuides(request, notCancelled);
        GuideRefreshRequest nextStart = requestFor(request.sources, folder, Evening + 1800);
        RefreshGuides(nextStart, notCancelled);
        nextStart.keptLastStop = Evening + 2 * 86400;
        QVERIFY(!GuideRefreshDue(nextStart));
        QCOMPARE(server.requestsFor("/guide.xml").size(), 1);
        server.setReply("/guide.xml", replyOf(GuideFixture("shift.xml")));
        const GuideRefreshResult later = RefreshGuides(requestFor(request.sources, folder, Evening + 3600), notCancelled);
        QCOMPARE(server.requestsFor("/guide.xml").size(), 2);
        QVERIFY(later.book);
        QCOMPARE(titlesOf(*later.book), (QStringList{"Eight UTC", "Nine UTC"}));
    }

    // A server that trickles, or sends on and on, gives way; the other guides of the round
    // come all the same.
    void slowServerGivesWay_data()
    {
        QTest::addColumn<LoopbackHttpServer::Reply>("answer");
        QTest::addColumn<QString>("failure");
        LoopbackHttpServer::Reply trickle = replyOf(GuideFixture("shift.xml"));
        trickle.mode = LoopbackHttpServer::Mode::Trickle;
        trickle.trickleIntervalMs = 50;
        QTest::newRow("below the average rate") << trickle << "slower than 1000 bytes a second";
        LoopbackHttpServer::Reply onAndOn;
        onAndOn.mode = LoopbackHttpServer::Mode::Endless;
        onAndOn.body = "<?xml version=\"1.0\"?>\n<tv>";
        onAndOn.loopBody = "<!-- more to come -->\n";
        onAndOn.bytesPerSecond = 5000;
        QTest::newRow("past the deadline") << onAndOn << "did not come whole within 1.5 s";
    }

    void slowServerGivesWay()
    {
        QFETCH(LoopbackHttpServer::Reply, answer);
        QFETCH(QString, failure);
        LoopbackHttpServer server;
        server.setReply("/slow.xml", answer);
        server.setReply("/guide.xml", replyOf(GuideFixture("shift.xml")));
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        GuideRefreshRequest request = requestFor({server.url("/slow.xml"), server.url("/guide.xml")}, folder);
        request.limits.deadline = std::chrono::milliseconds(1500);
        request.limits.grace = std::chrono::milliseconds(300);
        request.limits.minimumRate = 1000;
        const GuideRefreshResult result = RefreshGuides(request, notCancelled);
        QCOMPARE(result.failures.size(), 1);
        QVERIFY2(result.failures[0].contains(failure), qPrintable(result.failures[0]));
        QVERIFY(result.book);
        QCOMPARE(titlesOf(*result.book), (QStringList{"Eight UTC", "Nine UTC"}));
        QVERIFY(!QFileInfo::exists(GuideCopyPath(folder, request.sources[0])));
    }

    // The folder holds at most its budget: a guide that does not fit is not kept, and the
    // copies of guides no list names any more go, with nothing else of the folder.
    void cacheKeepsItsBudgetAndLetsGoOfUnnamedGuides()
    {
        LoopbackHttpServer server;
        server.setReply("/small.xml", replyOf(GuideFixture("shift.xml")));
        server.setReply("/large.xml", replyOf(paddedGuide(100 * 1024)));
        TempDataDir dir;
        const QString folder = QDir(dir.path()).filePath("guides");
        GuideRefreshRequest request = requestFor({server.url("/small.xml"), server.url("/large.xml")}, folder);
        request.cacheBytes = 64 * 1024;
        const GuideRefreshResult tight = RefreshGuides(request, notCancelled);
        QCOMPARE(tight.failures.size(), 1);
        QVERIFY2(tight.failures[0].contains("does not fit in the guide cache"), qPrintable(tight.failures[0]));
        QVERIFY(QFileInfo::exists(GuideCopyPath(folder, request.sources[0])));
        QVERIFY(!QFileInfo::exists(GuideCopyPath(folder, request.sources[1])));

        // Asked again once its rest is over, with room for it.
        request.cacheBytes = 1024 * 1024;
        request.nowUtc = Evening + 7200;
        QCOMPARE(RefreshGuides(request, notCancelled).failures, QStringList());
        QVERIFY(QFileInfo::exists(GuideCopyPath(folder, request.sources[1])));
        // What the folder holds besides, and what a download cut short long ago left.
        const QString others[] = {QDir(folder).filePath("notes.txt"), QDir(folder).filePath("picture.png")};
        for (const QString &other : others)
            QVERIFY(WriteFileAtomically(other, "mine"));
        const QString leftover = GuideStagingPath(folder, request.sources[0]);
        QVERIFY(WriteFileAtomically(leftover, "<tv>"));
        QFile old(leftover);
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime::fromSecsSinceEpoch(Evening - 86400), QFileDevice::FileModificationTime));
        old.close();

        request.sources = {server.url("/small.xml")};
        QCOMPARE(RefreshGuides(request, notCancelled).failures, QStringList());
        QVERIFY(QFileInfo::exists(GuideCopyPath(folder, server.url("/small.xml"))));
        QVERIFY(!QFileInfo::exists(GuideCopyPath(folder, server.url("/large.xml"))));
        QVERIFY(!QFileInfo::exists(GuideCopyPath(folder, server.url("/large.xml")) + ".validators"));
        QVERIFY(!QFileInfo::exists(leftover));
        for (const QString &other : others)
            QVERIFY(QFileInfo::exists(other));
    }

    // A FIFO, a device or a folder named as a guide is refused before it is opened: the
    // round ends at once, and the guides that are files are read.
    void localGuideThatIsNoFileIsRefused()
    {
        TempDataDir dir;
        const QString fifo = dir.filePath("guide.fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QByteArray good = QFile::encodeName(QStringLiteral(GUIDE_FIXTURES "/shift.xml"));
        const GuideRefreshRequest request = requestFor(
            {QFile::encodeName(fifo), "/dev/zero", QFile::encodeName(dir.path()), "file://" + good}, dir.filePath("guides"));
        GuideRefreshResult result;
        std::atomic<bool> ended{false};
        std::thread round([&] {
            result = RefreshGuides(request, notCancelled);
            ended = true;
        });
        // Should the round wait on the FIFO, a writer that comes and goes lets it end, so
        // that a failing test ends too.
        const auto releaseRound = qScopeGuard([&] {
            while (!ended) {
                const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
                QThread::msleep(20);
            }
            round.join();
        });
        QTRY_VERIFY_WITH_TIMEOUT(ended, 5000);
        QCOMPARE(result.failures.size(), 3);
        for (const QString &failure : result.failures)
            QVERIFY2(failure.contains("not a regular file"), qPrintable(failure));
        QVERIFY(result.book);
        QCOMPARE(titlesOf(*result.book), (QStringList{"Eight UTC", "Nine UTC"}));
    }

    // A cache folder that cannot be made: said so, and the guides are read all the same.
    void unwritableCacheFolderIsSaidAndGuidesAreRead()
    {
        LoopbackHttpServer server;
        server.setReply("/guide.xml", replyOf(GuideFixture("shift.xml")));
        TempDataDir dir;
        dir.write("cache", "a file where the folder would be");
        const QString folder = QDir(dir.filePath("cache")).filePath("guides");
        const GuideRefreshResult result = RefreshGuides(requestFor(server.url("/guide.xml"), folder), notCancelled);
        QVERIFY(result.cacheUnwritable);
        QCOMPARE(result.failures.size(), 1);
        QVERIFY2(result.failures[0].contains("cannot be written"), qPrintable(result.failures[0]));
        QVERIFY(result.book);
        QCOMPARE(titlesOf(*result.book), (QStringList{"Eight UTC", "Nine UTC"}));
    }
};

QTEST_GUILESS_MAIN(TestGuideRefresh)
#include "test_guide_refresh.moc"
