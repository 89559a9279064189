/*
 * Drives the player's MPRIS media controls from a second connection on a private session bus, the
 * way a desktop panel would, while real engines play streams served on this machine. init serves
 * an endless WAV stream, writes a two-station catalogue and starts the player. It then publishes
 * the service on a "player" connection and opens a separate "client" connection, whose recorder
 * the tests query for announced property values. Each test calls PlayPause and Stop through the
 * client and reads Player properties back. It checks them against the player's status text, the
 * server's open connections and the order of recorded announcements.
 */
#include "BusClient.h"
#include "CatalogueFiles.h"
#include "LoopbackHttpServer.h"
#include "LoopbackStreamServer.h"
#include "MprisPlayerAdaptor.h"
#include "MprisService.h"
#include "OpenGLDrivers.h"
#include "PlayerFixture.h"
#include "PrivateSessionBus.h"
#include "PublishMediaControls.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"
#include "WaveTone.h"

#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Upper bound for steps that wait on real engine start-up and network transfers; it is used with
// the *_WITH_TIMEOUT macros, while the plain QTRY waits keep Qt's default timeout.
constexpr int WaitMs = 60000;
// The MPRIS player interface: every method call and property read in these tests targets it at
// MprisService::ObjectPath.
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

// The desktop's media controls in front of the real engine (silent output), playing a live
// stream from a server on this machine that names what it plays.
class TestRealMediaControls : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The header's size field is 0xFFFFFFFF, the largest 32-bit value, so the stream announces
        // no end. The header's second argument is the text that the first test later expects as
        // the track title.
        LoopbackHttpServer::Reply live = EndlessToneReply(ToneBytesPerSecond);
        live.body = waveHeader(0xFFFFFFFFu, "Evening News");
        m_server.setReply("/live.wav", live);
        m_fixture = std::make_unique<PlayerFixture>();
        // Row 0 points at the served /live.wav. Row 1 points at /gone.wav, which has no reply set,
        // so playing it fails with the 404 that the failure test waits for.
        m_fixture->dir.writeRadioCatalogue({{"Loopback Radio", m_server.url("/live.wav")}, {"Gone Radio", m_server.url("/gone.wav")}});
        // The player must have finished its first activation before the service is published, so
        // the published state starts from a settled player.
        QVERIFY(m_fixture->start(m_fixture->realEnginesSetup())->isFirstActivationDone());

        m_bus = std::make_unique<PrivateSessionBus>();
        QVERIFY(!m_bus->address().isEmpty());
        // The service and the client use different connections on the same bus, so every call
        // crosses the bus as it would from another process.
        m_service = PublishMediaControls(m_fixture->player()->session(), m_bus->connect(QStringLiteral("player")));
        m_client = m_bus->connect(QStringLiteral("client"));
        // Created before any test step, so the very first PlaybackStatus announcement is caught;
        // the first test checks that it is Playing.
        m_recorder = std::make_unique<PropertiesChangedRecorder>(m_client, MprisService::BusName, MprisService::ObjectPath);
        // Baseline for every test: nothing has been played yet.
        QCOMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
    }

    void cleanup()
    {
        // Teardown runs in reverse order of creation: the recorder and the service let go of their
        // connections before the bus goes away, and the player goes last.
        m_recorder.reset();
        m_service.reset();
        m_bus.reset();
        m_fixture.reset();
        KeepOpenGLDriversLoaded();
    }

    void playPausePlaysAndTheStreamTitleReachesThePanel()
    {
        select(0);
        // Selecting a station without playing it already gives the panel its name as the title.
        QCOMPARE(ToVariantMap(read(QStringLiteral("Metadata"))).value("xesam:title"), QVariant("Loopback Radio"));

        playPause();
        // The exact text includes two leading spaces and the stream's own title after the dash.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->player()->statusText(), QStringLiteral("  Status: Playing - Evening News"), WaitMs);
        QCOMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));
        // Playing opens exactly one transfer to the server.
        QCOMPARE(m_server.openConnections(), 1);
        const QVariantMap metadata = ToVariantMap(read(QStringLiteral("Metadata")));
        QCOMPARE(metadata.value("xesam:title"), QVariant("Evening News"));
        QCOMPARE(metadata.value("xesam:artist"), QVariant(QStringList{"Loopback Radio"}));
        // Announcements reach the client asynchronously, after the property can already be read,
        // so this polls.
        QTRY_VERIFY(!m_recorder->announced(QStringLiteral("Metadata")).isEmpty());
        QCOMPARE(m_recorder->announced(QStringLiteral("Metadata")).last().toMap().value("xesam:title"), QVariant("Evening News"));
        // While it starts, the panel names the station: never an empty track.
        for (const QVariant &announced : m_recorder->announced(QStringLiteral("Metadata")))
            QCOMPARE(announced.toMap().value("xesam:album"), QVariant("Loopback Radio"));
        // The first announced status is already Playing: no other status is announced while
        // playback starts.
        QCOMPARE(m_recorder->announced(QStringLiteral("PlaybackStatus")).first(), QVariant(QStringLiteral("Playing")));

        // A live station is kept while it plays: PlayPause pauses it and resumes it.
        playPause();
        QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Paused")));
        QTRY_COMPARE(m_recorder->announced(QStringLiteral("PlaybackStatus")).last(), QVariant(QStringLiteral("Paused")));
        QCOMPARE(m_fixture->player()->statusText(), QStringLiteral("  Status: Paused"));
        // Still one open connection while paused: the transfer is kept rather than closed and
        // reopened.
        QCOMPARE(m_server.openConnections(), 1);
        playPause();
        QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));

        stop();
        QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
        // Unlike the playing and paused texts, the stopped text has one leading space and ends
        // with a period.
        QCOMPARE(m_fixture->player()->statusText(), QStringLiteral(" Status: Stopped."));
        QVERIFY2(m_server.waitForOpenConnections(0, WaitMs), "the stream's transfer ended on the server side");
        QTRY_COMPARE(m_recorder->announced(QStringLiteral("PlaybackStatus")).last(), QVariant(QStringLiteral("Stopped")));
        // Neither a successful play nor a stop may raise a dialog.
        QVERIFY(m_fixture->dialogs.shown.isEmpty());
    }

    // A station that cannot be played is not playing: the panel offers Play again.
    void aStationThatFailsIsStopped()
    {
        select(1);
        playPause();
        // The status text carries the server's 404 once playing fails; the engine needs the long
        // timeout to get there.
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->player()->statusText().contains(QLatin1String("404")), WaitMs);
        QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
        // The exact sequence shows that Playing is announced when the button is pressed and
        // Stopped once the failure is known, with nothing in between.
        QCOMPARE(m_recorder->announced(QStringLiteral("PlaybackStatus")),
                 (QVariantList{QStringLiteral("Playing"), QStringLiteral("Stopped")}));
    }

    // The station drops once: while the player gets it back the panel still shows it playing,
    // with the reconnect told as a comment, and after it plays on as before.
    void aReconnectIsToldWithoutStopping()
    {
        // A separate stream server with ICY headers that closes the connection after three
        // seconds' worth of tone bytes (3 × ToneBytesPerSecond).
        LoopbackStreamServer station("audio/wav", waveHeader(0xFFFFFFFF), tonePcm(1), ToneBytesPerSecond);
        station.setIcy({.headers = "icy-name: Loopback Radio\r\n"});
        station.setFaults({.closeAfterBytes = 3 * ToneBytesPerSecond});
        // Set directly on the application rather than picked from the catalogue, so the title
        // comes from this name.
        m_fixture->player()->application().setCurrentStation({"Dropping Radio", station.url()});
        playPause();
        // The play runs on the GUI thread after the call's answer: the test waits turning it.
        QTRY_COMPARE_WITH_TIMEOUT(station.requestCount(), 1, WaitMs);
        // Faults are cleared once the first request has arrived, so only that first connection is
        // cut; a later check expects exactly two requests.
        station.clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->player()->statusText(), QStringLiteral("  Status: Playing"), WaitMs);
        // A missing xesam:comment key reads back as an invalid QVariant, so this checks that there
        // is no comment during normal play.
        QCOMPARE(comment(), QVariant());

        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->player()->statusText(), QStringLiteral("  Status: Reconnecting in 1 s..."), WaitMs);
        // While the player reconnects, PlaybackStatus stays Playing rather than dropping to
        // Stopped.
        QCOMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));
        QCOMPARE(comment(), QVariant(QStringList{MprisPlayerAdaptor::ReconnectingComment}));
        // Scans every announced Metadata map, not just the last one, because more announcements
        // can follow the reconnect notice before the poll looks.
        const auto toldReconnecting = [this] {
            const QList<QVariantMap> announced = announcedMetadata();
            return std::any_of(announced.cbegin(), announced.cend(), [](const QVariantMap &metadata) {
                return metadata.value("xesam:comment") == QVariant(QStringList{MprisPlayerAdaptor::ReconnectingComment});
            });
        };
        QTRY_VERIFY(toldReconnecting());

        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->player()->statusText(), QStringLiteral("  Status: Playing"), WaitMs);
        QCOMPARE(comment(), QVariant());
        // Taking the comment away is itself announced: the newest Metadata map no longer has the
        // key.
        QTRY_VERIFY(!announcedMetadata().last().contains("xesam:comment"));
        QCOMPARE(station.requestCount(), 2);
        // Every announcement kept the given station name as the title; the reconnect changed only
        // the comment.
        for (const QVariantMap &metadata : announcedMetadata())
            QCOMPARE(metadata.value("xesam:title"), QVariant("Dropping Radio"));
        // Exactly one status announcement across the drop and the reconnect.
        QCOMPARE(m_recorder->announced(QStringLiteral("PlaybackStatus")), QVariantList{QStringLiteral("Playing")});

        stop();
        QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
        // Stopping must also end the reconnected transfer on the server side.
        QVERIFY(station.waitForOpenConnections(0, WaitMs));
    }

private:
    // Reads the current Metadata; returns an invalid QVariant when no comment is present.
    QVariant comment()
    {
        return ToVariantMap(read(QStringLiteral("Metadata"))).value("xesam:comment");
    }

    // Recorded Metadata announcements in arrival order, each converted to a map.
    QList<QVariantMap> announcedMetadata() const
    {
        QList<QVariantMap> all;
        for (const QVariant &metadata : m_recorder->announced(QStringLiteral("Metadata")))
            all.append(metadata.toMap());
        return all;
    }

    // The row is set on the radio list first, and SelectStation then acts on that list's
    // selection.
    void select(int row)
    {
        m_fixture->player()->playlist().namesList(RadioCategory).setSelectedRow(row);
        m_fixture->player()->playlist().SelectStation(RadioCategory);
    }

    void stop()
    {
        // CallAndWait returns once the bus reply arrives; the player may act only after that, so
        // callers follow with QTRY checks.
        CallAndWait(m_client, MprisService::BusName, MprisService::ObjectPath, PlayerInterface, QStringLiteral("Stop"));
    }

    void playPause()
    {
        CallAndWait(m_client, MprisService::BusName, MprisService::ObjectPath, PlayerInterface, QStringLiteral("PlayPause"));
    }

    QVariant read(const QString &property)
    {
        return ReadProperty(m_client, MprisService::BusName, MprisService::ObjectPath, PlayerInterface, property);
    }

    LoopbackHttpServer m_server;
    std::unique_ptr<PlayerFixture> m_fixture;
    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<MprisService> m_service;
    // Constructed with an empty name and assigned a real connection in init.
    QDBusConnection m_client{QString()};
    std::unique_ptr<PropertiesChangedRecorder> m_recorder;
};

QTEST_MAIN(TestRealMediaControls)
#include "test_real_media_controls.moc"
