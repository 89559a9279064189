#include "LoopbackStreamServer.h"
#include "LoopbackTlsProxy.h"
#include "MpvEngine.h"
#include "TestCertificates.h"
#include "WarmConnections.h"
#include "WaveTone.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>

#include <chrono>
#include <memory>

namespace {

constexpr int WaitMs = 60000;
// Short enough for a test; the player keeps them ten seconds.
constexpr int UnusedMs = 500;

std::unique_ptr<LoopbackStreamServer> makeStation()
{
    return EndlessToneStation({.headers = "icy-name: Loopback Radio\r\n"});
}

} // namespace

// Connections opened when the listener points at a station, before any play: the stations'
// servers on this machine count the connections they accept and the requests that come.
class TestWarmConnections : public QObject
{
    Q_OBJECT

private slots:
    void aPlaySoonAfterUsesTheConnectionMadeAhead()
    {
        auto station = makeStation();
        MpvEngine engine(MpvEngine::AudioOutput::Null, UnusedMs * 100);
        engine.connectAhead(station->url(), {}, {});
        QVERIFY(station->waitForOpenConnections(1, WaitMs));
        QTest::qWait(200);
        QCOMPARE(station->requestCount(), 0);

        engine.setSource(station->url());
        engine.play();
        QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing"), WaitMs);
        QCOMPARE(station->acceptedConnections(), 1);
        QCOMPARE(station->requestCount(), 1);
        QCOMPARE(engine.stationInfo().name, QByteArray("Loopback Radio"));
        engine.stop();
        QVERIFY(station->waitForOpenConnections(0, WaitMs));
    }

    // The play asks with other headers than the connection was made for: it asks on a
    // connection of its own, and the one made ahead is not used for it.
    void aPlayWithOtherHeadersConnectsAnew()
    {
        auto station = makeStation();
        MpvEngine engine(MpvEngine::AudioOutput::Null, UnusedMs);
        engine.connectAhead(station->url(), {}, {});
        QVERIFY(station->waitForOpenConnections(1, WaitMs));
        engine.setSource(station->url());
        engine.setRequestHeaders("http://127.0.0.1/page", "Other Player");
        engine.play();
        QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing"), WaitMs);
        QCOMPARE(station->acceptedConnections(), 2);
        QVERIFY(station->waitForOpenConnections(1, WaitMs));
        QCOMPARE(station->requestCount(), 1);
        engine.stop();
    }

    void anUnusedConnectionClosesWithoutAsking()
    {
        auto station = makeStation();
        WarmConnections warm(UnusedMs);
        warm.warm(station->url(), {});
        QVERIFY(station->waitForOpenConnections(1, WaitMs));
        QCOMPARE(warm.openCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(warm.openCount(), 0, WaitMs);
        QVERIFY(station->waitForOpenConnections(0, WaitMs));
        QCOMPARE(station->requestCount(), 0);
        QCOMPARE(station->acceptedConnections(), 1);
    }

    // Pointing at the same station again keeps its one connection, for longer.
    void pointingAgainKeepsTheConnection()
    {
        auto station = makeStation();
        WarmConnections warm(UnusedMs);
        warm.warm(station->url(), {});
        QVERIFY(station->waitForOpenConnections(1, WaitMs));
        QTest::qWait(UnusedMs * 3 / 5);
        warm.warm(station->url(), {});
        QTest::qWait(UnusedMs * 3 / 5);
        QCOMPARE(warm.openCount(), 1);
        QCOMPARE(station->openConnections(), 1);
        QCOMPARE(station->acceptedConnections(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(warm.openCount(), 0, WaitMs);
    }

    void atMostTwoAreOpenTheNewestKept()
    {
        auto first = makeStation();
        auto second = makeStation();
        auto third = makeStation();
        WarmConnections warm(UnusedMs * 100);
        for (const auto *station : {first.get(), second.get(), third.get()})
            warm.warm(station->url(), {});
        QCOMPARE(warm.openCount(), WarmConnections::MostOpen);
        QVERIFY(second->waitForOpenConnections(1, WaitMs));
        QVERIFY(third->waitForOpenConnections(1, WaitMs));
        QVERIFY(first->waitForOpenConnections(0, WaitMs));
        QVERIFY(!warm.take(first->url(), {}));
        QVERIFY(warm.take(third->url(), {}));
        QCOMPARE(warm.openCount(), 1);
    }

    // The station could not be reached while pointed at; by the play it can: the play asks
    // as if nothing had been opened ahead.
    void aConnectionThatFailedAheadIsMadeAtThePlay()
    {
        auto station = makeStation();
        station->refuseConnections(std::chrono::hours(1));
        MpvEngine engine(MpvEngine::AudioOutput::Null, UnusedMs * 100);
        engine.connectAhead(station->url(), {}, {});
        QTest::qWait(500);
        QCOMPARE(station->acceptedConnections(), 0);
        station->clearFaults();
        engine.setSource(station->url());
        engine.play();
        QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing"), WaitMs);
        QCOMPARE(station->acceptedConnections(), 1);
        QCOMPARE(station->requestCount(), 1);
        engine.stop();
    }

    // The server closed the connection made ahead before the play: the play's request goes
    // out on a new one.
    void aConnectionTheServerClosedIsMadeAnewAtThePlay()
    {
        auto station = makeStation();
        MpvEngine engine(MpvEngine::AudioOutput::Null, UnusedMs * 100);
        engine.connectAhead(station->url(), {}, {});
        QVERIFY(station->waitForOpenConnections(1, WaitMs));
        station->cutConnections();
        QVERIFY(station->waitForOpenConnections(0, WaitMs));
        engine.setSource(station->url());
        engine.play();
        QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing"), WaitMs);
        QCOMPARE(station->acceptedConnections(), 2);
        QCOMPARE(station->requestCount(), 1);
        engine.stop();
    }

    // An https station reached through a proxy: the tunnel and the TLS session are made while
    // the listener points at it, and the play's request goes out inside them. Its certificate
    // comes from an authority of its own, which SSL_CERT_FILE names.
    void anHttpsConnectionMadeAheadCarriesThePlay()
    {
        const TestCertificates certificates(QStringLiteral("radio.example"));
        QVERIFY2(certificates.isValid(), "the openssl command makes the certificates");
        auto station = makeStation();
        const LoopbackTlsProxy tls(quint16(QUrl(QString::fromLatin1(station->url())).port()),
                                   certificates.serverCertificateFile(), certificates.serverKeyFile());
        qputenv("https_proxy", tls.proxyUrl());
        qputenv("SSL_CERT_FILE", QFile::encodeName(certificates.authorityFile()));
        const auto restore = qScopeGuard([] {
            qunsetenv("https_proxy");
            qunsetenv("SSL_CERT_FILE");
        });
        const QByteArray link = "https://radio.example/stream";
        MpvEngine engine(MpvEngine::AudioOutput::Null, UnusedMs * 100);
        engine.connectAhead(link, {}, {});
        QTRY_COMPARE_WITH_TIMEOUT(tls.handshakes(), 1, WaitMs);
        QTest::qWait(200);
        QCOMPARE(station->requestCount(), 0);

        engine.setSource(link);
        engine.play();
        QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing"), WaitMs);
        QCOMPARE(tls.tunnels(), QList<QByteArray>({"radio.example:443"}));
        QCOMPARE(tls.handshakes(), 1);
        QCOMPARE(station->requestCount(), 1);
        engine.stop();
    }

    void linksOfOtherKindsAreNotConnectedAhead()
    {
        WarmConnections warm(UnusedMs);
        for (const QByteArray link : {"rtsp://127.0.0.1/live", "mms://127.0.0.1/live", "file:///tmp/a.mp3", ""})
            warm.warm(link, {});
        QCOMPARE(warm.openCount(), 0);
    }
};

QTEST_MAIN(TestWarmConnections)
#include "test_warm_connections.moc"
