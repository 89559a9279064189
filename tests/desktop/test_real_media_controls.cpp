#include "BusClient.h"
#include "CatalogueFiles.h"
#include "LoopbackHttpServer.h"
#include "MprisService.h"
#include "OpenGLDrivers.h"
#include "PlayerTestSetup.h"
#include "PrivateSessionBus.h"
#include "PublishMediaControls.h"
#include "RecordingDialogs.h"
#include "StationListView.h"
#include "TForm1.h"
#include "TempDataDir.h"
#include "TfrmPlaylist.h"
#include "WaveTone.h"

#include <QTest>

namespace {

constexpr int WaitMs = 60000;
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

// The desktop's media controls in front of the real engine (silent output), playing a live
// stream from a server on this machine that names what it plays.
class TestRealMediaControls : public QObject
{
    Q_OBJECT

private slots:
    void playPausePlaysAndTheStreamTitleReachesThePanel()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply live = EndlessToneReply(ToneBytesPerSecond);
        live.body = waveHeader(0xFFFFFFFFu, "Evening News");
        server.setReply("/live.wav", live);

        TempDataDir dir;
        dir.writeRadioCatalogue({{"Loopback Radio", server.url("/live.wav")}});

        RecordingDialogs dialogs;
        TForm1 player(RealEnginesSetup(dir.path(), dialogs));
        player.show();
        QTRY_VERIFY(player.isFirstActivationDone());
        player.playlist().namesList(RadioCategory).setSelectedRow(0);
        player.playlist().SelectStation(RadioCategory);

        PrivateSessionBus bus;
        QVERIFY(!bus.address().isEmpty());
        const std::unique_ptr<MprisService> service = PublishMediaControls(player, bus.connect(QStringLiteral("player")));
        const QDBusConnection client = bus.connect(QStringLiteral("client"));
        PropertiesChangedRecorder recorder(client, MprisService::BusName, MprisService::ObjectPath);
        const auto read = [&client](const QString &property) {
            return ReadProperty(client, MprisService::BusName, MprisService::ObjectPath, PlayerInterface, property);
        };
        QCOMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
        QCOMPARE(ToVariantMap(read(QStringLiteral("Metadata"))).value("xesam:title"), QVariant("Loopback Radio"));

        CallAndWait(client, MprisService::BusName, MprisService::ObjectPath, PlayerInterface, QStringLiteral("PlayPause"));
        QTRY_COMPARE_WITH_TIMEOUT(player.statusText(), QStringLiteral("  Status: Playing - Evening News"), WaitMs);
        QCOMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));
        QCOMPARE(server.openConnections(), 1);
        const QVariantMap metadata = ToVariantMap(read(QStringLiteral("Metadata")));
        QCOMPARE(metadata.value("xesam:title"), QVariant("Evening News"));
        QCOMPARE(metadata.value("xesam:artist"), QVariant(QStringList{"Loopback Radio"}));
        QTRY_VERIFY(!recorder.announced(QStringLiteral("Metadata")).isEmpty());
        QCOMPARE(recorder.announced(QStringLiteral("Metadata")).last().toMap().value("xesam:title"), QVariant("Evening News"));
        // While it starts, the panel names the station: never an empty track.
        for (const QVariant &announced : recorder.announced(QStringLiteral("Metadata")))
            QCOMPARE(announced.toMap().value("xesam:album"), QVariant("Loopback Radio"));
        QCOMPARE(recorder.announced(QStringLiteral("PlaybackStatus")).first(), QVariant(QStringLiteral("Playing")));

        CallAndWait(client, MprisService::BusName, MprisService::ObjectPath, PlayerInterface, QStringLiteral("PlayPause"));
        QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
        QCOMPARE(player.statusText(), QStringLiteral(" Status: Stopped."));
        QVERIFY2(server.waitForOpenConnections(0, WaitMs), "the stream's transfer ended on the server side");
        QTRY_COMPARE(recorder.announced(QStringLiteral("PlaybackStatus")).last(), QVariant(QStringLiteral("Stopped")));
        QVERIFY(dialogs.shown.isEmpty());
        KeepOpenGLDriversLoaded();
    }
};

QTEST_MAIN(TestRealMediaControls)
#include "test_real_media_controls.moc"
