/*
 * Tests how station logos are fetched, recognised, cached, cleaned, decoded and drawn, and what
 * shows when no logo can be had. A LogoLoader is given the links one place wants; each test waits
 * with settle until every link has either an image or a failure, then checks the image size, the
 * file LogoCache keeps for the link and the requests a LoopbackHttpServer saw. Format sniffing,
 * SVG cleaning, decoding, cache trimming, initials and the fallback picture are called directly,
 * most of them fed from tables built in the _data slots. Tests that touch the disk each make their
 * own temporary folder, so no cache carries from one test to the next.
 */
#include "CurlSetup.h"
#include "LogoCache.h"
#include "LogoFallback.h"
#include "LogoFormat.h"
#include "LogoImage.h"
#include "LogoImages.h"
#include "LogoLoader.h"
#include "LoopbackHttpServer.h"
#include "SvgSanitiser.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

namespace {

// The key under which every test registers its wanted links; calling setWanted again with the same
// key replaces the earlier list, which is how a scroll away is imitated below.
constexpr int Place = 1;

// A plain answer: only the body is set, so status, type and delivery mode keep whatever a fresh
// Reply starts with.
LoopbackHttpServer::Reply logoReply(const QByteArray &body)
{
    LoopbackHttpServer::Reply reply;
    reply.body = body;
    return reply;
}

// Waits until the loader has settled the link one way or the other.
bool settle(LogoLoader &loader, const QByteArray &link, int timeoutMs = 20000)
{
    // Polls rather than waiting for a signal, so a failure ends the wait as well as an image; with
    // the default 20 s a stuck transfer makes the caller's QVERIFY fail instead of holding up the
    // run.
    return QTest::qWaitFor([&] { return !loader.image(link).isNull() || loader.failed(link); }, timeoutMs);
}

// Sets a file's modification time, which is what the cache's freshness and trimming are judged by
// in the tests below.
void touch(const QString &path, const QDateTime &when)
{
    // Opening in ReadWrite creates the file when it is missing; setFileTime needs an open file.
    QFile file(path);
    // QVERIFY in a void helper returns from the helper only: the failure is recorded, but the
    // calling test goes on.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// A 40 x 40 SVG logo whose body is `body`, in the namespaces logos are drawn with.
QByteArray svgLogo(const QByteArray &body)
{
    // Declaring the xlink namespace lets the default xlink:href of imageOf parse; the fixed 40 x
    // 40 size is what the pixel checks in svgLogoDrawsItsOwnParts rely on.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" height=\"40\">"
           + body + "</svg>";
}

// An <image> covering the whole logo, drawn from `link`.
QByteArray imageOf(const QByteArray &link, const QByteArray &attribute = "xlink:href")
{
    // The link goes into the markup unescaped, so a row can pass character references such as
    // &#x2F; straight through; attribute lets a row use plain href instead.
    return "<image " + attribute + "=\"" + link + "\" x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>";
}

QByteArray dataUri(const QByteArray &type, const QByteArray &content)
{
    // Always base64 with a lower-case scheme, the form under which an embedded PNG is kept in
    // svgReferences.
    return "data:" + type + ";base64," + content.toBase64();
}

} // namespace

// QtTest runs the slots in the order declared; each _data slot fills the table its same-named slot
// then reads row by row.
class TestLogos : public QObject
{
    Q_OBJECT

private slots:
    // Set up once, before any loader is made.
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
    void trimRemovesOnlyTheCachesOwnFiles();
    void svgReferences_data();
    void svgReferences();
    void svgLogoShowsNoLocalPicture_data();
    void svgLogoShowsNoLocalPicture();
    void svgLogoNeverOpensAFifo();
    void svgLogoDrawsItsOwnParts();
    void initials_data();
    void initials();
    void fallbackColourFollowsTheName();
};

void TestLogos::sniffing_data()
{
    // Bytes are judged by their content alone: an SVG counts only when its root element, after
    // blanks, a byte order mark, comments, declarations and a doctype, is svg, with or without a
    // prefix, while anything showing an HTML page or fragment first gives Unknown.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<LogoFormat>("format");
    QTest::newRow("png") << LogoImages::png(8, 8) << LogoFormat::Png;
    QTest::newRow("jpeg") << LogoImages::encoded("JPEG", 8, 8) << LogoFormat::Jpeg;
    // Only a header is given for GIF and WebP: these rows expect the format to be named from the
    // first bytes alone.
    QTest::newRow("gif") << QByteArray("GIF89a\x01\x00\x01\x00") << LogoFormat::Gif;
    QTest::newRow("ico") << LogoImages::encoded("ICO", 16, 16) << LogoFormat::Ico;
    QTest::newRow("bmp") << LogoImages::encoded("BMP", 8, 8) << LogoFormat::Bmp;
    // The explicit length keeps the zero bytes, at which a QByteArray built from a C string would
    // stop.
    QTest::newRow("webp") << QByteArray("RIFF\x10\x00\x00\x00WEBPVP8 ", 16) << LogoFormat::WebP;
    QTest::newRow("svg") << LogoImages::svg(10, 10) << LogoFormat::Svg;
    QTest::newRow("svg after a byte order mark and space") << QByteArray("\xEF\xBB\xBF \n<svg xmlns=\"x\"/>") << LogoFormat::Svg;
    QTest::newRow("svg after a comment") << QByteArray("<!-- made by hand -->\n<svg/>") << LogoFormat::Svg;
    // The internal subset holds a > inside a quoted value and a ] and > inside a comment; the
    // doctype must not be taken to end at any of them.
    QTest::newRow("svg after an xml declaration, comments and a doctype with an internal subset")
        << QByteArray("<?xml version=\"1.0\"?>\n<!-- Generator: a drawing program -->\n"
                      "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\" [\n"
                      "  <!ENTITY ns_a \"http://a.test/>\"> <!-- a ] and a > in a comment -->\n]>\n<svg version=\"1.1\"/>")
        << LogoFormat::Svg;
    // 4000 characters of comment: the search for the root does not stop after a short prefix.
    QTest::newRow("svg after a long comment") << "<!--" + QByteArray(4000, 'x') + "-->\n<svg/>" << LogoFormat::Svg;
    // Once the root is svg, an HTML element inside it does not change the verdict.
    QTest::newRow("svg holding an html page") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><foreignObject>"
                                                        "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>On air</body></html>"
                                                        "</foreignObject></svg>")
                                              << LogoFormat::Svg;
    QTest::newRow("svg with a namespace prefix") << QByteArray("<s:svg xmlns:s=\"http://www.w3.org/2000/svg\"/>") << LogoFormat::Svg;
    QTest::newRow("svg after a comment naming html") << QByteArray("<!-- not <html> -->\n<svg/>") << LogoFormat::Svg;
    // Here the page comes first, so the SVG inside it is not taken as the logo.
    QTest::newRow("html page with an inline svg") << LogoImages::htmlPage() << LogoFormat::Unknown;
    QTest::newRow("html page without <html holding an svg")
        << QByteArray("<!DOCTYPE html>\n<head><title>Radio</title></head>\n<body><svg width=\"10\"></svg></body>")
        << LogoFormat::Unknown;
    // A doctype naming html is enough to refuse, in either case, even with no html element at all.
    QTest::newRow("html doctype then an svg") << QByteArray("<!DOCTYPE html><svg width=\"10\"></svg>") << LogoFormat::Unknown;
    QTest::newRow("lower-case html doctype then an svg") << QByteArray("<!doctype html>\n<svg/>") << LogoFormat::Unknown;
    QTest::newRow("a fragment of a page holding an svg") << QByteArray("<div class=\"logo\"><svg/></div>") << LogoFormat::Unknown;
    QTest::newRow("body first") << QByteArray("<body>\n<svg/></body>") << LogoFormat::Unknown;
    // A name that only begins with svg is not the svg element.
    QTest::newRow("an element named svg-something") << QByteArray("<svgfont/>") << LogoFormat::Unknown;
    // The comment never closes, so the svg inside it is comment text and no root is found.
    QTest::newRow("an unended comment") << QByteArray("<!-- <svg/>") << LogoFormat::Unknown;
    QTest::newRow("plain text") << QByteArray("Not Found") << LogoFormat::Unknown;
    QTest::newRow("empty") << QByteArray() << LogoFormat::Unknown;
    // A header alone, with no images behind it, is not taken as ICO; the length keeps its zero
    // bytes.
    QTest::newRow("ico header of no images") << QByteArray("\x00\x00\x01\x00\x00\x00", 6) << LogoFormat::Unknown;
    // A RIFF container of another kind than WebP is not taken as WebP.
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
    // The expected size is also the size of the PNG found in the cache for kept rows.
    QTest::addColumn<QSize>("kept");  // empty: the fallback, and nothing in the cache

    // One Reply is reused for every row and only the fields that change are set, so a field set
    // for one row carries into the rows after it until reset, as status is at 400 and mode stays
    // Endless for the slow row.
    LoopbackHttpServer::Reply reply;
    reply.contentType = "text/html";  // the type a misconfigured server gives: never trusted
    reply.body = LogoImages::png(64, 48);
    QTest::newRow("png kept as it is") << reply << QSize(64, 48);
    // Scaled to fit 256 on the long side: 1024 x 512 by a factor of 1/4 gives 256 x 128.
    reply.body = LogoImages::png(1024, 512);
    QTest::newRow("large png scaled to 256") << reply << QSize(256, 128);
    // Here the long side is upright: 600 to 256 is a factor of 256/600, and 300 x 256/600 = 128,
    // so 128 x 256.
    reply.body = LogoImages::encoded("JPEG", 300, 600);
    QTest::newRow("jpeg scaled on its long side") << reply << QSize(128, 256);
    reply.body = LogoImages::encoded("ICO", 32, 32);
    QTest::newRow("ico") << reply << QSize(32, 32);
    // The SVG has no pixels of its own; it is drawn at the size that fits 1000 x 500 into 256,
    // i.e. 256 x 128.
    reply.body = LogoImages::svg(1000, 500);
    QTest::newRow("svg drawn at 256") << reply << QSize(256, 128);
    reply.body = LogoImages::htmlPage();
    QTest::newRow("html page") << reply << QSize(0, 0);
    // An SVG whose image names a path on disk is refused whole, as svgReferences shows for every
    // such reference.
    reply.body = svgLogo(imageOf("/usr/share/pixmaps/debian-logo.png"));
    QTest::newRow("svg naming a local picture") << reply << QSize(0, 0);
    reply.body = LogoImages::truncatedPng();
    QTest::newRow("truncated png") << reply << QSize(0, 0);
    // The claimed size is refused although the bytes sent are few.
    reply.body = LogoImages::pngClaiming(40000, 40000);
    QTest::newRow("png claiming 40000 x 40000") << reply << QSize(0, 0);
    reply.body = LogoImages::png(64, 64);
    // A well-formed logo under an error status is still a failure: the status counts, not just the
    // body.
    reply.status = 404;
    QTest::newRow("a logo under an error status") << reply << QSize(0, 0);
    // Reset so each row below fails for its own reason only.
    reply.status = 200;
    // One byte past MaxLogoBytes, with a PNG header in its first eight bytes, so the size is the
    // only thing wrong.
    reply.body = QByteArray(MaxLogoBytes + 1, 'x').replace(0, 8, "\x89PNG\r\n\x1A\n");
    QTest::newRow("over 1 MiB") << reply << QSize(0, 0);
    reply.body = LogoImages::png(64, 64);
    // In Endless mode the answer never finishes; the row expects a failure within settle's wait,
    // not a hang.
    reply.mode = LoopbackHttpServer::Mode::Endless;
    reply.loopBody = QByteArray(4096, '\0');
    QTest::newRow("endless answer") << reply << QSize(0, 0);
    // At 2000 bytes a second only some 40,000 bytes arrive in settle's 20 s, far below
    // MaxLogoBytes, so this failure cannot come from the size limit.
    reply.bytesPerSecond = 2000;
    QTest::newRow("slow endless answer") << reply << QSize(0, 0);
}

void TestLogos::servedLogo()
{
    QFETCH(LoopbackHttpServer::Reply, reply);
    QFETCH(QSize, kept);
    LoopbackHttpServer server;
    // A fresh server and cache folder for every row, so no row finds another's logo.
    server.setReply("/logo", reply);
    QTemporaryDir cache;
    LogoLoader loader(cache.path(), "QuilloTest");
    const QByteArray link = server.url("/logo");

    // Each LogoRequest pairs a link with a referrer, left empty here.
    loader.setWanted(Place, {{link, {}}});
    QVERIFY(settle(loader, link));

    QCOMPARE(loader.image(link).size(), kept);
    // A logo that can't be shown is marked failed, and nothing for it goes into the cache.
    QCOMPARE(loader.failed(link), kept.isEmpty());
    // A LogoCache on the same folder gives the same path for the link as the loader uses.
    QCOMPARE(QFile::exists(LogoCache(cache.path()).pathFor(link)), !kept.isEmpty());
    if (!kept.isEmpty()) {
        QCOMPARE(loader.cachedFile(link), LogoCache(cache.path()).pathFor(link));
        // The cached copy is a PNG at the scaled size whatever was served: a 300 x 600 JPEG is
        // read back as a 128 x 256 PNG.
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

    // The second member of LogoRequest is sent as Referer; the loader's second constructor
    // argument is sent as User-Agent.
    loader.setWanted(Place, {{link, "http://station.test/"}});
    QVERIFY(settle(loader, link));

    // Exactly one request: waiting in settle does not cause a second fetch.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().header("Referer"), QByteArray("http://station.test/"));
    QCOMPARE(server.requests().first().header("User-Agent"), QByteArray("QuilloTest/1"));
}

void TestLogos::rowsNeverShownFetchNothing()
{
    LoopbackHttpServer server;
    QList<LogoRequest> rows;
    // All 30 rows have a logo on the server, but only rows 10 to 14 are wanted; the other 25 must
    // never be asked for.
    for (int row = 0; row < 30; ++row) {
        const QByteArray path = "/logo" + QByteArray::number(row);
        server.setReply(path, logoReply(LogoImages::png(16, 16)));
        rows.append({server.url(path), {}});
    }
    QTemporaryDir cache;
    LogoLoader loader(cache.path(), "QuilloTest");

    // mid(10, 5) takes the five rows from 10 to 14.
    loader.setWanted(Place, rows.mid(10, 5));
    for (const LogoRequest &shown : rows.mid(10, 5))
        QVERIFY(settle(loader, shown.link));

    // Five requests, each for one of the wanted paths: nothing was fetched ahead for rows around
    // them.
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
        // Trickle mode, sending at 200 ms intervals, keeps each transfer open long enough for the
        // counts below.
        reply.mode = LoopbackHttpServer::Mode::Trickle;
        reply.trickleIntervalMs = 200;
        server.setReply(path, reply);
        rows.append({server.url(path), {}});
    }
    QTemporaryDir cache;
    LogoLoader loader(cache.path(), "QuilloTest");

    loader.setWanted(Place, rows);
    // All eight are wanted at once, but only MaxTransfers connections may be open.
    QVERIFY(server.waitForOpenConnections(LogoLoader::MaxTransfers, 10000));
    // Half a second more would let a further transfer start if the bound were not kept; the counts
    // must still equal MaxTransfers.
    QTest::qWait(500);
    QCOMPARE(server.openConnections(), LogoLoader::MaxTransfers);
    QCOMPARE(server.requests().size(), LogoLoader::MaxTransfers);

    // An empty list for the same Place stands for rows scrolled away: open transfers are closed
    // and the queued ones never start.
    loader.setWanted(Place, {});
    QVERIFY(server.waitForOpenConnections(0, 5000));
    QTest::qWait(300);
    QCOMPARE(server.requests().size(), LogoLoader::MaxTransfers);
    // A cancelled link is not counted as failed.
    for (const LogoRequest &row : rows)
        QVERIFY(!loader.failed(row.link));
}

void TestLogos::freshCacheNeedsNoNetwork()
{
    QTemporaryDir cache;
    // Kept outside the block, so the second loader asks for the very same link after the first
    // server is gone.
    QByteArray link;
    {
        LoopbackHttpServer server;
        server.setReply("/logo", logoReply(LogoImages::png(40, 20)));
        link = server.url("/logo");
        LogoLoader loader(cache.path(), "QuilloTest");
        loader.setWanted(Place, {{link, {}}});
        // By now the first loader has written the PNG into the shared cache folder.
        QVERIFY(settle(loader, link));
    }
    LoopbackHttpServer server;  // a new server, likely on another port: nothing asks it
    LogoLoader loader(cache.path(), "QuilloTest");
    loader.setWanted(Place, {{link, {}}});
    QVERIFY(settle(loader, link));
    // The logo comes from the cache at its stored size, with no request to the new server.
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
    // settle is satisfied by the image alone, so it passes whether the failing fetch is over yet
    // or not.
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
        // store writes the same 64 x 64 picture for each link, so all four files have one size,
        // oneFile.
        QVERIFY(cache.store(links.last(), QImage::fromData(LogoImages::png(64, 64))));
        // Times of -10, -9, -8 and -7 days: link 0 is touched first and furthest back.
        touch(cache.pathFor(links.last()), now.addDays(-10 + i));  // link 0 is the oldest
    }
    const qint64 oneFile = QFileInfo(cache.pathFor(links.first())).size();

    // A budget of two files: the two oldest, links 0 and 1, go and the total left is 2 * oneFile.
    cache.trim(2 * oneFile);

    QVERIFY(!QFile::exists(cache.pathFor(links[0])));
    QVERIFY(!QFile::exists(cache.pathFor(links[1])));
    QVERIFY(QFile::exists(cache.pathFor(links[2])));
    QVERIFY(QFile::exists(cache.pathFor(links[3])));
}

void TestLogos::trimRemovesOnlyTheCachesOwnFiles()
{
    // The user's own picture folder, which the cache's folder was made to lead to.
    QTemporaryDir home;
    const QString pictures = QDir(home.path()).filePath("Pictures");
    QVERIFY(QDir().mkpath(pictures));
    const QByteArray picture = LogoImages::png(300, 300, Qt::red);
    // Hex-digit names, 40 upper-case and 39 lower-case characters, all dated three years back,
    // older than any logo, so age alone would pick them first.
    const QStringList usersFiles = {"picture.png", "ABCDEF0123456789ABCDEF0123456789ABCDEF01.png",
                                    "0123456789abcdef0123456789abcdef0123456.png"};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString &name : usersFiles) {
        QFile file(QDir(pictures).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(picture);
        file.close();
        touch(file.fileName(), now.addYears(-3));
    }
    const QString folder = QDir(home.path()).filePath("logos");
    // The cache folder is a symbolic link to Pictures, so the cache's own files land there beside
    // the user's.
    QVERIFY(QFile::link(pictures, folder));
    const LogoCache cache(folder);
    QList<QByteArray> links;
    for (int i = 0; i < 3; ++i) {
        links.append("http://logos.test/" + QByteArray::number(i));
        QVERIFY(cache.store(links.last(), QImage::fromData(LogoImages::png(64, 64))));
        touch(cache.pathFor(links.last()), now.addDays(-10 + i));
    }
    // A link named like a logo leads to a picture of the user's: the link is no logo either.
    const QString linked = cache.pathFor("http://logos.test/linked");
    // A symbolic link under a name the cache would use, leading to picture.png.
    QVERIFY(QFile::link(QDir(pictures).filePath("picture.png"), linked));

    // A budget of one file: links 0 and 1 go and link 2 stays, while the user's files and the
    // symbolic link must stay untouched.
    cache.trim(QFileInfo(cache.pathFor(links.first())).size());

    for (const QString &name : usersFiles)
        QCOMPARE(QFileInfo(QDir(pictures).filePath(name)).size(), qint64(picture.size()));
    // The link itself is still there, not replaced or followed and removed.
    QVERIFY(QFileInfo(linked).isSymLink());
    QVERIFY(!QFile::exists(cache.pathFor(links[0])));
    QVERIFY(!QFile::exists(cache.pathFor(links[1])));
    QVERIFY(QFile::exists(cache.pathFor(links[2])));
}

void TestLogos::svgReferences_data()
{
    QTest::addColumn<QByteArray>("svg");
    // true when SanitiseSvgLogo returns a value, false when it refuses the logo whole.
    QTest::addColumn<bool>("kept");

    const QByteArray png = LogoImages::png(4, 4);
    const QByteArray rect = "<rect width=\"40\" height=\"40\" fill=\"#2080c0\"/>";
    QTest::newRow("shapes alone") << svgLogo(rect) << true;
    // An image naming anything outside the document, a path, a file, web or resource link, refuses
    // the whole logo.
    QTest::newRow("image: absolute path") << svgLogo(imageOf("/usr/share/pixmaps/picture.png")) << false;
    QTest::newRow("image: relative path") << svgLogo(imageOf("picture.png")) << false;
    QTest::newRow("image: file link") << svgLogo(imageOf("file:///usr/share/pixmaps/picture.png")) << false;
    QTest::newRow("image: http link") << svgLogo(imageOf("http://127.0.0.1:9/picture.png")) << false;
    QTest::newRow("image: Qt resource") << svgLogo(imageOf(":/picture.png")) << false;
    // Written with character references, the path is refused all the same.
    QTest::newRow("image: path in character references") << svgLogo(imageOf("&#x2F;tmp&#47;picture.png")) << false;
    QTest::newRow("image: path after blanks") << svgLogo(imageOf(" \t/tmp/picture.png")) << false;
    QTest::newRow("image: fragment, which the renderer opens as a file") << svgLogo(imageOf("#picture")) << false;
    QTest::newRow("image: plain href") << svgLogo(imageOf("/tmp/picture.png", "href")) << false;
    QTest::newRow("image: another prefix for xlink")
        << svgLogo("<image xmlns:l=\"http://www.w3.org/1999/xlink\" l:href=\"/tmp/picture.png\" width=\"40\" height=\"40\"/>")
        << false;
    QTest::newRow("image: prefixed element") << svgLogo("<s:image xmlns:s=\"http://www.w3.org/2000/svg\" xlink:href=\"/tmp/p.png\" "
                                                        "width=\"40\" height=\"40\"/>")
                                             << false;
    // A base64 PNG inside the document is the only kind of image these rows keep.
    QTest::newRow("image: embedded png") << svgLogo(imageOf(dataUri("image/png", png))) << true;
    QTest::newRow("image: data link in capitals, which the renderer opens as a file")
        << svgLogo(imageOf("DATA:image/png;base64," + png.toBase64())) << false;
    // Embedded SVG is refused whatever it holds, shapes alone included, and so is embedded gzip.
    QTest::newRow("image: embedded svg naming a file")
        << svgLogo(imageOf(dataUri("image/svg+xml", svgLogo(imageOf("/tmp/picture.png"))))) << false;
    QTest::newRow("image: embedded svg of shapes only") << svgLogo(imageOf(dataUri("image/svg+xml", svgLogo(rect)))) << false;
    QTest::newRow("image: embedded gzip") << svgLogo(imageOf(dataUri("image/svg+xml", QByteArray("\x1f\x8b\x08\x00", 4))))
                                          << false;
    QTest::newRow("image: data link without base64") << svgLogo(imageOf("data:image/svg+xml,%3Csvg/%3E")) << false;
    // References to a fragment of the same document are kept for use, gradients and paint; feImage
    // is refused even with a fragment.
    QTest::newRow("use: fragment") << svgLogo("<defs><g id=\"a\">" + rect + "</g></defs><use xlink:href=\"#a\"/>") << true;
    QTest::newRow("use: another file's fragment") << svgLogo("<use xlink:href=\"other.svg#a\"/>") << false;
    QTest::newRow("use: plain href to a file") << svgLogo("<use href=\"/tmp/other.svg#a\"/>") << false;
    QTest::newRow("gradient: fragment") << svgLogo("<linearGradient id=\"b\"/><linearGradient id=\"g\" xlink:href=\"#b\"/>") << true;
    QTest::newRow("feImage: path") << svgLogo("<filter id=\"f\"><feImage xlink:href=\"/tmp/picture.png\"/></filter>") << false;
    QTest::newRow("feImage: fragment") << svgLogo("<filter id=\"f\"><feImage href=\"#a\"/></filter>") << false;
    QTest::newRow("anchor: web link") << svgLogo("<a xlink:href=\"http://127.0.0.1/\">" + rect + "</a>") << false;
    QTest::newRow("paint: fragment") << svgLogo("<rect width=\"40\" height=\"40\" fill=\"url(#g)\"/>") << true;
    QTest::newRow("paint: quoted fragment, blanks") << svgLogo("<rect width=\"4\" height=\"4\" fill=\"url( '#g')\"/>") << true;
    QTest::newRow("paint: another file") << svgLogo("<rect width=\"40\" height=\"40\" fill=\"url(paint.svg#g)\"/>") << false;
    QTest::newRow("filter: path") << svgLogo("<rect width=\"4\" height=\"4\" filter=\"URL(/tmp/f.svg#f)\"/>") << false;
    QTest::newRow("style attribute: fragment") << svgLogo("<rect width=\"4\" height=\"4\" style=\"fill:url(#g)\"/>") << true;
    QTest::newRow("style attribute: path") << svgLogo("<rect width=\"4\" height=\"4\" style=\"fill:url(/tmp/g.svg)\"/>") << false;
    // An escaped character in a style attribute is refused, as it is in a style element below.
    QTest::newRow("style attribute: escape") << svgLogo("<rect width=\"4\" height=\"4\" style=\"fill:\\75rl(/tmp/g)\"/>") << false;
    QTest::newRow("style: fragment") << svgLogo("<style>rect { fill: url(#g) }</style>" + rect) << true;
    QTest::newRow("style: picture") << svgLogo("<style>rect { fill: url('picture.png') }</style>" + rect) << false;
    QTest::newRow("style: import") << svgLogo("<style>@import \"/tmp/style.css\";</style>" + rect) << false;
    QTest::newRow("style: import in character data") << svgLogo("<style><![CDATA[@IMPORT url(/tmp/style.css);]]></style>") << false;
    // The url begins in text and goes on in character data; split that way, it is still refused.
    QTest::newRow("style: url split over character data") << svgLogo("<style>a{fill:url(<![CDATA[/tmp/a)}]]></style>") << false;
    QTest::newRow("style: escape") << svgLogo("<style>rect { fill: \\75 rl(/tmp/g) }</style>") << false;
    // A style sheet instruction and a doctype that only names its definitions are dropped from the
    // output rather than refusing the logo.
    QTest::newRow("style sheet instruction, left out") << "<?xml-stylesheet type=\"text/css\" href=\"/tmp/style.css\"?>" + svgLogo(rect)
                                                       << true;
    QTest::newRow("doctype naming its definitions, left out")
        << "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">" + svgLogo(rect)
        << true;
    // Any entity, external or internal, and any attribute default declared in the doctype refuses
    // the logo.
    QTest::newRow("external entity") << "<!DOCTYPE svg [<!ENTITY p SYSTEM \"/etc/hostname\">]>" + svgLogo("<text>&p;</text>")
                                     << false;
    QTest::newRow("internal entity") << "<!DOCTYPE svg [<!ENTITY w \"40\">]>" + svgLogo("<rect width=\"&w;\" height=\"4\"/>")
                                     << false;
    QTest::newRow("attribute default in the doctype")
        << "<!DOCTYPE svg [<!ATTLIST image xlink:href CDATA \"/tmp/picture.png\">]>" + svgLogo("<image width=\"4\" height=\"4\"/>")
        << false;
    QTest::newRow("entity declared elsewhere")
        << "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"/tmp/defs.dtd\">" + svgLogo("<text>&logo;</text>") << false;
    QTest::newRow("root is not svg") << QByteArray("<html><svg/></html>") << false;
    QTest::newRow("not well-formed") << svgLogo("<rect></g>") << false;
    // A root that never closes is refused, as is markup that is not well-formed.
    QTest::newRow("never ends") << QByteArray("<svg><rect/>") << false;
    // Content after the root's end is not read: the logo is kept, and svgReferences checks that
    // the path in it is gone.
    QTest::newRow("what follows the root is not read") << svgLogo(rect) + "<image xlink:href=\"/tmp/p.png\"/>" << true;
}

void TestLogos::svgReferences()
{
    QFETCH(QByteArray, svg);
    QFETCH(bool, kept);
    const std::optional<QByteArray> sanitised = SanitiseSvgLogo(svg);
    QCOMPARE(sanitised.has_value(), kept);
    if (kept) {
        // The output begins with the root element itself, nothing before it.
        QVERIFY2(sanitised->startsWith("<svg "), sanitised->constData());
        // None of these may remain anywhere in a kept logo.
        for (const char *left : {"<?", "<!DOCTYPE", "<!--", "/tmp/"})
            QVERIFY2(!sanitised->contains(left), sanitised->constData());
        // Cleaning the output again returns it unchanged.
        QCOMPARE(SanitiseSvgLogo(*sanitised), sanitised);
    }
}

void TestLogos::svgLogoShowsNoLocalPicture_data()
{
    QTest::addColumn<bool>("relative");
    QTest::newRow("absolute path") << false;
    QTest::newRow("path relative to the working folder") << true;
}

void TestLogos::svgLogoShowsNoLocalPicture()
{
    QFETCH(bool, relative);
    QTemporaryDir folder;
    const QString picture = QDir(folder.path()).filePath("picture.png");
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(LogoImages::png(40, 40, Qt::red));
    file.close();
    const QString working = QDir::currentPath();
    // The working folder is moved to the picture's folder, so a relative link would find it.
    QVERIFY(QDir::setCurrent(folder.path()));
    const QByteArray link = relative ? QByteArray("picture.png") : picture.toUtf8();

    // The logo's own green square sits under the image that names the picture on disk.
    const QImage logo = DecodeLogo(svgLogo("<rect width=\"40\" height=\"40\" fill=\"#00ff00\"/>" + imageOf(link)));

    // Restored before the check, so a failing QVERIFY does not leave later slots in this folder.
    QVERIFY(QDir::setCurrent(working));
    // Refused whole: not even the green square shows, so no part of a logo relies on a file.
    QVERIFY(logo.isNull());
}

void TestLogos::svgLogoNeverOpensAFifo()
{
    QTemporaryDir folder;
    const QByteArray fifo = QDir(folder.path()).filePath("logo.png").toUtf8();
    // mkfifo returns 0 on success; 0600 gives the user read and write only.
    QCOMPARE(mkfifo(fifo.constData(), 0600), 0);

    // fifo is captured by reference; the future of std::async waits in its destructor, so fifo
    // outlives the decoding even if a QVERIFY returns early.
    std::future<QImage> decoding = std::async(std::launch::async, [&fifo] { return DecodeLogo(svgLogo(imageOf(fifo))); });
    // A reader of the FIFO would wait in open() for a writer: opening it for writing without
    // waiting succeeds only then, and lets that reader go on to an end of file.
    bool opened = false;
    // Tries every 10 ms until decoding has finished.
    while (decoding.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            opened = true;
            ::close(writer);
        }
    }
    // opened stays false only if no reader had the FIFO open at any try.
    QVERIFY(!opened);
    QVERIFY(decoding.get().isNull());
}

void TestLogos::svgLogoDrawsItsOwnParts()
{
    // A logo as drawing programs write them: a declaration, comments, a style sheet instruction
    // and a DOCTYPE (all left out), a gradient, a part used twice and an embedded picture.
    const QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Created with a drawing program -->\n"
                           "<?xml-stylesheet type=\"text/css\" href=\"logo.css\"?>\n"
                           "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
        + svgLogo("<style><![CDATA[ .left { fill: url(#g) } ]]></style>"
                  "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#0000ff\"/>"
                  "<stop offset=\"1\" stop-color=\"#0000ff\"/></linearGradient>"
                  "<rect id=\"half\" class=\"left\" width=\"20\" height=\"40\"/></defs>"
                  "<use xlink:href=\"#half\"/>"
                  "<image x=\"20\" y=\"0\" width=\"20\" height=\"40\" xlink:href=\""
                  + dataUri("image/png", LogoImages::png(20, 40, Qt::red)) + "\"/>");

    const QImage logo = DecodeLogo(svg);

    // Drawn at the logo's own 40 x 40.
    QCOMPARE(logo.size(), QSize(40, 40));
    // Point (10, 20) is in the left half, drawn by the use of the rect filled through the
    // gradient; both stops are blue, so the colour is exactly blue.
    QCOMPARE(logo.pixelColor(10, 20), QColor(Qt::blue));
    // Point (30, 20) is in the right half, the embedded red PNG.
    QCOMPARE(logo.pixelColor(30, 20), QColor(Qt::red));
}

void TestLogos::initials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    // The first character of each of the first two words, upper-cased; spaces and punctuation
    // separate words, a word may start with a digit, and a third word is ignored.
    QTest::newRow("two words") << "Radio Swiss Jazz" << "RS";
    QTest::newRow("lower case and spaces") << "  bbc one" << "BO";
    QTest::newRow("one word") << "Jazz24" << "J";
    QTest::newRow("digits") << "3FM" << "3";
    QTest::newRow("punctuation between") << "R.T.L. - 102,5" << "RT";
    QTest::newRow("not latin") << QString::fromUtf8("Радио Маяк") << QString::fromUtf8("РМ");
    // With no word at all the result is empty.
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
    // The same name gives the same colour, compared at pixel (1, 1), one pixel in from the corner.
    QCOMPARE(FallbackLogo("Radio One", 48).pixel(1, 1), first.pixel(1, 1));
    // These two names must give different colours.
    QVERIFY(FallbackLogo("Klassik Radio", 48).pixel(1, 1) != first.pixel(1, 1));
}

QTEST_MAIN(TestLogos)
#include "test_logos.moc"
