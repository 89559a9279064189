#include "CatalogueFiles.h"
#include "LoopbackHttpServer.h"
#include "LoopbackStreamServer.h"
#include "OpenGLDrivers.h"
#include "PlayerFixture.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"
#include "WaveTone.h"

#include <QTest>

namespace {

constexpr int WaitMs = 60000;

} // namespace

// The whole way from a station in the catalogue to sound, with the real engine (silent
// output) playing an endless stream from a server on this machine.
class TestRealPlayback : public QObject
{
    Q_OBJECT

private slots:
    void doubleClickedStationPlaysAndStopEndsTheTransfer()
    {
        LoopbackHttpServer server;
        server.setReply("/live.wav", EndlessToneReply(ToneBytesPerSecond));

        PlayerFixture fixture;
        fixture.dir.writeRadioCatalogue({{"Loopback Radio", server.url("/live.wav")}});
        TForm1 &player = *fixture.start(fixture.realEnginesSetup());
        QVERIFY(player.isFirstActivationDone());

        player.butPlaylistClick();
        TfrmPlaylist &playlist = player.playlist();
        QVERIFY(QTest::qWaitForWindowExposed(&playlist));
        playlist.setActivePage(RadioCategory);
        StationListView &radio = playlist.namesList(RadioCategory);
        const QPoint entry = radio.visualRect(radio.model()->index(0, 0)).center();
        QTest::mouseClick(radio.viewport(), Qt::LeftButton, {}, entry);
        QCOMPARE(player.statusText(), QStringLiteral("  Status: Loopback Radio selected."));
        QTest::mouseDClick(radio.viewport(), Qt::LeftButton, {}, entry);

        QCOMPARE(player.playingText(), QStringLiteral("Actual Playing: Loopback Radio"));
        QTRY_COMPARE_WITH_TIMEOUT(player.statusText(), QStringLiteral("  Status: Playing"), WaitMs);
        QCOMPARE(server.openConnections(), 1);
        QVERIFY(fixture.dialogs.shown.isEmpty());

        player.butStopClick();
        QCOMPARE(player.statusText(), QStringLiteral(" Status: Stopped."));
        QVERIFY2(server.waitForOpenConnections(0, WaitMs), "the stream's transfer ended on the server side");
        KeepOpenGLDriversLoaded();
    }

    // A link from outside plays under the link until its stream names the station: the panel
    // shows the stream's name once it plays, and a favourite made from it keeps that name.
    void linkFromOutsideTakesTheStreamsName_data()
    {
        QTest::addColumn<QByteArray>("icyHeaders");
        QTest::addColumn<QString>("name");
        QTest::newRow("icy-name") << QByteArray("icy-name: Loopback Radio\r\n") << QStringLiteral("Loopback Radio");
        QTest::newRow("no name") << QByteArray() << QString();
    }

    void linkFromOutsideTakesTheStreamsName()
    {
        QFETCH(QByteArray, icyHeaders);
        QFETCH(QString, name);
        LoopbackStreamServer station("audio/wav", waveHeader(0xFFFFFFFF), tonePcm(1), ToneBytesPerSecond);
        station.setIcy({.headers = icyHeaders});
        const QString shownName = name.isEmpty() ? QString::fromUtf8(station.url()) : name;
        PlayerFixture fixture;
        TForm1 &player = *fixture.start(fixture.realEnginesSetup());
        QVERIFY(player.isFirstActivationDone());
        player.application().openFromOutside(station.url(), {});
        QTRY_COMPARE_WITH_TIMEOUT(player.statusText(), QStringLiteral("  Status: Playing"), WaitMs);
        QCOMPARE(player.playingText(), QStringLiteral("Actual Playing: ") + shownName);
        player.butAddtoFavClick();
        QCOMPARE(player.playlist().stations(FavouritesCategory).name(0), shownName.toUtf8());
        player.butStopClick();
        QVERIFY(fixture.dialogs.shown.isEmpty());
    }

    // The station's server, which says it is a live station, closes every connection after
    // two seconds of the stream: the player gets it back by itself each time, with the
    // station it plays unchanged, until its window closes while it waits.
    void droppedStationComesBackUntilTheWindowCloses()
    {
        LoopbackStreamServer station("audio/wav", waveHeader(0xFFFFFFFF), tonePcm(1), ToneBytesPerSecond);
        station.setIcy({.headers = "icy-name: Loopback Radio\r\n"});
        station.setFaults({.closeAfterBytes = 2 * ToneBytesPerSecond});
        PlayerFixture fixture;
        fixture.dir.writeRadioCatalogue({{"Loopback Radio", station.url()}});
        TForm1 &player = *fixture.start(fixture.realEnginesSetup());
        QVERIFY(player.isFirstActivationDone());
        player.application().setCurrentStation({"Loopback Radio", station.url()});
        player.butPlayClick();
        const QString playing = QStringLiteral("Actual Playing: Loopback Radio");
        QCOMPARE(player.playingText(), playing);

        // The connecting between a wait and the sound can be too short to be seen by polling.
        for (const char *status : {"  Status: Playing", "  Status: Reconnecting in 1 s...", "  Status: Playing",
                                   "  Status: Reconnecting in 1 s..."}) {
            QTRY_COMPARE_WITH_TIMEOUT(player.statusText(), QString::fromLatin1(status), WaitMs);
            QCOMPARE(player.playingText(), playing);
        }
        QCOMPARE(station.requestCount(), 2);
        player.close();
        QTest::qWait(2500);
        QCOMPARE(station.requestCount(), 2);
        QVERIFY(fixture.dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(TestRealPlayback)
#include "test_real_playback.moc"
