#include "CurlSetup.h"
#include "LogoCache.h"
#include "LogoFallback.h"
#include "LogoFormat.h"
#include "LogoImage.h"
#include "LogoImages.h"
#include "LogoLoader.h"
#include "LoopbackHttpServer.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Place = 1;

LoopbackHttpServer::Reply logoReply(const QByteArray &body)
{
    LoopbackHttpServer::Reply reply;
    reply.body = body;
    return reply;
}

// Waits until the loader has settled the link one way or the other.
bool settle(LogoLoader &loader, const QByteArray &link, int timeoutMs = 20000)
{
    return QTest::qWaitFor([&] { return !loader.image(link).isNull() || loader.failed(link); }, timeoutMs);
}

void touch(const QString &path, const QDateTime &when)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

} // namespace

class TestLogos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CurlSetup::initialiseLibrary(); }

    void sniffing_data();
    void sniffing();
    void servedLogo_data();
    void servedLogo();
    void stationReferrerIsSent();
    void rowsNeverShownFetchNothing();
    void atMostFourAtOnceAndScrolledAwayIsCancelled();
    void freshCacheNeedsNoNetwork();
    void staleCacheShowsOffline();
    void trimRemovesOldestFirst();
    void initials_data();
    void initials();
    void fallbackColourFollowsTheName();
};

void TestLogos::sniffing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LogoFormat>("format");
    QTest::newRow("png") << LogoImages::png(8, 8) << LogoFormat::Png;
    QTest::newRow("jpeg") << LogoImages::encoded("JPEG", 8, 8) << LogoFormat::Jpeg;
    QTest::newRow("gif") << QByteArray("GIF89a\x01\x00\x01\x00") << LogoFormat::Gif;
    QTest::newRow("ico") << LogoImages::encoded("ICO", 16, 16) << LogoFormat::Ico;
    QTest::newRow("bmp") << LogoImages::encoded("BMP", 8, 8) << LogoFormat::Bmp;
    QTest::newRow("webp") << QByteArray("RIFF\x10\x00\x00\x00WEBPVP8 ", 16) << LogoFormat::WebP;
    QTest::newRow("svg") << LogoImages::svg(10, 10) << LogoFormat::Svg;
    QTest::newRow("svg after a byte order mark and space") << QByteArray("\xEF\xBB\xBF \n<svg xmlns=\"x\"/>") << LogoFormat::Svg;
    QTest::newRow("svg after a comment") << QByteArray("<!-- made by hand -->\n<svg/>") << LogoFormat::Svg;
    QTest::newRow("html page with an inline svg") << LogoImages::htmlPage() << LogoFormat::Unknown;
    QTest::newRow("plain text") << QByteArray("Not Found") << LogoFormat::Unknown;
    QTest::newRow("empty") << QByteArray() << LogoFormat::Unknown;
    QTest::newRow("ico header of no images") << QByteArray("\x00\x00\x01\x00\x00\x00", 6) << LogoFormat::Unknown;
    QTest::newRow("riff that is not webp") << QByteArray("RIFF\x10\x00\x00\x00WAVEfmt ", 16) << LogoFormat::Unknown;
}

void TestLogos::sniffing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(LogoFormat, format);
    QCOMPARE(SniffLogoFormat(bytes), format);
}

void TestLogos::servedLogo_data()
{
    QTest::addColumn<LoopbackHttpServer::Reply>("reply");
    QTest::addColumn<QSize>("kept");  // empty: the fallback, and nothing in the cache

    LoopbackHttpServer::Reply reply;
    reply.contentType = "text/html";  // the type a misconfigured server gives: never trusted
    reply.body = LogoImages::png(64, 48);
    QTest::newRow("png kept as it is") << reply << QSize(64, 48);
    reply.body = LogoImages::png(1024, 512);
    QTest::newRow("large png scaled to 256") << reply << QSize(256, 128);
    reply.body = LogoImages::encoded("JPEG", 300, 600);
    QTest::newRow("jpeg scaled on its long side") << reply << QSize(128, 256);
    reply.body = LogoImages::encoded("ICO", 32, 32);
    QTest::newRow("ico") << reply << QSize(32, 32);
    reply.body = LogoImages::svg(1000, 500);
    QTest::newRow("svg drawn at 256") << reply << QSize(256, 128);
    reply.body = LogoImages::htmlPage();
    QTest::newRow("html page") << reply << QSize(0, 0);
    reply.body = LogoImages::truncatedPng();
    QTest::newRow("truncated png") << reply << QSize(0, 0);
    reply.body = LogoImages::pngClaiming(40000, 40000);
    QTest::newRow("png claiming 40000 x 40000") << reply << QSize(0, 0);
    reply.body = LogoImages::png(64, 64);
    reply.status = 404;
    QTest::newRow("a logo under an error status") << reply << QSize(0, 0);
    reply.status = 200;
    reply.body = QByteArray(MaxLogoBytes + 1, 'x').replace(0, 8, "\x89PNG\r\n\x1A\n");
    QTest::newRow("over 1 MiB") << reply << QSize(0, 0);
    reply.body = LogoImages::png(64, 64);
    reply.mode = LoopbackHttpServer::Mode::Endless;
    reply.loopBody = QByteArray(4096, '\0');
    QTest::newRow("endless answer") << reply << QSize(0, 0);
    reply.bytesPerSecond = 2000;
    QTest::newRow("slow endless answer") << reply << QSize(0, 0);
}

void TestLogos::servedLogo()
{
    QFETCH(LoopbackHttpServer::Reply, reply);
    QFETCH(QSize, kept);
    LoopbackHttpServer server;
    server.setReply("/logo", reply);
    QTemporaryDir cache;
    LogoLoader loader(cache.path(), "QuilloTest");
    const QByteArray link = server.url("/logo");

    loader.setWanted(Place, {{link, {}}});
    QVERIFY(settle(loader, link));

    QCOMPARE(loader.image(link).size(), kept);
    QCOMPARE(loader.failed(link), kept.isEmpty());
    QCOMPARE(QFile::exists(LogoCache(cache.path()).pathFor(link)), !kept.isEmpty());
    if (!kept.isEmpty()) {
        QCOMPARE(loader.cachedFile(link), LogoCache(cache.path()).pathFor(link));
        QImage onDisk(loader.cachedFile(link), "PNG");
        QCOMPARE(onDisk.size(), kept);
    }
}

void TestLogos::stationReferrerIsSent()
{
    LoopbackHttpServer server;
    server.setReply("/logo", logoReply(LogoImages::png(16, 16)));
    QTemporaryDir cache;
    LogoLoader loader(cache.path(), "QuilloTest/1");
    const QByteArray link = server.url("/logo");

    loader.setWanted(Place, {{link, "http://station.test/"}});
    QVERIFY(settle(loader, link));

    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().header("Referer"), QByteArray("http://station.test/"));
    QCOMPARE(server.requests().first().header("User-Agent"), QByteArray("QuilloTest/1"));
}

void TestLogos::rowsNeverShownFetchNothing()
{
    LoopbackHttpServer server;
    QList<LogoRequest> rows;
    for (int row = 0; row < 30; ++row) {
        const QByteArray path = "/logo" + QByteArray::number(row);
        server.setReply(path, logoReply(LogoImages::png(16, 16)));
        rows.append({server.url(path), {}});
    }
    QTemporaryDir cache;
    LogoLoader loader(cache.path(), "QuilloTest");

    loader.setWanted(Place, rows.mid(10, 5));
    for (const LogoRequest &shown : rows.mid(10, 5))
        QVERIFY(settle(loader, shown.link));

    QCOMPARE(server.requests().size(), 5);
    for (const LoopbackHttpServer::Request &request : server.requests())
        QVERIFY2(QByteArrayList({"/logo10", "/logo11", "/logo12", "/logo13", "/logo14"}).contains(request.path), request.path);
}

void TestLogos::atMostFourAtOnceAndScrolledAwayIsCancelled()
{
    LoopbackHttpServer server;
    QList<LogoRequest> rows;
    for (int row = 0; row < 8; ++row) {
        const QByteArray path = "/slow" + QByteArray::number(row);
        LoopbackHttpServer::Reply reply = logoReply(LogoImages::png(16, 16));
        reply.mode = LoopbackHttpServer::Mode::Trickle;
        reply.trickleIntervalMs = 200;
        server.setReply(path, reply);
        rows.append({server.url(path), {}});
    }
    QTemporaryDir cache;
    LogoLoader loader(cache.path(), "QuilloTest");

    loader.setWanted(Place, rows);
    QVERIFY(server.waitForOpenConnections(LogoLoader::MaxTransfers, 10000));
    QTest::qWait(500);
    QCOMPARE(server.openConnections(), LogoLoader::MaxTransfers);
    QCOMPARE(server.requests().size(), LogoLoader::MaxTransfers);

    loader.setWanted(Place, {});
    QVERIFY(server.waitForOpenConnections(0, 5000));
    QTest::qWait(300);
    QCOMPARE(server.requests().size(), LogoLoader::MaxTransfers);
    for (const LogoRequest &row : rows)
        QVERIFY(!loader.failed(row.link));
}

void TestLogos::freshCacheNeedsNoNetwork()
{
    QTemporaryDir cache;
    QByteArray link;
    {
        LoopbackHttpServer server;
        server.setReply("/logo", logoReply(LogoImages::png(40, 20)));
        link = server.url("/logo");
        LogoLoader loader(cache.path(), "QuilloTest");
        loader.setWanted(Place, {{link, {}}});
        QVERIFY(settle(loader, link));
    }
    LoopbackHttpServer server;  // a new server, likely on another port: nothing asks it
    LogoLoader loader(cache.path(), "QuilloTest");
    loader.setWanted(Place, {{link, {}}});
    QVERIFY(settle(loader, link));
    QCOMPARE(loader.image(link).size(), QSize(40, 20));
    QCOMPARE(server.requests().size(), 0);
}

void TestLogos::staleCacheShowsOffline()
{
    QTemporaryDir cache;
    QByteArray link;
    {
        LoopbackHttpServer server;
        server.setReply("/logo", logoReply(LogoImages::png(40, 20)));
        link = server.url("/logo");
        LogoLoader loader(cache.path(), "QuilloTest");
        loader.setWanted(Place, {{link, {}}});
        QVERIFY(settle(loader, link));
    }
    // The server is gone and the copy is past its 30 days: the fetch fails, the old copy shows.
    touch(LogoCache(cache.path()).pathFor(link), QDateTime::currentDateTimeUtc().addDays(-(LogoCache::FreshDays + 5)));
    LogoLoader loader(cache.path(), "QuilloTest");
    loader.setWanted(Place, {{link, {}}});
    QVERIFY(settle(loader, link));
    QCOMPARE(loader.image(link).size(), QSize(40, 20));
}

void TestLogos::trimRemovesOldestFirst()
{
    QTemporaryDir folder;
    const LogoCache cache(folder.path());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QByteArray> links;
    for (int i = 0; i < 4; ++i) {
        links.append("http://logos.test/" + QByteArray::number(i));
        QVERIFY(cache.store(links.last(), QImage::fromData(LogoImages::png(64, 64))));
        touch(cache.pathFor(links.last()), now.addDays(-10 + i));  // link 0 is the oldest
    }
    const qint64 oneFile = QFileInfo(cache.pathFor(links.first())).size();

    cache.trim(2 * oneFile);

    QVERIFY(!QFile::exists(cache.pathFor(links[0])));
    QVERIFY(!QFile::exists(cache.pathFor(links[1])));
    QVERIFY(QFile::exists(cache.pathFor(links[2])));
    QVERIFY(QFile::exists(cache.pathFor(links[3])));
}

void TestLogos::initials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::newRow("two words") << "Radio Swiss Jazz" << "RS";
    QTest::newRow("lower case and spaces") << "  bbc one" << "BO";
    QTest::newRow("one word") << "Jazz24" << "J";
    QTest::newRow("digits") << "3FM" << "3";
    QTest::newRow("punctuation between") << "R.T.L. - 102,5" << "RT";
    QTest::newRow("not latin") << QString::fromUtf8("Радио Маяк") << QString::fromUtf8("РМ");
    QTest::newRow("nothing to take") << "- -" << "";
}

void TestLogos::initials()
{
    QFETCH(QString, name);
    QFETCH(QString, initials);
    QCOMPARE(StationInitials(name), initials);
}

void TestLogos::fallbackColourFollowsTheName()
{
    const QImage first = FallbackLogo("Radio One", 48);
    QCOMPARE(first.size(), QSize(48, 48));
    QCOMPARE(FallbackLogo("Radio One", 48).pixel(1, 1), first.pixel(1, 1));
    QVERIFY(FallbackLogo("Klassik Radio", 48).pixel(1, 1) != first.pixel(1, 1));
}

QTEST_MAIN(TestLogos)
#include "test_logos.moc"
