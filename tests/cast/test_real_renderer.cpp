#include "CastDiscovery.h"
#include "CastTarget.h"
#include "CastTestStation.h"
#include "LoopbackTlsProxy.h"
#include "TestCertificates.h"
#include "WaveTone.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace CastTestStation;

namespace {

const QString RendererName = QStringLiteral("Quillo test renderer");

} // namespace

// A real renderer from Debian, gmediarender (GStreamer, with a sink that plays to nowhere), on
// the devices' side of the test network: it is found by the search, takes a station as it is
// and an https station through the relay, fetches and decodes it, and stops. Skipped where
// gmediarender is not installed (it is no build or test dependency of the player).
class TestRealRenderer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void isFoundBySearch();
    void playsAStationAsItIsAndStops();
    void playsAnHttpsStationThroughTheRelay();
    void takesItsVolume();

private:
    CastDevice find();
    bool rendererDiedBeforePlaying(const CastTarget &target);

    QProcess m_renderer;
};

void TestRealRenderer::initTestCase()
{
    if (!DeviceNetwork::unavailable().isEmpty())
        QSKIP(qPrintable(DeviceNetwork::unavailable()));
    if (QStandardPaths::findExecutable(QStringLiteral("gmediarender")).isEmpty())
        QSKIP("gmediarender is not installed (Debian packages gmediarender, gstreamer1.0-plugins-base and -good)");
    qRegisterMetaType<CastDevice>();
}

// It runs on the devices' side, as a program started from there.
void TestRealRenderer::init()
{
    DeviceNetwork::DeviceSide side;
    m_renderer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_renderer.start(QStringLiteral("gmediarender"),
                     {QStringLiteral("-I"), QString::fromLatin1(DeviceNetwork::DeviceCard), QStringLiteral("-f"), RendererName,
                      QStringLiteral("-p"), QStringLiteral("49494"), QStringLiteral("--gstout-audiosink"),
                      QStringLiteral("fakesink")});
    QVERIFY(m_renderer.waitForStarted());
}

void TestRealRenderer::cleanup()
{
    m_renderer.terminate();
    if (!m_renderer.waitForFinished(5000))
        m_renderer.kill();
    m_renderer.waitForFinished();
}

CastDevice TestRealRenderer::find()
{
    CastDiscovery discovery;
    QSignalSpy found(&discovery, &CastDiscovery::deviceFound);
    discovery.start();
    // libupnp takes a moment to come up: the search is repeated until it answers.
    for (int attempt = 0; attempt < 10 && found.isEmpty(); ++attempt) {
        if (!found.wait(1000)) {
            discovery.stop();
            discovery.start();
        }
    }
    return found.isEmpty() ? CastDevice() : found.first().first().value<CastDevice>();
}

void TestRealRenderer::isFoundBySearch()
{
    const CastDevice device = find();
    QCOMPARE(device.name, RendererName);
    QCOMPARE(device.kind, CastDevice::Kind::Renderer);
    QCOMPARE(device.address.toString(), QString::fromLatin1(DeviceNetwork::DeviceAddress));
    QCOMPARE(device.localAddress.toString(), QString::fromLatin1(DeviceNetwork::PlayerAddress));
    QVERIFY(device.description.avTransport.controlUrl.isValid());
    QVERIFY(device.description.renderingControl);
    QVERIFY(!device.description.avTransport.eventUrl.isEmpty());
}

void TestRealRenderer::playsAStationAsItIsAndStops()
{
    LoopbackHttpServer station(DeviceNetwork::PlayerAddress);
    station.setReply("/tone", EndlessToneReply(ToneBytesPerSecond));
    const std::unique_ptr<CastTarget> target = CastTarget::create(find());
    QVERIFY(target);
    target->play(CastTestStation::media(station.url("/tone"), "audio/wav"));
    if (rendererDiedBeforePlaying(*target))
        QSKIP("gmediarender aborted by itself before it played");
    QCOMPARE(target->state(), CastTarget::State::Playing);
    qInfo("played as it is: %s", target->isRelayed() ? "no, through the relay" : "yes");
    QTRY_VERIFY(!station.requestsFor("/tone").isEmpty());
    QCOMPARE(station.openConnections(), 1);
    target->stop();
    QTRY_COMPARE_WITH_TIMEOUT(station.openConnections(), 0, WaitMs);
}

void TestRealRenderer::playsAnHttpsStationThroughTheRelay()
{
    TestCertificates certificates(QStringLiteral("station.example"));
    LoopbackHttpServer station;
    station.setReply("/tone", EndlessToneReply(ToneBytesPerSecond));
    LoopbackTlsProxy tls(station.port(), certificates.serverCertificateFile(), certificates.serverKeyFile());
    qputenv("https_proxy", tls.proxyUrl());
    qputenv("SSL_CERT_FILE", QFile::encodeName(certificates.authorityFile()));
    const auto restore = qScopeGuard([] {
        qunsetenv("https_proxy");
        qunsetenv("SSL_CERT_FILE");
    });
    const std::unique_ptr<CastTarget> target = CastTarget::create(find());
    target->play(CastTestStation::media("https://station.example/tone", {}, {"https://site.example/", {}}));
    if (rendererDiedBeforePlaying(*target))
        QSKIP("gmediarender aborted by itself before it played");
    QCOMPARE(target->state(), CastTarget::State::Playing);
    QVERIFY(target->isRelayed());
    QCOMPARE(station.requestsFor("/tone").first().header("Referer"), QByteArray("https://site.example/"));
    // It goes on playing: the relay is fetched, and no standby is suspected.
    QTest::qWait(CastTarget::StartDeadlineMs + 1000);
    QCOMPARE(target->state(), CastTarget::State::Playing);
    target->stop();
    QTRY_COMPARE_WITH_TIMEOUT(station.openConnections(), 0, WaitMs);
}

// gmediarender 0.1 sometimes aborts on its own assertion (UPnPLastChangeCollector_finish) while
// it starts a stream on a loaded machine: a renderer that died cannot tell how the player drives
// one, so the case is skipped rather than failed.
bool TestRealRenderer::rendererDiedBeforePlaying(const CastTarget &target)
{
    const bool settled = QTest::qWaitFor(
        [&] { return target.state() == CastTarget::State::Playing || m_renderer.state() != QProcess::Running; }, WaitMs);
    return settled && m_renderer.state() != QProcess::Running;
}

void TestRealRenderer::takesItsVolume()
{
    LoopbackHttpServer station(DeviceNetwork::PlayerAddress);
    station.setReply("/tone", EndlessToneReply(ToneBytesPerSecond));
    const std::unique_ptr<CastTarget> target = CastTarget::create(find());
    QSignalSpy refused(target.get(), &CastTarget::settingRefused);
    target->play(CastTestStation::media(station.url("/tone"), "audio/wav"));
    if (rendererDiedBeforePlaying(*target))
        QSKIP("gmediarender aborted by itself before it played");
    QCOMPARE(target->state(), CastTarget::State::Playing);
    QTRY_VERIFY(target->volume() >= 0);
    target->setVolume(40);
    QTRY_COMPARE(target->volume(), 40);
    target->setMuted(true);
    QTRY_VERIFY(target->isMuted());
    QCOMPARE(refused.size(), 0);
    target->stop();
}

QUILLO_DEVICE_NETWORK_TEST_MAIN(TestRealRenderer)
#include "test_real_renderer.moc"
