/*
 * Drives the player window through its MPRIS service on a private bus, as an outside client would.
 * init() writes a three-station radio catalogue and starts the PlayerFixture with recording
 * engines. It then publishes the session's controls on the "player" connection and attaches a
 * PropertiesChangedRecorder on the "client" connection, which also makes the calls and property
 * reads. Tests compare what the bus shows (PlaybackStatus, Metadata, Volume and the recorded
 * change announcements) with the window's texts, its selected station and the engine log, so both
 * directions are covered.
 */
#include "BusClient.h"
#include "CatalogueFiles.h"
#include "MprisService.h"
#include "PlayerFixture.h"
#include "PrivateSessionBus.h"
#include "PublishMediaControls.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"
#include "VolumeGauge.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The two interface names the service answers on: player commands and properties, and the root
// interface with Raise and Quit.
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString RootInterface = QStringLiteral("org.mpris.MediaPlayer2");

QByteArray linkOf(int row)
{
    return "http://127.0.0.1:9/radio-" + QByteArray::number(row);
}

} // namespace

// The player window behind the desktop's media controls, with recording engines: what a
// panel or playerctl asks over the bus reaches the window's own controls, and what changes
// there is announced.
class TestPlayerMediaControls : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_bus = std::make_unique<PrivateSessionBus>();
        QVERIFY(!m_bus->address().isEmpty());
        // The "client" connection makes every call, read and write, and feeds the recorder.
        m_client = m_bus->connect(QStringLiteral("client"));
        m_fixture = std::make_unique<PlayerFixture>();
        m_fixture->dir.writeRadioCatalogue({{"Radio 0", linkOf(0)}, {"Radio 1", linkOf(1)}, {"Radio 2", linkOf(2)}});
        // Publishing waits until the window's first activation is done.
        QVERIFY(m_fixture->start()->isFirstActivationDone());
        m_service = PublishMediaControls(m_fixture->player()->session(), m_bus->connect(QStringLiteral("player")));
        // A null result means publishing failed.
        QVERIFY(m_service);
        m_recorder = std::make_unique<PropertiesChangedRecorder>(m_client, MprisService::BusName, MprisService::ObjectPath);
        // The starting point: nothing plays yet.
        QCOMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
    }

    void cleanup()
    {
        // The recorder and service go before the fixture whose session the service was built on.
        // The bus goes last, after everything that used its connections.
        m_recorder.reset();
        m_service.reset();
        m_fixture.reset();
        m_bus.reset();
    }

    void nextMovesTheCurrentStation()
    {
        selectRadio(0);
        // Next while stopped only selects the following station.
        QVERIFY(call(QStringLiteral("Next")));
        QTRY_COMPARE(m_fixture->player()->session().current().name, QByteArray("Radio 1"));
        QCOMPARE(m_fixture->player()->statusText(), QStringLiteral("  Status: Radio 1 selected."));
        QCOMPARE(metadata().value("xesam:title"), QVariant("Radio 1"));
        // Metadata is announced twice: once for the first selection and once after Next.
        QTRY_COMPARE(titlesAnnounced(), (QVariantList{"Radio 0", "Radio 1"}));

        QVERIFY(call(QStringLiteral("Previous")));
        QTRY_COMPARE(m_fixture->player()->session().current().name, QByteArray("Radio 0"));
        // Selecting stations through the bus never starts playback.
        QVERIFY2(!m_fixture->engines.engineLog.contains(QStringLiteral("WMP play")), "selecting plays nothing");
    }

    // A keyboard's Next and Previous keys switch what plays while a station is heard; the
    // window's NEXT and PREV only select, playing or not.
    void mediaKeysSwitchWhatPlays()
    {
        selectRadio(0);
        QVERIFY(call(QStringLiteral("Play")));
        QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));

        QVERIFY(call(QStringLiteral("Next")));
        QTRY_COMPARE(m_fixture->player()->playingText(), QStringLiteral("Actual Playing: Radio 1"));
        // Next while playing points the engine at row 1's link.
        QVERIFY(m_fixture->engines.engineLog.contains(QStringLiteral("WMP setSource ") + QString::fromUtf8(linkOf(1))));
        QTRY_COMPARE(metadata().value("xesam:title"), QVariant("Radio 1"));

        QVERIFY(call(QStringLiteral("Previous")));
        QTRY_COMPARE(m_fixture->player()->playingText(), QStringLiteral("Actual Playing: Radio 0"));

        m_fixture->engines.engineLog.clear();
        // The window's NEXT button selects Radio 1 but leaves Radio 0 playing, unlike the bus Next
        // above.
        m_fixture->player()->butNextClick();
        QCOMPARE(m_fixture->player()->session().current().name, QByteArray("Radio 1"));
        QCOMPARE(m_fixture->player()->playingText(), QStringLiteral("Actual Playing: Radio 0"));
        QVERIFY2(!m_fixture->engines.engineLog.contains(QStringLiteral("WMP play")), "NEXT only selects");
    }

    void volumeRoundTripsWithTheGauge()
    {
        // The gauge's percentage is divided by 100 on the bus, so 40 reads as 0.4.
        m_fixture->player()->volumeGauge().setProgress(40);
        QCOMPARE(read(QStringLiteral("Volume")), QVariant(0.4));
        QTRY_COMPARE(m_recorder->announced(QStringLiteral("Volume")), QVariantList{0.4});

        m_fixture->engines.engineLog.clear();
        // Writing 0.7 sets the gauge to 70 and passes 70 to both engines, WMP first.
        const QDBusMessage reply = WriteProperty(m_client, MprisService::BusName, MprisService::ObjectPath, PlayerInterface,
                                                 QStringLiteral("Volume"), 0.7);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(m_fixture->player()->volumeGauge().progress(), 70);
        QCOMPARE(m_fixture->engines.engineLog, (QStringList{"WMP setVolume 70", "rvideo setVolume 70"}));
        // Announcements pile up in order: 0.4 from the gauge, then 0.7 from the write.
        QTRY_COMPARE(m_recorder->announced(QStringLiteral("Volume")), (QVariantList{0.4, 0.7}));
    }

    // While a station plays, the panel shows it and what its stream names; choosing another
    // station does not change that until it plays.
    void thePanelShowsWhatIsHeard()
    {
        selectRadio(0);
        QVERIFY(call(QStringLiteral("PlayPause")));
        QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Playing")));
        QCOMPARE(m_fixture->player()->playingText(), QStringLiteral("Actual Playing: Radio 0"));
        QTRY_COMPARE(m_recorder->announced(QStringLiteral("PlaybackStatus")), QVariantList{"Playing"});

        // A stream title becomes xesam:title, and the station's name moves to xesam:artist.
        m_fixture->mediaPlayer().reportStreamTitle(QStringLiteral("Blue Moon"));
        QTRY_COMPARE(titlesAnnounced(), (QVariantList{"Radio 0", "Blue Moon"}));
        QCOMPARE(metadata().value("xesam:artist"), QVariant(QStringList{"Radio 0"}));

        // Selecting another station while one plays leaves the metadata on what is heard.
        selectRadio(1);
        QCOMPARE(m_fixture->player()->session().current().name, QByteArray("Radio 1"));
        QCOMPARE(metadata().value("xesam:title"), QVariant("Blue Moon"));

        // PlayPause now stops playback, and the metadata falls back to the selected Radio 1, with
        // no artist.
        QVERIFY(call(QStringLiteral("PlayPause")));
        QTRY_COMPARE(read(QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Stopped")));
        QCOMPARE(m_fixture->player()->statusText(), QStringLiteral(" Status: Stopped."));
        QCOMPARE(metadata().value("xesam:title"), QVariant("Radio 1"));
        QVERIFY(!metadata().contains("xesam:artist"));
    }

    void playLeavesTheStationPlayingAloneAndStartsAnother()
    {
        selectRadio(0);
        QVERIFY(call(QStringLiteral("Play")));
        QTRY_COMPARE(m_fixture->engines.engineLog.filter(QStringLiteral("WMP play")).size(), 1);
        // A second Play on the station already playing does not call play again. The short wait
        // gives a stray call time to show up.
        QVERIFY(call(QStringLiteral("Play")));
        QTest::qWait(20);
        QCOMPARE(m_fixture->engines.engineLog.filter(QStringLiteral("WMP play")).size(), 1);

        selectRadio(2);
        // Play with a different station selected starts that one.
        QVERIFY(call(QStringLiteral("Play")));
        QTRY_COMPARE(m_fixture->engines.engineLog.filter(QStringLiteral("WMP play")).size(), 2);
        QVERIFY(m_fixture->engines.engineLog.contains(QStringLiteral("WMP setSource ") + QString::fromUtf8(linkOf(2))));
        QCOMPARE(m_fixture->player()->playingText(), QStringLiteral("Actual Playing: Radio 2"));
    }

    void raiseBringsTheWindowsBackAndQuitCloses()
    {
        // This title-button handler hides the window.
        m_fixture->player()->sSkinProvider1TitleButtons0MouseUp();
        QVERIFY(!m_fixture->player()->isVisible());
        QVERIFY(callOn(RootInterface, QStringLiteral("Raise")));
        QTRY_VERIFY(m_fixture->player()->isVisible());
        // Raise also shows the playlist window.
        QVERIFY(m_fixture->player()->playlist().isVisible());

        QSignalSpy closed(m_fixture->player(), &TForm1::closed);
        QVERIFY(callOn(RootInterface, QStringLiteral("Quit")));
        // Quit closes the window, and closed is emitted exactly once.
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(!m_fixture->player()->isVisible());
    }

    void withoutABusNothingIsPublished()
    {
        const QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                                   QStringLiteral("no bus"));
        QVERIFY(!none.isConnected());
        // Publishing on an unconnected bus returns null.
        QVERIFY(!PublishMediaControls(m_fixture->player()->session(), none));
        QDBusConnection::disconnectFromBus(QStringLiteral("no bus"));
    }

private:
    // Sets the row and then calls SelectStation, the same order the window's own controls follow.
    void selectRadio(int row)
    {
        m_fixture->player()->playlist().namesList(RadioCategory).setSelectedRow(row);
        m_fixture->player()->playlist().SelectStation(RadioCategory);
    }

    // Returns true only for a method reply; an error reply or no answer gives false.
    bool callOn(const QString &interface, const QString &method)
    {
        return CallAndWait(m_client, MprisService::BusName, MprisService::ObjectPath, interface, method).type() ==
               QDBusMessage::ReplyMessage;
    }

    bool call(const QString &method) { return callOn(PlayerInterface, method); }

    QVariant read(const QString &property)
    {
        return ReadProperty(m_client, MprisService::BusName, MprisService::ObjectPath, PlayerInterface, property);
    }

    QVariantMap metadata() { return ToVariantMap(read(QStringLiteral("Metadata"))); }

    // Pulls xesam:title from each recorded Metadata change, in the order they were announced.
    QVariantList titlesAnnounced() const
    {
        QVariantList titles;
        for (const QVariant &metadata : m_recorder->announced(QStringLiteral("Metadata")))
            titles.append(metadata.toMap().value(QStringLiteral("xesam:title")));
        return titles;
    }

    std::unique_ptr<PrivateSessionBus> m_bus;
    // Starts as an unnamed connection and is replaced in init().
    QDBusConnection m_client{QString()};
    std::unique_ptr<PlayerFixture> m_fixture;
    std::unique_ptr<MprisService> m_service;
    std::unique_ptr<PropertiesChangedRecorder> m_recorder;
};

QTEST_MAIN(TestPlayerMediaControls)
#include "test_player_media_controls.moc"
