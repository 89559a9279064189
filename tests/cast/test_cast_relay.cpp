/*
 * Runs CastRelay between local fake stations and fetches made from the device's address, and
 * checks what reaches the device. startRelay builds a relay bound to the player and device
 * addresses, starts it on a station, and waits for ready to give the link and content type.
 * DeviceFetch plays the device, while answerFromThisSide fetches from the player's own address.
 * Stations come from LoopbackStreamServer, LoopbackHttpServer and a TLS proxy. The counting sound
 * lets each test check that the bytes arrive in order, with any metadata taken out.
 */
#include "CastRelay.h"
#include "CastTestStation.h"
#include "DeviceFetch.h"
#include "DeviceNetwork.h"
#include "LoopbackHttpServer.h"
#include "LoopbackStreamServer.h"
#include "LoopbackTlsProxy.h"
#include "TestCertificates.h"
#include "WaveTone.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>

// Lets a whole server reply be a QTest data column in stationsThatCannotBeRelayedFail.
Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)

using namespace CastTestStation;

namespace {

const QHostAddress PlayerAddress(QString::fromLatin1(DeviceNetwork::PlayerAddress));
const QHostAddress DeviceAddress(QString::fromLatin1(DeviceNetwork::DeviceAddress));

// Builds an ICY metadata block: a length byte counting 16-byte units, then the text padded with
// zeros to a multiple of 16. For StreamTitle='Live'; (19 bytes), the text is padded to 32 and the
// length byte is 2.
QByteArray metadataBlock(const QByteArray &text)
{
    QByteArray padded = text;
    padded.resize((text.size() + 15) / 16 * 16, '\0');
    return char(padded.size() / 16) + padded;
}

CastMedia station(const QByteArray &link, const StreamRequest &request = {})
{
    CastMedia media;
    media.link = link;
    media.title = QStringLiteral("Test station");
    media.request = request;
    return media;
}

// The answer that a client on this computer's side of the network gets for a link.
QByteArray answerFromThisSide(const QByteArray &link)
{
    const QUrl url = QUrl::fromEncoded(link);
    QTcpSocket socket;
    // Binding to the player's address makes the request come from this computer's side.
    socket.bind(PlayerAddress);
    socket.connectToHost(url.host(), quint16(url.port()));
    QByteArray answer;
    QObject::connect(&socket, &QTcpSocket::connected, &socket,
                     [&] { socket.write("GET " + url.path().toLatin1() + " HTTP/1.1\r\nHost: x\r\n\r\n"); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { answer += socket.readAll(); });
    // Waits until the header ends or the connection closes. On timeout it only warns, and whatever
    // came is returned for the test to check.
    if (!QTest::qWaitFor([&] { return answer.contains("\r\n\r\n") || socket.state() == QAbstractSocket::UnconnectedState; },
                         WaitMs))
        qWarning("no answer came");
    return answer;
}

// What startRelay produced: the relay, the link and content type from ready (empty if it never
// came), and a spy on titleReceived that was made before start, so that early titles are caught.
struct ReadyRelay {
    std::unique_ptr<CastRelay> relay;
    QByteArray link;
    QByteArray contentType;
    std::unique_ptr<QSignalSpy> titles;
};

ReadyRelay startRelay(const CastMedia &media)
{
    ReadyRelay started{std::make_unique<CastRelay>(PlayerAddress, DeviceAddress), {}, {}, {}};
    started.titles = std::make_unique<QSignalSpy>(started.relay.get(), &CastRelay::titleReceived);
    // ready fills in the link and content type while qWaitFor below runs the event loop.
    QObject::connect(started.relay.get(), &CastRelay::ready, started.relay.get(),
                     [&started](const QByteArray &link, const QByteArray &contentType) {
                         started.link = link;
                         started.contentType = contentType;
                     });
    started.relay->start(media);
    // On timeout it only warns, and the empty link makes the calling test fail later.
    if (!QTest::qWaitFor([&] { return !started.link.isEmpty(); }, WaitMs))
        qWarning("the relay did not get ready");
    return started;
}

} // namespace

// The relay on a network of the test's own: it serves the station to the device's address
// alone, over plain HTTP, from the player's own connection to the station.
class TestCastRelay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void onlyTheDeviceMayFetch();
    void theDeviceGetsTheStreamFromItsStart();
    void aDeviceThatLetsGoIsTold();
    void icyAnswersAndMetadataArePassedOverOrTakenOut();
    void httpsStationWithRequestHeadersReachesThePlainDevice();
    void playlistsLeadToTheirStream();
    void stationsThatCannotBeRelayedFail_data();
    void stationsThatCannotBeRelayedFail();
    void theLinkDiesWithTheRelay();
};

void TestCastRelay::initTestCase()
{
    if (!DeviceNetwork::unavailable().isEmpty())
        QSKIP(qPrintable(DeviceNetwork::unavailable()));
}

void TestCastRelay::onlyTheDeviceMayFetch()
{
    // 4000 is a multiple of 20, so the looped sound keeps counting across its seam.
    LoopbackStreamServer server("audio/mpeg", {}, countingSound(4000), 16000);
    const ReadyRelay started = startRelay(station(server.url()));
    QVERIFY(!started.link.isEmpty());
    QCOMPARE(started.contentType, QByteArray("audio/mpeg"));
    const QUrl link = QUrl::fromEncoded(started.link);
    QCOMPARE(link.scheme(), QStringLiteral("http"));
    QCOMPARE(link.host(), PlayerAddress.toString());
    QVERIFY(link.path().endsWith(QLatin1String(".mp3")));

    // A request from the player's own address gets 403, and it does not count as the device having
    // fetched.
    QVERIFY(answerFromThisSide(started.link).startsWith("HTTP/1.1 403 "));
    QVERIFY(!started.relay->wasFetched());

    DeviceFetch wrongPath;
    QUrl guessed = link;
    // A guessed path of the same shape gets 404, so only the exact link serves the stream.
    guessed.setPath(QStringLiteral("/cast/0123456789abcdef0123456789abcdef.mp3"));
    wrongPath.start(guessed.toEncoded());
    QTRY_COMPARE(wrongPath.status(), 404);

    QSignalSpy fetched(started.relay.get(), &CastRelay::fetched);
    DeviceFetch device;
    device.start(started.link);
    // More than 8000 bytes is at least two loops of the sound.
    QTRY_VERIFY_WITH_TIMEOUT(device.bodyBytes() > 8000, WaitMs);
    QCOMPARE(device.status(), 200);
    QCOMPARE(device.header("Content-Type"), QByteArray("audio/mpeg"));
    // No Content-Length: the stream is open-ended.
    QCOMPARE(device.header("Content-Length"), QByteArray());
    QVERIFY(isCountingSound(device.firstBytes()));
    QCOMPARE(fetched.size(), 1);
    QVERIFY(started.relay->wasFetched());
    // The station is fetched once, whoever asked the relay.
    QCOMPARE(server.requestCount(), 1);
}

// A WAV stream's header comes once, at its start: a device that gets the stream from later
// on cannot play it.
void TestCastRelay::theDeviceGetsTheStreamFromItsStart()
{
    LoopbackHttpServer server;
    // An endless WAV tone. The relay must report audio/wav and keep the stream's start for a
    // device that comes late.
    server.setReply("/tone", EndlessToneReply(ToneBytesPerSecond));
    const ReadyRelay started = startRelay(station(server.url("/tone")));
    QCOMPARE(started.contentType, QByteArray("audio/wav"));
    // The device comes when it comes: the station has sent on meanwhile.
    QTest::qWait(1000);
    DeviceFetch device;
    device.start(started.link);
    QTRY_VERIFY_WITH_TIMEOUT(device.bodyBytes() > 44, WaitMs);
    // More than the 44 bytes of a standard WAV header have arrived, and they must begin with RIFF.
    QVERIFY(device.firstBytes().startsWith("RIFF"));
}

void TestCastRelay::aDeviceThatLetsGoIsTold()
{
    LoopbackStreamServer server("audio/mpeg", {}, countingSound(4000), 16000);
    const ReadyRelay started = startRelay(station(server.url()));
    QSignalSpy left(started.relay.get(), &CastRelay::deviceLeft);
    DeviceFetch device;
    device.start(started.link);
    QTRY_VERIFY_WITH_TIMEOUT(device.bodyBytes() > 0, WaitMs);
    QCOMPARE(left.size(), 0);
    // Stopping the fetch must bring exactly one deviceLeft.
    device.stop();
    QTRY_COMPARE_WITH_TIMEOUT(left.size(), 1, WaitMs);
    // It comes back, and gets the stream from where it is.
    device.start(started.link);
    QTRY_VERIFY_WITH_TIMEOUT(device.bodyBytes() > 4000, WaitMs);
    QVERIFY(isCountingSound(device.firstBytes()));
    // There is still one station request in all: the relay kept its station connection while the
    // device was away.
    QCOMPARE(server.requestCount(), 1);
}

void TestCastRelay::icyAnswersAndMetadataArePassedOverOrTakenOut()
{
    LoopbackStreamServer server("audio/aacp", {}, countingSound(4000), 16000);
    // The station puts in a metadata block carrying the title after every 1000 sound bytes. The
    // device must get the sound without it, and the title comes out through titleReceived.
    server.setIcy({.statusLine = "ICY 200 OK", .headers = "icy-name: Test FM\r\n", .metaInterval = 1000});
    server.setTitle("Artist - Title");
    const ReadyRelay started = startRelay(station(server.url()));
    // AAC+ goes out under the name devices know.
    QCOMPARE(started.contentType, QByteArray("audio/aac"));
    QVERIFY(started.link.endsWith(".aac"));
    DeviceFetch device;
    device.start(started.link);
    // More than 5000 bytes spans several metadata intervals.
    QTRY_VERIFY_WITH_TIMEOUT(device.bodyBytes() > 5000, WaitMs);
    QVERIFY(!device.firstBytes().contains("StreamTitle"));
    QVERIFY(isCountingSound(device.firstBytes()));
    QVERIFY(!started.titles->isEmpty());
    QCOMPARE(started.titles->first().first().toByteArray(), QByteArray("Artist - Title"));
}

void TestCastRelay::httpsStationWithRequestHeadersReachesThePlainDevice()
{
    TestCertificates certificates(QStringLiteral("station.example"));
    QVERIFY(certificates.isValid());
    LoopbackHttpServer station;
    const QByteArray sound = countingSound(20);
    const QByteArray interval = sound + metadataBlock("StreamTitle='Live';");
    // metaint 20 equals the 20-byte sound, so each loop is 20 bytes of sound followed by one
    // 33-byte metadata block. Once the blocks are taken out, the sound counts on without a break.
    station.setReply("/live", endlessStation(interval, "icy-metaint: 20\r\n"));
    LoopbackTlsProxy tls(station.port(), certificates.serverCertificateFile(), certificates.serverKeyFile());
    // The test expects the relay's HTTPS to go through the TLS proxy named in https_proxy, and to
    // trust the test authority named in SSL_CERT_FILE. The scope guard unsets both when the test
    // ends.
    qputenv("https_proxy", tls.proxyUrl());
    qputenv("SSL_CERT_FILE", QFile::encodeName(certificates.authorityFile()));
    const auto restore = qScopeGuard([] {
        qunsetenv("https_proxy");
        qunsetenv("SSL_CERT_FILE");
    });

    // The StreamRequest gives the Referer and the User-Agent that the station must see.
    const ReadyRelay started =
        startRelay(::station("https://station.example/live", {"https://site.example/player", "SitePlayer/2.0"}));
    QVERIFY(!started.link.isEmpty());
    QVERIFY(started.link.startsWith("http://"));
    DeviceFetch device;
    device.start(started.link);
    QTRY_VERIFY_WITH_TIMEOUT(device.bodyBytes() > 2000, WaitMs);
    QVERIFY(isCountingSound(device.firstBytes()));

    // The proxy saw exactly one tunnel, to the station's host on port 443.
    QCOMPARE(tls.tunnels(), QList<QByteArray>{"station.example:443"});
    const QList<LoopbackHttpServer::Request> requests = station.requestsFor("/live");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().header("Referer"), QByteArray("https://site.example/player"));
    QCOMPARE(requests.first().header("User-Agent"), QByteArray("SitePlayer/2.0"));
    // Icy-MetaData: 1 shows that the relay asks for metadata itself, which it then takes out
    // before the device gets the stream.
    QCOMPARE(requests.first().header("Icy-MetaData"), QByteArray("1"));
}

void TestCastRelay::playlistsLeadToTheirStream()
{
    LoopbackStreamServer stream("audio/mpeg", {}, countingSound(4000), 16000);
    LoopbackHttpServer playlists;
    // The m3u names the pls, and the pls names the stream, so the relay must follow two playlists
    // to reach the sound.
    playlists.setReply("/listen.pls",
                       answer("[playlist]\nNumberOfEntries=1\nFile1=" + stream.url() + "\nTitle1=Test\n", "audio/x-scpls"));
    playlists.setReply("/listen.m3u",
                       answer("#EXTM3U\n#EXTINF:-1,Test\n" + playlists.url("/listen.pls") + "\n", "audio/x-mpegurl"));
    const ReadyRelay started = startRelay(station(playlists.url("/listen.m3u")));
    QVERIFY(!started.link.isEmpty());
    DeviceFetch device;
    device.start(started.link);
    QTRY_VERIFY_WITH_TIMEOUT(device.bodyBytes() > 2000, WaitMs);
    QVERIFY(isCountingSound(device.firstBytes()));
    QCOMPARE(stream.requestCount(), 1);
}

void TestCastRelay::stationsThatCannotBeRelayedFail_data()
{
    QTest::addColumn<LoopbackHttpServer::Reply>("reply");
    QTest::addColumn<QString>("why");
    // Each row pairs a reply with text that the failure message must contain: a 404, an HLS
    // playlist, an HTML page and a pls with no entries.
    QTest::newRow("an error") << answer("gone", "text/plain", 404)
                              << QStringLiteral("the station could not be reached: The server has nothing at this address (HTTP 404)");
    QTest::newRow("HLS") << answer("#EXTM3U\n#EXT-X-TARGETDURATION:6\nseg1.ts\n", "application/vnd.apple.mpegurl")
                         << QStringLiteral("HLS");
    QTest::newRow("a page") << answer("<html>Listen live!</html>", "text/html") << QStringLiteral("no live stream");
    QTest::newRow("a playlist of nothing") << answer("[playlist]\nNumberOfEntries=0\n", "audio/x-scpls")
                                           << QStringLiteral("names no stream");
}

void TestCastRelay::stationsThatCannotBeRelayedFail()
{
    QFETCH(LoopbackHttpServer::Reply, reply);
    QFETCH(QString, why);
    LoopbackHttpServer server;
    server.setReply("/station", reply);
    CastRelay relay(PlayerAddress, DeviceAddress);
    QSignalSpy failed(&relay, &CastRelay::failed);
    QSignalSpy ready(&relay, &CastRelay::ready);
    relay.start(station(server.url("/station")));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, WaitMs);
    // If the check fails, the full message is printed.
    QVERIFY2(failed.first().first().toString().contains(why), qPrintable(failed.first().first().toString()));
    QCOMPARE(ready.size(), 0);
}

void TestCastRelay::theLinkDiesWithTheRelay()
{
    LoopbackStreamServer server("audio/mpeg", {}, countingSound(4000), 16000);
    ReadyRelay started = startRelay(station(server.url()));
    DeviceFetch device;
    QSignalSpy ended(&device, &DeviceFetch::ended);
    device.start(started.link);
    QTRY_VERIFY_WITH_TIMEOUT(device.bodyBytes() > 0, WaitMs);
    // Destroying the relay must end the device's fetch and close the station connection.
    started.relay.reset();
    QTRY_COMPARE(ended.size(), 1);
    QTRY_COMPARE(server.openConnections(), 0);
    // Fetching the old link again ends without any HTTP status, since nothing serves it any more.
    device.start(started.link);
    QTRY_COMPARE(ended.size(), 2);
    QCOMPARE(device.status(), 0);
}

QUILLO_DEVICE_NETWORK_TEST_MAIN(TestCastRelay)
#include "test_cast_relay.moc"
