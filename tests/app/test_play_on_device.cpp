/*
 * Tests the session's "Play on" path against a FakeRenderer and a FakeCastReceiver on a test
 * network that main enters before the application exists. The Player helper builds a
 * PlaybackSession with recording engines, plus a PlayOnMenu, and collects status lines. Its playOn
 * plays a station on this computer, opens the menu, and triggers the device once it is listed. The
 * tests then check that the local engine falls silent, that the device fetches the served stream,
 * and that volume, mute, STOP and PLAY reach the device. They also check the return to "This
 * computer", the relay for an https station with a referrer, and the status given when a device
 * leaves or an address is no device. initTestCase skips every test when the network cannot be
 * entered.
 */
#include "CastPlayback.h"
#include "CastTestStation.h"
#include "FakeCastReceiver.h"
#include "FakeRenderer.h"
#include "LoopbackTlsProxy.h"
#include "NoLists.h"
#include "PlayOnMenu.h"
#include "PlaybackSession.h"
#include "RecordingDialogs.h"
#include "RecordingEngine.h"
#include "TempDataDir.h"
#include "TestCertificates.h"

#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CastTestStation;

namespace {

// A station on this computer's side of the test network, which the renderer can reach.
struct PlainStation {
    // Bound to the player's address on the test network, so the renderer can fetch the stream from
    // it directly.
    LoopbackHttpServer server{DeviceNetwork::PlayerAddress};
    PlainStation() { serveStation(server, "/live"); }
    // Name, link, an empty third field and a logo, in Station's field order.
    Station station() const { return {"Jazz & Blues FM", server.url("/live"), {}, "http://logos.example/jazz.png"}; }
};

// An https station that wants a referrer: no renderer fetches it.
struct SecureStation {
    TestCertificates certificates{QStringLiteral("station.example")};
    LoopbackHttpServer server;
    std::unique_ptr<LoopbackTlsProxy> tls;

    SecureStation()
    {
        serveStation(server, "/live");
        // The proxy presents the test certificate for station.example and forwards to the plain
        // server's port. The two environment variables send https through that proxy and point
        // certificate checks at the test authority for code that reads them.
        tls = std::make_unique<LoopbackTlsProxy>(server.port(), certificates.serverCertificateFile(),
                                                 certificates.serverKeyFile());
        qputenv("https_proxy", tls->proxyUrl());
        qputenv("SSL_CERT_FILE", QFile::encodeName(certificates.authorityFile()));
    }
    // Both variables are removed so that later tests in this process do not go through a proxy
    // that no longer exists.
    ~SecureStation()
    {
        qunsetenv("https_proxy");
        qunsetenv("SSL_CERT_FILE");
    }
    // The link's host exists only through the proxy. The braced group carries a referrer, which
    // relaysWhatTheRendererCannotFetch finds on the station server's request.
    static Station station() { return {"Secure FM", "https://station.example/live", {"https://site.example/", {}}}; }
};

// The session as the player window drives it, with its "Play on" menu and recording engines.
struct Player {
    TempDataDir dir;
    RecordingDialogs dialogs;
    NoLists lists;
    // Points at the first engine the session creates, which the session owns; the check in
    // createEngine keeps later engines from replacing it.
    RecordingEngine *mediaPlayer = nullptr;
    std::unique_ptr<PlaybackSession> session;
    QWidget window;
    std::unique_ptr<PlayOnMenu> menu;
    QStringList statusLines;

    Player()
    {
        PlaybackSession::Setup setup;
        setup.dataDirectory = dir.path();
        setup.dialogs = &dialogs;
        setup.createEngine = [this](QObject *) {
            auto engine = std::make_unique<RecordingEngine>();
            if (!mediaPlayer)
                mediaPlayer = engine.get();
            // The session receives ownership, while the raw pointer above stays valid for as long
            // as the session lives.
            return std::unique_ptr<MediaEngine>(std::move(engine));
        };
        session = std::make_unique<PlaybackSession>(std::move(setup), lists);
        // Lines are trimmed, so the tests compare status text without its padding.
        QObject::connect(session.get(), &PlaybackSession::statusChanged,
                         [this](const QString &line) { statusLines.append(line.trimmed()); });
        menu = std::make_unique<PlayOnMenu>(*session, &window);
    }

    // Finds an action by its visible text and returns nullptr when the menu has none, which lets
    // QTRY poll until a device appears.
    QAction *action(const QString &text) const
    {
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    QStringList places() const
    {
        QStringList places;
        for (QAction *action : menu->actions()) {
            // Only checkable actions are places; the checked one gets " *", so a fresh player
            // gives "This computer *".
            if (action->isCheckable())
                places.append(action->text() + (action->isChecked() ? QStringLiteral(" *") : QString()));
        }
        return places;
    }
    // Emits the menu's aboutToShow without drawing it, which is what starts the device search.
    void openMenu() { emit menu->aboutToShow(); }
    // Plays here, then on the device the menu lists.
    void playOn(const Station &station, const QString &device = QStringLiteral("Fake Renderer"))
    {
        session->setCurrentStation(station);
        session->play();
        QVERIFY(mediaPlayer->isPlaying());
        openMenu();
        // A failed check here returns from playOn only, so each caller tests currentTestFailed
        // before going on.
        QTRY_VERIFY_WITH_TIMEOUT(action(device), WaitMs);
        action(device)->trigger();
    }
};

} // namespace

// "Play on" in a network of the test's own: a renderer found is listed, takes the station
// (as it is, or through the relay), and PLAY, STOP, the volume and "This computer" act on it.
class TestPlayOnDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingIsSearchedBeforeTheMenuOpens();
    void searchStopsWhileNoDeviceIsUsed();
    void playsOnTheRendererChosenAndBackHere();
    void relaysWhatTheRendererCannotFetch();
    void playsOnTheCastDeviceChosen();
    void rendererThatLeavesIsSaid_data();
    void rendererThatLeavesIsSaid();
    void addressThatIsNoDeviceIsSaid();
};

void TestPlayOnDevice::initTestCase()
{
    // unavailable() gives the reason as text; QSKIP in initTestCase skips every test of the class.
    if (!DeviceNetwork::unavailable().isEmpty())
        QSKIP(qPrintable(DeviceNetwork::unavailable()));
}

void TestPlayOnDevice::nothingIsSearchedBeforeTheMenuOpens()
{
    FakeRenderer renderer;
    Player player;
    QCOMPARE(player.places(), QStringList{QStringLiteral("This computer *")});
    QVERIFY(!player.session->cast().isSearching());
    player.openMenu();
    QVERIFY(player.session->cast().isSearching());
    QTRY_COMPARE_WITH_TIMEOUT(player.places(), (QStringList{QStringLiteral("This computer *"), QStringLiteral("Fake Renderer")}),
                              WaitMs);
    QVERIFY(renderer.searchesHeard() > 0);
}

// The search outlives the menu a while; a device in use keeps it going, as its leaving is heard
// only so.
void TestPlayOnDevice::searchStopsWhileNoDeviceIsUsed()
{
    // Passed as CastPlayback's third argument; the test then waits three times this long, 1500 ms,
    // with a device chosen.
    constexpr int LingerMs = 500;
    FakeRenderer renderer;
    CastPlayback cast(nullptr, {}, LingerMs);
    cast.searchDevices();
    QTRY_COMPARE_WITH_TIMEOUT(cast.devices().size(), 1, WaitMs);
    QVERIFY(cast.choose(renderer.udn()));
    QTest::qWait(3 * LingerMs);
    QVERIFY(cast.isSearching());
    // Right after choosing this computer the search still runs; QTRY then waits for it to stop.
    cast.chooseThisComputer();
    QVERIFY(cast.isSearching());
    QTRY_VERIFY(!cast.isSearching());
    // What was found stays listed for the next time the menu opens.
    QCOMPARE(cast.devices().size(), 1);
}

void TestPlayOnDevice::playsOnTheRendererChosenAndBackHere()
{
    PlainStation station;
    FakeRenderer renderer;
    Player player;
    player.playOn(station.station());
    // Stops the test if playOn's checks failed, since those checks only left the helper.
    if (QTest::currentTestFailed())
        return;
    // Silent here, heard there, the station's link given as it is.
    QVERIFY(!player.mediaPlayer->isPlaying());
    QCOMPARE(player.places(), (QStringList{QStringLiteral("This computer"), QStringLiteral("Fake Renderer *")}));
    QTRY_COMPARE_WITH_TIMEOUT(player.session->activity(), PlayerActivity::Playing, WaitMs);
    QVERIFY(player.session->isPlaying());
    QCOMPARE(renderer.fetch().link(), station.station().link);
    // More than 4000 bytes must arrive, and their first bytes must be the counting sound the
    // station serves.
    QTRY_VERIFY(renderer.fetch().bodyBytes() > 4000);
    QVERIFY(isCountingSound(renderer.fetch().firstBytes()));
    QCOMPARE(player.session->playingPlace(), QStringLiteral("Playing on Fake Renderer"));
    QCOMPARE(player.statusLines.last(), QStringLiteral("Status: Playing on Fake Renderer"));

    // The volume and the mute are the renderer's own, for the gauge as for the media controls.
    QTRY_COMPARE(player.session->volume(), 30);
    player.session->setVolume(55);
    QTRY_COMPARE(renderer.volume(), 55);
    QTRY_COMPARE(player.session->volumePercent(), 55);
    player.session->setVolumePercent(45);
    QTRY_COMPARE(renderer.volume(), 45);
    player.session->toggleSound();
    QTRY_VERIFY(renderer.isMuted());
    QTRY_VERIFY(!player.session->isSoundOn());
    player.session->toggleSound();
    QTRY_VERIFY(!renderer.isMuted());
    // The volume went to the renderer only; the local engine never got setVolume 55.
    QVERIFY(!player.mediaPlayer->calls.contains(QStringLiteral("setVolume 55")));
    QCOMPARE(player.session->nowPlaying().stationName, QStringLiteral("Jazz & Blues FM"));

    // STOP stops the renderer; PLAY plays there again, from the window as from the media controls.
    QSignalSpy stopped(player.session.get(), &PlaybackSession::stopped);
    player.session->stopStation();
    QTRY_COMPARE(renderer.transportState(), QStringLiteral("STOPPED"));
    QCOMPARE(player.session->activity(), PlayerActivity::Stopped);
    QVERIFY(!player.mediaPlayer->isPlaying());
    QCOMPARE(stopped.size(), 1);
    // Taken before PLAY, so a larger count afterwards proves the renderer made a new request.
    const int fetches = renderer.fetch().fetches();
    player.session->playStation();
    QTRY_COMPARE_WITH_TIMEOUT(renderer.transportState(), QStringLiteral("PLAYING"), WaitMs);
    QTRY_VERIFY(renderer.fetch().fetches() > fetches);
    QVERIFY(!player.mediaPlayer->isPlaying());

    // This computer plays it again; the renderer stops.
    player.mediaPlayer->calls.clear();
    player.action(QStringLiteral("This computer"))->trigger();
    QVERIFY(player.mediaPlayer->isPlaying());
    QVERIFY(player.mediaPlayer->calls.contains(QStringLiteral("setSource ") + QString::fromUtf8(station.station().link)));
    QTRY_COMPARE(renderer.transportState(), QStringLiteral("STOPPED"));
    QTRY_VERIFY(!renderer.fetch().isFetching());
    QVERIFY(player.session->playingPlace().isEmpty());
    QTRY_COMPARE(player.places(), (QStringList{QStringLiteral("This computer *"), QStringLiteral("Fake Renderer")}));
    QCOMPARE(player.session->volume(), 100);
}

void TestPlayOnDevice::relaysWhatTheRendererCannotFetch()
{
    SecureStation station;
    FakeRenderer renderer;
    Player player;
    player.playOn(SecureStation::station());
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!player.mediaPlayer->isPlaying());
    QTRY_COMPARE_WITH_TIMEOUT(player.session->activity(), PlayerActivity::Playing, WaitMs);
    // The renderer is given an http link on the player's address, the relay, instead of the https
    // link it cannot fetch.
    QVERIFY(renderer.fetch().link().startsWith("http://" + QByteArray(DeviceNetwork::PlayerAddress) + ':'));
    QTRY_VERIFY(renderer.fetch().bodyBytes() > 4000);
    QVERIFY(isCountingSound(renderer.fetch().firstBytes()));
    // The referrer that the station wants reached the station server through the relay.
    QCOMPARE(station.server.requestsFor("/live").last().header("Referer"), QByteArray("https://site.example/"));

    player.session->stop();
    // Stopping must close the relay's connections to the station and end the renderer's fetch.
    QTRY_COMPARE(station.server.openConnections(), 0);
    QTRY_VERIFY(!renderer.fetch().isFetching());
}

void TestPlayOnDevice::playsOnTheCastDeviceChosen()
{
    PlainStation station;
    FakeCastReceiver cast;
    Player player;
    player.playOn(station.station(), QStringLiteral("Fake Cast"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!player.mediaPlayer->isPlaying());
    QTRY_COMPARE_WITH_TIMEOUT(player.session->activity(), PlayerActivity::Playing, WaitMs);
    QTRY_VERIFY(cast.fetch().bodyBytes() > 4000);
    QVERIFY(isCountingSound(cast.fetch().firstBytes()));
    // The last LOAD carries the station's link as it is, an audio/mpeg type and the station's name
    // as title.
    const QJsonObject load = cast.loads().last();
    QCOMPARE(load.value("contentId").toString(), QString::fromUtf8(station.station().link));
    QCOMPARE(load.value("contentType").toString(), QStringLiteral("audio/mpeg"));
    QCOMPARE(load.value("metadata").toObject().value("title").toString(), QStringLiteral("Jazz & Blues FM"));
    QCOMPARE(player.session->playingPlace(), QStringLiteral("Playing on Fake Cast"));

    player.session->stop();
    QTRY_VERIFY(cast.messageTypes().contains("media/STOP"));
    QVERIFY(!player.mediaPlayer->isPlaying());
    player.session->play();
    // PLAY after STOP sends a second LOAD instead of resuming the first.
    QTRY_COMPARE_WITH_TIMEOUT(cast.loads().size(), 2, WaitMs);
    player.action(QStringLiteral("This computer"))->trigger();
    QTRY_VERIFY(!cast.mediaReceiverRuns());
    QVERIFY(player.mediaPlayer->isPlaying());
}

void TestPlayOnDevice::rendererThatLeavesIsSaid_data()
{
    QTest::addColumn<bool>("saysGoodbye");
    QTest::addColumn<QString>("said");
    QTest::newRow("says goodbye") << true << QStringLiteral("Status: Fake Renderer: the device has left the network");
    QTest::newRow("vanishes") << false << QStringLiteral("Status: Fake Renderer: the device does not answer");
}

void TestPlayOnDevice::rendererThatLeavesIsSaid()
{
    QFETCH(bool, saysGoodbye);
    QFETCH(QString, said);
    PlainStation station;
    FakeRenderer renderer;
    Player player;
    player.playOn(station.station());
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(player.session->activity(), PlayerActivity::Playing, WaitMs);
    QSignalSpy stopped(player.session.get(), &PlaybackSession::stopped);
    // byebye announces the renderer's leaving; vanish makes it fall silent, which is noticed only
    // once answers are overdue, hence the longer timeout below.
    if (saysGoodbye)
        renderer.announceByeBye();
    else
        renderer.vanish();
    // A renderer that keeps silent is given up on once its answers are overdue.
    QTRY_COMPARE_WITH_TIMEOUT(stopped.size(), 1, 3 * WaitMs);
    QCOMPARE(player.statusLines.last(), said);
    QCOMPARE(player.session->activity(), PlayerActivity::Stopped);
    QVERIFY(!player.session->cast().isChosen());
    // After the renderer leaves, the menu's first place is "This computer" and it is checked
    // again.
    QVERIFY(player.places().first() == QStringLiteral("This computer *"));
    // Nothing plays here unasked.
    QVERIFY(!player.mediaPlayer->isPlaying());
}

void TestPlayOnDevice::addressThatIsNoDeviceIsSaid()
{
    Player player;
    player.menu->askForAddress();
    QInputDialog *dialog = player.menu->addressDialog();
    QVERIFY(dialog && dialog->isVisible());
    // The text is neither a renderer's description link nor an IPv4 address, so it cannot be
    // added.
    dialog->setTextValue(QStringLiteral("my television"));
    dialog->accept();
    QTRY_VERIFY(!player.statusLines.isEmpty());
    QCOMPARE(player.statusLines.last(),
             QStringLiteral("Status: The device \"my television\" cannot be added: give a renderer's description link, "
                            "or a Cast device's IPv4 address"));
}

int main(int argc, char **argv)
{
    // Called first, with the command line, before the application object exists.
    DeviceNetwork::enter(argc, argv);
    // The menus and the dialog are made, never drawn.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestPlayOnDevice test;
    // Records this source's path for QFINDTESTDATA; qExec then runs the private slots in
    // declaration order.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_play_on_device.moc"
