/*
 * Drives one CastTarget against FakeCastReceiver on the test's device network. Each test builds a
 * Played fixture and asks the target to play a station served on the player's side. It then checks
 * what the fake device was told (CONNECT, LAUNCH, LOAD, volume, STOP) and the state the target
 * reaches. The fake records the LOADs and message types it got and fetches the link it was given,
 * so a test sees both the route taken and that the counting sound arrived. Later tests make the
 * fake refuse loads, close its player, send an oversized frame or go quiet, and check the end
 * state and message each gives.
 */
#include "CastChannel.h"
#include "CastTarget.h"
#include "CastTestStation.h"
#include "FakeCastReceiver.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace CastTestStation;

namespace {

// Members are built in order, so the server and the fake device exist before the constructor body
// serves /live and creates the target. The target, declared last, is destroyed first, while both
// are still up.
struct Played {
    LoopbackHttpServer server{DeviceNetwork::PlayerAddress};
    FakeCastReceiver cast;
    std::unique_ptr<CastTarget> target;

    // The options go to the fake receiver, such as a device name or failsLoad.
    explicit Played(FakeCastReceiver::Options options = {}) : cast(std::move(options))
    {
        serveStation(server, "/live");
        target = CastTarget::create(deviceAt(QString::fromLatin1(DeviceNetwork::DeviceAddress)));
    }
    QByteArray link() const { return server.url("/live"); }
};

} // namespace

// A Cast device driven on a network of the test's own: over TLS to a certificate of its own,
// CastV2 frames, the default media receiver started and given the station, its media status
// and its volume followed, and a device that sends what none should.
class TestChromecastTarget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playsTheStationOnTheMediaReceiver();
    void stationsWithRequestHeadersGoThroughTheRelay();
    void volumeAndMuteAreTheReceivers();
    void refusedLoadIsTold();
    void mediaReceiverClosedElsewhereStops();
    void hugeFrameEndsTheConnection();
    void silentDeviceIsGone();
};

void TestChromecastTarget::initTestCase()
{
    // Without the test network every test of the class is skipped, with the reason unavailable()
    // gives.
    if (!DeviceNetwork::unavailable().isEmpty())
        QSKIP(qPrintable(DeviceNetwork::unavailable()));
    // Registered with Qt's meta-type system before any test runs.
    qRegisterMetaType<CastDevice>();
}

void TestChromecastTarget::playsTheStationOnTheMediaReceiver()
{
    Played played({.name = QStringLiteral("Living room")});
    const CastMedia media = CastTestStation::media(played.link(), "audio/mpeg");
    played.target->play(media);
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    // A plain http mpeg station with no request headers goes Direct, so the LOAD carries the
    // station's own link.
    QVERIFY(!played.target->isRelayed());
    QCOMPARE(played.cast.loads().size(), 1);
    const QJsonObject load = played.cast.loads().first();
    QCOMPARE(load.value("contentId").toString(), QString::fromUtf8(played.link()));
    QCOMPARE(load.value("contentType").toString(), QStringLiteral("audio/mpeg"));
    QCOMPARE(load.value("streamType").toString(), QStringLiteral("LIVE"));
    const QJsonObject metadata = load.value("metadata").toObject();
    QCOMPARE(metadata.value("title").toString(), media.title);
    QCOMPARE(metadata.value("images").toArray().first().toObject().value("url").toString(), QString::fromUtf8(media.logoLink));
    const QList<QByteArray> types = played.cast.messageTypes();
    // The device must be connected to first, then the media receiver launched, and only then the
    // station loaded.
    QVERIFY(types.indexOf("connection/CONNECT") < types.indexOf("receiver/LAUNCH"));
    QVERIFY(types.indexOf("receiver/LAUNCH") < types.indexOf("media/LOAD"));
    // More than 4000 bytes fetched by the device, starting with the counting sound, show that the
    // link it was given really carries the station.
    QTRY_VERIFY(played.cast.fetch().bodyBytes() > 4000);
    QVERIFY(isCountingSound(played.cast.fetch().firstBytes()));

    played.target->stop();
    // stop() sets Stopped at once; the STOP message, the receiver closing and the fetch ending
    // come later and are waited for.
    QCOMPARE(played.target->state(), CastTarget::State::Stopped);
    QTRY_VERIFY(played.cast.messageTypes().contains("media/STOP"));
    QTRY_VERIFY(!played.cast.mediaReceiverRuns());
    QVERIFY(!played.cast.fetch().isFetching());
    // No connection to the station's server may stay open once playing has stopped.
    QTRY_COMPARE(played.server.openConnections(), 0);
}

void TestChromecastTarget::stationsWithRequestHeadersGoThroughTheRelay()
{
    Played played;
    played.target->play(CastTestStation::media(played.link(), "audio/mpeg", {{}, "StationOnlyPlayer/1"}));
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    // The user agent forces the relay, so the device is given a link on the player's side instead
    // of the station's.
    QVERIFY(played.target->isRelayed());
    const QString contentId = played.cast.loads().first().value("contentId").toString();
    QVERIFY(contentId.startsWith(QStringLiteral("http://10.9.0.1:")));
    QCOMPARE(played.cast.fetch().link(), contentId.toUtf8());
    QTRY_VERIFY(played.cast.fetch().bodyBytes() > 4000);
    QVERIFY(isCountingSound(played.cast.fetch().firstBytes()));
    // The relay, not the device, makes the station's request, and it sends the user agent the
    // station needs.
    QCOMPARE(played.server.requestsFor("/live").first().header("User-Agent"), QByteArray("StationOnlyPlayer/1"));
}

void TestChromecastTarget::volumeAndMuteAreTheReceivers()
{
    Played played;
    QSignalSpy volumes(played.target.get(), &CastTarget::volumeChanged);
    // The volume may be set before anything plays: the device is connected to for it.
    played.target->setVolume(55);
    // The percent set goes to the device as a level from 0 to 1, so 55 becomes 0.55; the target
    // reports 55 back once the device has it.
    QTRY_COMPARE_WITH_TIMEOUT(played.cast.volumeLevel(), 0.55, WaitMs);
    QTRY_COMPARE(played.target->volume(), 55);
    played.target->play(CastTestStation::media(played.link(), "audio/mpeg"));
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    played.target->setMuted(true);
    QTRY_VERIFY(played.cast.isMuted());
    QTRY_VERIFY(played.target->isMuted());
    // Values below zero are held at zero: -5 arrives as level 0.0 and reads back as 0.
    played.target->setVolume(-5);
    QTRY_COMPARE(played.cast.volumeLevel(), 0.0);
    QTRY_COMPARE(played.target->volume(), 0);
}

// The device refuses the link as it is, and again through the relay.
void TestChromecastTarget::refusedLoadIsTold()
{
    Played played({.failsLoad = true});
    played.target->play(CastTestStation::media(played.link(), "audio/mpeg"));
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Failed, WaitMs);
    QCOMPARE(played.target->message(), QStringLiteral("Fake Cast: the device could not load the station"));
    // The second LOAD carries the relay's link, so the fallback to the relay was tried before
    // Failed was set.
    QCOMPARE(played.cast.loads().size(), 2);
    QVERIFY(played.cast.loads().last().value("contentId").toString().startsWith(QStringLiteral("http://10.9.0.1:")));
}

void TestChromecastTarget::mediaReceiverClosedElsewhereStops()
{
    Played played;
    played.target->play(CastTestStation::media(played.link(), "audio/mpeg"));
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    played.cast.closeMediaReceiver();
    // A receiver closed from elsewhere ends in Stopped, with a message, not in Failed or Gone.
    QTRY_COMPARE(played.target->state(), CastTarget::State::Stopped);
    QCOMPARE(played.target->message(), QStringLiteral("Fake Cast: the device's media player was closed"));
}

void TestChromecastTarget::hugeFrameEndsTheConnection()
{
    Played played;
    played.target->play(CastTestStation::media(played.link(), "audio/mpeg"));
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    played.cast.sendHugeFrame();
    // An oversized frame is taken as a broken connection, so the device counts as Gone.
    QTRY_COMPARE(played.target->state(), CastTarget::State::Gone);
    QCOMPARE(played.target->message(), QStringLiteral("Fake Cast: the device sent something that is no Cast message"));
}

void TestChromecastTarget::silentDeviceIsGone()
{
    Played played;
    played.target->play(CastTestStation::media(played.link(), "audio/mpeg"));
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Playing, WaitMs);
    played.cast.goSilent();
    // Silence is only noticed after CastChannel::SilenceMs, so the wait is that long plus the
    // usual margin.
    QTRY_COMPARE_WITH_TIMEOUT(played.target->state(), CastTarget::State::Gone, CastChannel::SilenceMs + WaitMs);
    QCOMPARE(played.target->message(), QStringLiteral("Fake Cast: the device stopped answering"));
}

QUILLO_DEVICE_NETWORK_TEST_MAIN(TestChromecastTarget)
#include "test_chromecast_target.moc"
