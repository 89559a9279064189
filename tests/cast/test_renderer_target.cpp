/*
 * Drives a renderer target against a fake renderer on the test network and checks both what the
 * target reports and what the renderer was asked. Each test builds a station first, either plain
 * or https behind a TLS server of its own, and then a Played, which starts the fake renderer and
 * creates the target from its location. The test then plays, waits on the target's state, and
 * reads back the fake renderer's record: its actions and their arguments, its fetch, its
 * subscriptions, its volume and its mute. Locals are destroyed in reverse order, so a station
 * outlives the target that plays it.
 */
#include "CastTarget.h"
#include "CastTestStation.h"
#include "DeviceXml.h"
#include "FakeRenderer.h"
#include "LoopbackTlsProxy.h"
#include "RendererTarget.h"
#include "TestCertificates.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CastTestStation;

namespace {

// A station on this computer's side of the test network, which the renderer can reach.
struct PlainStation {
    LoopbackHttpServer server{DeviceNetwork::PlayerAddress};
    PlainStation() { serveStation(server, "/live"); }
    // The full link to "/live" on this server: the tests compare it with the renderer's
    // CurrentURI, its DIDL res and what it fetched.
    QByteArray link() const { return server.url("/live"); }
};

// An https station behind a TLS server of its own that wants a referrer: no renderer fetches it.
struct SecureStation {
    TestCertificates certificates{QStringLiteral("station.example")};
    // Given no address, unlike PlainStation's: the renderer is not meant to reach it, only the
    // relay through the TLS server.
    LoopbackHttpServer server;
    std::unique_ptr<LoopbackTlsProxy> tls;

    SecureStation()
    {
        serveStation(server, "/live");
        // Built after the station is served: the TLS server forwards to the plain server's port
        // and presents the certificate made for station.example.
        tls = std::make_unique<LoopbackTlsProxy>(server.port(), certificates.serverCertificateFile(),
                                                 certificates.serverKeyFile());
        // Set for the whole process, so an https fetch made in it goes through the TLS server and
        // trusts the test authority.
        qputenv("https_proxy", tls->proxyUrl());
        qputenv("SSL_CERT_FILE", QFile::encodeName(certificates.authorityFile()));
    }
    // Unset here so that no later test fetches through a TLS server that is gone.
    ~SecureStation()
    {
        qunsetenv("https_proxy");
        qunsetenv("SSL_CERT_FILE");
    }
    // The referrer given here is what relaysWhatTheRendererCannotFetch expects to arrive as the
    // Referer header at the plain server.
    static CastMedia media() { return CastTestStation::media("https://station.example/live", "audio/mpeg", {"https://site.example/", {}}); }
};

// A fake renderer and a target created for it, with a spy on the target's state changes.
struct Played {
    FakeRenderer renderer;
    std::unique_ptr<CastTarget> target;
    std::unique_ptr<QSignalSpy> states;

    // The renderer is declared first and so is built first: its location exists before
    // CastTarget::create reads it.
    explicit Played(FakeRenderer::Options options) : renderer(std::move(options))
    {
        target = CastTarget::create(deviceAt(QString::fromLatin1(renderer.location())));
        // The spy is made before any test calls play, so it can record every state change from the
        // start.
        states = std::make_unique<QSignalSpy>(target.get(), &CastTarget::stateChanged);
    }
};

// Reads the DIDL item sent in the CurrentURIMetaData argument of SetAVTransportURI and maps a few
// of its fields by name.
QHash<QString, QString> didlOf(const FakeRenderer &renderer)
{
    const std::optional<XmlElement> didl =
        DeviceXml::read(renderer.argumentsOf("SetAVTransportURI").value(QStringLiteral("CurrentURIMetaData")).toUtf8());
    // Metadata that does not parse or has no item gives an empty hash: every lookup then yields an
    // empty string, and the comparison shows that value.
    if (!didl || !didl->child(u"item"))
        return {};
    const XmlElement &item = *didl->child(u"item");
    return {{QStringLiteral("title"), item.childText(u"title")},
            {QStringLiteral("class"), item.childText(u"class")},
            {QStringLiteral("albumArtURI"), item.childText(u"albumArtURI")},
            {QStringLiteral("res"), item.childText(u"res")},
            {QStringLiteral("protocolInfo"), item.child(u"res") ? item.child(u"res")->attribute(u"protocolInfo") : QString()}};
}

} // namespace

// A DLNA renderer driven on a network of the test's own: it is given the station as it is or
// through the relay, fetches it, and its state, volume and refusals are followed.
class TestRendererTarget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playsDirectlyWhatTheRendererCanFetch_data();
    void playsDirectlyWhatTheRendererCanFetch();
    void relaysWhatTheRendererCannotFetch();
    void followsTheRendererStoppingByItself_data();
    void followsTheRendererStoppingByItself();
    void volumeAndMuteAreTheRenderers();
    void aBusyRendererGetsOneActionAtATime();
    void refusalsAreToldByTheirMeaning();
    void stationThatCannotBeHadIsTold();
    void rendererThatVanishesIsGone();
    void rendererTheSearchLosesIsGone();
    void rendererInStandbyIsFound();
    void rendererThatLetsGoOfTheRelayHasStopped();
};

void TestRendererTarget::initTestCase()
{
    if (!DeviceNetwork::unavailable().isEmpty())
        QSKIP(qPrintable(DeviceNetwork::unavailable()));
    qRegisterMetaType<CastDevice>();
}

void TestRendererTarget::playsDirectlyWhatTheRendererCanFetch_data()
{
    // True: the renderer offers event subscriptions. False: it offers none, and the target has to
    // ask it for its state.
    QTest::addColumn<bool>("events");
    QTest::newRow("followed by events") << true;
    QTest::newRow("followed by asking") << false;
}

void TestRendererTarget::playsDirectlyWhatTheRendererCanFetch()
{
    QFETCH(bool, events);
    PlainStation station;
    Played played({.offersEvents = events});
    FakeRenderer &renderer = played.renderer;
    const CastMedia media = CastTestStation::media(station.link(), "audio/mpeg");
    played.target->play(media);
    // The state changes at once on play, before any answer from the renderer.
    QCOMPARE(played.target->state(), CastTarget::State::Connecting);
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    QVERIFY(!played.target->isRelayed());
    QCOMPARE(renderer.fetch().link(), station.link());
    // More than 4000 bytes shows that sound was really fetched, not just a header.
    QTRY_VERIFY(renderer.fetch().bodyBytes() > 4000);
    QVERIFY(isCountingSound(renderer.fetch().firstBytes()));
    // The two actions from SetAVTransportURI on must be it and Play, with nothing sent between
    // them.
    QCOMPARE(renderer.actions().mid(renderer.actions().indexOf("SetAVTransportURI"), 2),
             (QList<QByteArray>{"SetAVTransportURI", "Play"}));
    QCOMPARE(renderer.argumentsOf("Play").value(QStringLiteral("Speed")), QStringLiteral("1"));
    QCOMPARE(renderer.argumentsOf("SetAVTransportURI").value(QStringLiteral("CurrentURI")), QString::fromUtf8(station.link()));
    const QHash<QString, QString> didl = didlOf(renderer);
    QCOMPARE(didl.value(QStringLiteral("title")), media.title);
    QCOMPARE(didl.value(QStringLiteral("class")), QStringLiteral("object.item.audioItem.audioBroadcast"));
    QCOMPARE(didl.value(QStringLiteral("albumArtURI")), QString::fromUtf8(media.logoLink));
    QCOMPARE(didl.value(QStringLiteral("res")), QString::fromUtf8(station.link()));
    QCOMPARE(didl.value(QStringLiteral("protocolInfo")), QStringLiteral("http-get:*:audio/mpeg:*"));
    if (events)
        QTRY_VERIFY(renderer.eventsSent() > 0);
    // The target subscribes only where the renderer offers events.
    QCOMPARE(renderer.subscriptions() > 0, events);

    played.target->stop();
    // The target counts itself stopped at once; the renderer's own STOPPED comes later and is
    // waited for.
    QCOMPARE(played.target->state(), CastTarget::State::Stopped);
    QVERIFY(played.target->message().isEmpty());
    QTRY_COMPARE(renderer.transportState(), QStringLiteral("STOPPED"));
    QVERIFY(!renderer.fetch().isFetching());
    // Stopping also ends the subscription and closes the renderer's connection to the station.
    QTRY_COMPARE(renderer.subscriptions(), 0);
    QTRY_COMPARE(station.server.openConnections(), 0);
}

void TestRendererTarget::relaysWhatTheRendererCannotFetch()
{
    SecureStation station;
    Played played({});
    FakeRenderer &renderer = played.renderer;
    played.target->play(SecureStation::media());
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    QVERIFY(played.target->isRelayed());
    // The renderer is given a plain http link on the player's address, the relay, and never the
    // https link.
    QVERIFY(renderer.fetch().link().startsWith("http://" + QByteArray(DeviceNetwork::PlayerAddress) + ':'));
    QTRY_VERIFY(renderer.fetch().bodyBytes() > 4000);
    QVERIFY(isCountingSound(renderer.fetch().firstBytes()));
    QCOMPARE(didlOf(renderer).value(QStringLiteral("protocolInfo")), QStringLiteral("http-get:*:audio/mpeg:*"));
    // The referrer of the media reaches the station through the relay.
    QCOMPARE(station.server.requestsFor("/live").first().header("Referer"), QByteArray("https://site.example/"));

    played.target->stop();
    QTRY_COMPARE(station.server.openConnections(), 0);
    QTRY_VERIFY(!renderer.fetch().isFetching());
}

void TestRendererTarget::followsTheRendererStoppingByItself_data()
{
    QTest::addColumn<bool>("events");
    QTest::newRow("told by an event") << true;
    QTest::newRow("seen by asking") << false;
}

void TestRendererTarget::followsTheRendererStoppingByItself()
{
    QFETCH(bool, events);
    PlainStation station;
    // Where it sends events, asking it tells nothing: only its events can tell it stopped.
    Played played({.offersEvents = events, .staleTransportInfo = events});
    played.target->play(CastTestStation::media(station.link(), "audio/mpeg"));
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    if (events)
        QTRY_VERIFY(played.renderer.subscriptions() > 0);
    // The fake renderer stops on its own, with no action from the target.
    played.renderer.stopByItself();
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Stopped, WaitMs);
    QCOMPARE(played.target->message(), QStringLiteral("Fake Renderer: the device stopped playing"));
}

void TestRendererTarget::volumeAndMuteAreTheRenderers()
{
    PlainStation station;
    Played played({});
    QSignalSpy volumes(played.target.get(), &CastTarget::volumeChanged);
    QSignalSpy mutes(played.target.get(), &CastTarget::mutedChanged);
    played.target->play(CastTestStation::media(station.link(), "audio/mpeg"));
    // The renderer's own volume is told once it plays.
    QTRY_COMPARE_WITH_TIMEOUT(volumes.size(), 1, WaitMs);
    // The first volume told is the one the fake renderer reports, not one the target set.
    QCOMPARE(volumes.first().first().toInt(), 30);
    QCOMPARE(played.target->volume(), 30);

    played.target->setVolume(65);
    QTRY_COMPARE(played.renderer.volume(), 65);
    QTRY_COMPARE(played.target->volume(), 65);
    QCOMPARE(played.renderer.argumentsOf("SetVolume").value(QStringLiteral("Channel")), QStringLiteral("Master"));
    // A value above 100 ends as 100 on the renderer.
    played.target->setVolume(250);
    QTRY_COMPARE(played.renderer.volume(), 100);
    played.target->setMuted(true);
    QTRY_VERIFY(played.renderer.isMuted());
    QTRY_VERIFY(played.target->isMuted());
    // Only one mutedChanged follows a single setMuted(true).
    QCOMPARE(mutes.size(), 1);
    played.target->setMuted(false);
    QTRY_VERIFY(!played.renderer.isMuted());
}

// Some renderers abort when a second action arrives before the first is answered: a slow one is
// asked one thing at a time, in the order the player asked, while it plays and its volume moves.
void TestRendererTarget::aBusyRendererGetsOneActionAtATime()
{
    PlainStation station;
    FakeRenderer::Options slow;
    // Each action is answered after 300 ms: play, volume and mute sent back to back would overlap
    // if the target did not wait for each answer.
    slow.actionAnswerDelayMs = 300;
    Played played(slow);
    played.target->play(CastTestStation::media(station.link(), "audio/mpeg"));
    played.target->setVolume(65);
    played.target->setMuted(true);
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(played.renderer.volume(), 65, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(played.renderer.isMuted(), WaitMs);
    // At no moment did the renderer hold more than one unanswered action.
    QCOMPARE(played.renderer.mostActionsAtOnce(), 1);
    const QList<QByteArray> actions = played.renderer.actions();
    QVERIFY2(actions.indexOf("SetVolume") < actions.indexOf("SetMute"), actions.join(' ').constData());
}

// The renderer refuses the link as it is, and again through the relay: its refusal is told in
// plain words.
void TestRendererTarget::refusalsAreToldByTheirMeaning()
{
    PlainStation station;
    // Fault 714 on SetAVTransportURI: the renderer refuses every link it is given.
    Played played({.setUriFault = 714});
    played.target->play(CastTestStation::media(station.link(), "audio/mpeg"));
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Failed, WaitMs);
    QCOMPARE(played.target->message(), QStringLiteral("Fake Renderer: the device does not accept this kind of stream"));
    // Two tries, the link as it is and then the relay; Play is never sent after a refusal.
    QCOMPARE(played.renderer.actions().count("SetAVTransportURI"), 2);
    QVERIFY(!played.renderer.actions().contains("Play"));
    // The relay's connection to the station is closed once the target fails.
    QTRY_COMPARE(station.server.openConnections(), 0);
}

void TestRendererTarget::stationThatCannotBeHadIsTold()
{
    // Nothing is served at "/gone", so the station answers 404.
    LoopbackHttpServer server;
    Played played({});
    played.target->play(CastTestStation::media(server.url("/gone"), {}));
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Failed, WaitMs);
    QVERIFY2(played.target->message().startsWith(QLatin1String("Fake Renderer: the station could not be reached: The server has nothing at this address (HTTP 404)")),
             qPrintable(played.target->message()));
    // The station is tried before the renderer is told anything, so a station that fails never
    // reaches it.
    QVERIFY(!played.renderer.actions().contains("SetAVTransportURI"));
}

void TestRendererTarget::rendererThatVanishesIsGone()
{
    PlainStation station;
    // Without events, the target only sees that the renderer has vanished when its questions go
    // unanswered.
    Played played({.offersEvents = false});
    played.target->play(CastTestStation::media(station.link(), "audio/mpeg"));
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    played.renderer.vanish();
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Gone, WaitMs);
    QCOMPARE(played.target->message(), QStringLiteral("Fake Renderer: the device does not answer"));
}

void TestRendererTarget::rendererTheSearchLosesIsGone()
{
    PlainStation station;
    Played played({});
    played.target->play(CastTestStation::media(station.link(), "audio/mpeg"));
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    // The search's loss is given straight to the target, and Gone follows at once, with no
    // waiting.
    played.target->deviceLost();
    QCOMPARE(played.target->state(), CastTarget::State::Gone);
    QCOMPARE(played.target->message(), QStringLiteral("Fake Renderer: the device has left the network"));
}

// A renderer in standby takes every command and says it plays, but fetches nothing: the relay
// sees it never came.
void TestRendererTarget::rendererInStandbyIsFound()
{
    SecureStation station;
    // In standby the target first reaches Playing, then fails within StartDeadlineMs plus the
    // usual wait, once the relay is never fetched.
    Played played({.standby = true});
    played.target->play(SecureStation::media());
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Failed, CastTarget::StartDeadlineMs + WaitMs);
    QCOMPARE(played.target->message(),
             QStringLiteral("Fake Renderer: the device took the station but never fetched it; it may be in standby"));
    QTRY_COMPARE(station.server.openConnections(), 0);
}

// Its decoder gave up: it goes on saying it plays, but the relay sees it left.
void TestRendererTarget::rendererThatLetsGoOfTheRelayHasStopped()
{
    SecureStation station;
    Played played({});
    played.target->play(SecureStation::media());
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    // Waiting for bytes makes sure the renderer had fetched the relay before it drops it.
    QTRY_VERIFY(played.renderer.fetch().bodyBytes() > 0);
    played.renderer.dropStreamSilently();
    // The target waits up to RefetchGraceMs for a new fetch before it counts the renderer as
    // stopped.
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Stopped, CastTarget::RefetchGraceMs + WaitMs);
    QCOMPARE(played.target->message(), QStringLiteral("Fake Renderer: the device stopped fetching the station"));
    // The target also stops the renderer, which still said it played.
    QTRY_COMPARE(played.renderer.transportState(), QStringLiteral("STOPPED"));
    QTRY_COMPARE(station.server.openConnections(), 0);
}

QUILLO_DEVICE_NETWORK_TEST_MAIN(TestRendererTarget)
#include "test_renderer_target.moc"
