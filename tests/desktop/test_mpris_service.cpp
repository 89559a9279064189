/*
 * Tests MprisService in front of a RecordingPlayerControls, over a new private bus for every test
 * function and data row. init starts the bus, opens a client connection, and builds the service on
 * a connection of its own; cleanup drops the service before the bus. Each test sets the recorder's
 * fields, then reads properties, calls methods or writes properties through the client. It then
 * checks the reply, the values read, or the actions recorded.
 */
#include "BusClient.h"
#include "MprisService.h"
#include "PrivateSessionBus.h"
#include "RecordingPlayerControls.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QTest>

#include <memory>

// Registered so that these types can be QTest data columns and be read back by QFETCH.
Q_DECLARE_METATYPE(NowPlaying)
Q_DECLARE_METATYPE(PlayerActivity)
Q_DECLARE_METATYPE(MediaPosition)

namespace {

const QString RootInterface = QStringLiteral("org.mpris.MediaPlayer2");
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Gives an empty path when the key is missing, because the default QDBusObjectPath has an empty
// path.
QString trackIdOf(const QVariantMap &metadata)
{
    return metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
}

} // namespace

// The media controls' side of the bus, in front of a stand-in player, as the desktop's panels
// and playerctl reach it over a session bus of the test's own.
class TestMprisService : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new daemon for each test, so no name or connection from an earlier test is left on the
        // bus.
        m_bus = std::make_unique<PrivateSessionBus>();
        QVERIFY(!m_bus->address().isEmpty());
        m_client = m_bus->connect(QStringLiteral("client"));
        QVERIFY(m_client.isConnected());
        // Cleared before the service is built over it, so each test starts from the recorder's
        // defaults: stopped, volume 100, no actions.
        m_player = RecordingPlayerControls{};
        // m_service is declared after m_player, so it is destroyed before the recorder it
        // controls.
        m_service = std::make_unique<MprisService>(m_player, m_bus->connect(QStringLiteral("player")));
    }

    void cleanup()
    {
        m_service.reset();
        // The service goes first, while its bus still runs; the bus then closes the client
        // connection too.
        m_bus.reset();
    }

    void takesItsNameAndDescribesThePlayer_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("Identity") << RootInterface << "Identity" << QVariant(QStringLiteral("Quillo Vela"));
        QTest::newRow("DesktopEntry") << RootInterface << "DesktopEntry" << QVariant(QStringLiteral("quillo-vela"));
        QTest::newRow("CanQuit") << RootInterface << "CanQuit" << QVariant(true);
        QTest::newRow("CanRaise") << RootInterface << "CanRaise" << QVariant(true);
        QTest::newRow("HasTrackList") << RootInterface << "HasTrackList" << QVariant(false);
        QTest::newRow("SupportedUriSchemes")
            << RootInterface << "SupportedUriSchemes"
            << QVariant(QStringList{"http", "https", "mms", "mmsh", "mmst", "rtsp", "rtmp", "rtmps", "icy", "icyx", "file"});
        QTest::newRow("SupportedMimeTypes")
            << RootInterface << "SupportedMimeTypes"
            << QVariant(QStringList{"audio/x-mpegurl", "audio/mpegurl", "application/vnd.apple.mpegurl", "audio/x-scpls",
                                    "application/xspf+xml", "audio/x-ms-asx", "application/vnd.rn-realmedia",
                                    "audio/x-pn-realaudio"});
        QTest::newRow("PlaybackStatus") << PlayerInterface << "PlaybackStatus" << QVariant(QStringLiteral("Stopped"));
        // The recorder's default volume of 100 percent reads as 1.0.
        QTest::newRow("Volume") << PlayerInterface << "Volume" << QVariant(1.0);
        QTest::newRow("Rate") << PlayerInterface << "Rate" << QVariant(1.0);
        // Position is in microseconds and starts at 0 with nothing kept.
        QTest::newRow("Position") << PlayerInterface << "Position" << QVariant(qlonglong(0));
        for (const char *can : {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause", "CanControl"})
            QTest::newRow(can) << PlayerInterface << can << QVariant(true);
        // The default MediaPosition keeps nothing, unlike kept, which sets canSeek, so CanSeek
        // reads false.
        QTest::newRow("CanSeek") << PlayerInterface << "CanSeek" << QVariant(false);
    }

    // Runs once per data row. Each row checks the bus name and one property.
    void takesItsNameAndDescribesThePlayer()
    {
        QFETCH(QString, interface);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        // The plain well-known name, since no other instance holds it on this bus.
        QCOMPARE(m_service->busName(), MprisService::BusName);
        QVERIFY(IsNameOnBus(m_client, QStringLiteral("org.mpris.MediaPlayer2.quillo_vela")));
        QCOMPARE(read(interface, property), value);
    }

    void methodsDriveThePlayer_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<PlayerActivity>("doing");
        QTest::addColumn<MediaPosition>("at");
        QTest::addColumn<QStringList>("actions");

        const PlayerActivity stopped = PlayerActivity::Stopped;
        const PlayerActivity playing = PlayerActivity::Playing;
        const MediaPosition nothingKept;
        // 60 s into 90 s of kept stream, which can be paused and moved in.
        const MediaPosition kept{.canPause = true, .canSeek = true, .positionMs = 60000, .lengthMs = 90000};
        MediaPosition paused = kept;
        paused.paused = true;
        QTest::newRow("Next") << PlayerInterface << "Next" << stopped << nothingKept << QStringList{"next"};
        QTest::newRow("Previous") << PlayerInterface << "Previous" << playing << nothingKept << QStringList{"previous"};
        QTest::newRow("Play") << PlayerInterface << "Play" << stopped << nothingKept << QStringList{"play"};
        // Play while paused resumes the kept stream rather than starting the station again.
        QTest::newRow("Play, paused: resumes") << PlayerInterface << "Play" << playing << paused << QStringList{"resume"};
        QTest::newRow("Stop") << PlayerInterface << "Stop" << playing << nothingKept << QStringList{"stop"};
        QTest::newRow("Stop, paused") << PlayerInterface << "Stop" << playing << paused << QStringList{"stop"};
        QTest::newRow("PlayPause, stopped") << PlayerInterface << "PlayPause" << stopped << nothingKept << QStringList{"play"};
        // A stream that keeps nothing cannot pause, so PlayPause stops it.
        QTest::newRow("PlayPause, playing what is not kept")
            << PlayerInterface << "PlayPause" << playing << nothingKept << QStringList{"stop"};
        QTest::newRow("PlayPause, playing what is kept") << PlayerInterface << "PlayPause" << playing << kept << QStringList{"pause"};
        QTest::newRow("PlayPause, paused") << PlayerInterface << "PlayPause" << playing << paused << QStringList{"resume"};
        // Starting and reconnecting count as playing for PlayPause; with nothing kept, it stops
        // them.
        QTest::newRow("PlayPause, starting") << PlayerInterface << "PlayPause" << PlayerActivity::Starting << nothingKept
                                             << QStringList{"stop"};
        QTest::newRow("PlayPause, reconnecting") << PlayerInterface << "PlayPause" << PlayerActivity::Reconnecting
                                                 << nothingKept << QStringList{"stop"};
        QTest::newRow("Pause, playing: a stream not kept stops")
            << PlayerInterface << "Pause" << playing << nothingKept << QStringList{"stop"};
        QTest::newRow("Pause, playing what is kept") << PlayerInterface << "Pause" << playing << kept << QStringList{"pause"};
        QTest::newRow("Pause, reconnecting") << PlayerInterface << "Pause" << PlayerActivity::Reconnecting << nothingKept
                                             << QStringList{"stop"};
        // Nothing to pause when stopped, so no action is recorded.
        QTest::newRow("Pause, stopped") << PlayerInterface << "Pause" << stopped << nothingKept << QStringList{};
        QTest::newRow("Seek, nothing kept") << PlayerInterface << "Seek" << playing << nothingKept << QStringList{};
        // The call sends 5000000 µs, which the player gets as 5000 ms. Seek passes it on as a
        // relative move, and SetPosition as an absolute one.
        QTest::newRow("Seek, kept") << PlayerInterface << "Seek" << playing << kept << QStringList{"seek by 5000"};
        QTest::newRow("SetPosition, nothing kept") << PlayerInterface << "SetPosition" << playing << nothingKept << QStringList{};
        QTest::newRow("SetPosition, kept") << PlayerInterface << "SetPosition" << playing << kept << QStringList{"seek to 5000"};
        QTest::newRow("OpenUri") << PlayerInterface << "OpenUri" << playing << nothingKept
                                 << QStringList{"open http://127.0.0.1/a.mp3"};
        QTest::newRow("Raise") << RootInterface << "Raise" << stopped << nothingKept << QStringList{"bring up"};
        QTest::newRow("Quit") << RootInterface << "Quit" << playing << nothingKept << QStringList{"exit"};
    }

    void methodsDriveThePlayer()
    {
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(PlayerActivity, doing);
        QFETCH(MediaPosition, at);
        QFETCH(QStringList, actions);
        m_player.doing = doing;
        m_player.at = at;
        // A station makes Metadata carry a track id, which SetPosition must name.
        m_player.now = {"Radio Uno", {}, "uno"};
        QVariantList arguments;
        if (method == QLatin1String("Seek"))
            arguments = {qlonglong(5000000)};
        else if (method == QLatin1String("SetPosition"))
            arguments = {read(PlayerInterface, QStringLiteral("Metadata")).toMap().value("mpris:trackid"), qlonglong(5000000)};
        else if (method == QLatin1String("OpenUri"))
            arguments = {QStringLiteral("http://127.0.0.1/a.mp3")};
        const QDBusMessage reply = CallAndWait(m_client, MprisService::BusName, MprisService::ObjectPath, interface, method, arguments);
        // Every row must get a reply, even rows that record no action.
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // The action runs after the answer, at the next turn of the event loop.
        QCoreApplication::processEvents();
        QCOMPARE(m_player.actions, actions);
    }

    // A position for another track, or beyond what is kept, moves nothing.
    void setPositionOutsideTheTrackIsIgnored_data()
    {
        QTest::addColumn<QVariant>("track");
        QTest::addColumn<qlonglong>("position");
        // A track path that is not the current station's.
        QTest::newRow("another track") << QVariant::fromValue(QDBusObjectPath("/org/quillo_vela/station/other")) << qlonglong(5000000);
        // 91000000 µs is 91000 ms, past the 90000 ms kept.
        QTest::newRow("beyond live") << QVariant() << qlonglong(91000000);
        // One microsecond before the oldest position kept.
        QTest::newRow("before the oldest") << QVariant() << qlonglong(-1);
    }

    void setPositionOutsideTheTrackIsIgnored()
    {
        QFETCH(QVariant, track);
        QFETCH(qlonglong, position);
        m_player.doing = PlayerActivity::Playing;
        m_player.at = {.canPause = true, .canSeek = true, .positionMs = 60000, .lengthMs = 90000};
        m_player.now = {"Radio Uno", {}, "uno"};
        // The rows with an invalid variant mean that the current track's own id is used.
        if (!track.isValid())
            track = read(PlayerInterface, QStringLiteral("Metadata")).toMap().value("mpris:trackid");
        const QDBusMessage reply = CallAndWait(m_client, MprisService::BusName, MprisService::ObjectPath, PlayerInterface,
                                               QStringLiteral("SetPosition"), {track, position});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // Gives any queued action its turn before actions is checked.
        QCoreApplication::processEvents();
        QCOMPARE(m_player.actions, QStringList());
    }

    void pausedAndPositionAreTold()
    {
        m_player.doing = PlayerActivity::Playing;
        m_player.at = {.canPause = true, .canSeek = true, .paused = true, .positionMs = 60000, .lengthMs = 90000};
        // Playing with a paused position is reported as Paused.
        QCOMPARE(read(PlayerInterface, QStringLiteral("PlaybackStatus")), QVariant(QStringLiteral("Paused")));
        // 60000 ms is reported as 60000000 µs.
        QCOMPARE(read(PlayerInterface, QStringLiteral("Position")), QVariant(qlonglong(60000000)));
        QCOMPARE(read(PlayerInterface, QStringLiteral("CanSeek")), QVariant(true));
    }

    void metadataNamesTheStationAndWhatItPlays_data()
    {
        QTest::addColumn<NowPlaying>("now");
        QTest::addColumn<QVariantMap>("expected");

        // With no station, the only key is the track id, which is removed before the comparison.
        QTest::newRow("no station") << NowPlaying{} << QVariantMap{};
        QTest::newRow("a station") << NowPlaying{"Radio Uno", {}, "uno"}
                                   << QVariantMap{{"xesam:title", "Radio Uno"}, {"xesam:album", "Radio Uno"}};
        // With a song, the title is the song, and the station goes to album and artist.
        QTest::newRow("a station naming its song")
            << NowPlaying{"Radio Uno", "Blue Moon", "uno"}
            << QVariantMap{{"xesam:title", "Blue Moon"}, {"xesam:album", "Radio Uno"}, {"xesam:artist", QStringList{"Radio Uno"}}};
        // The logo path becomes a file URL, with the space written as %20.
        QTest::newRow("a station with its logo")
            << NowPlaying{"Radio Uno", {}, "uno", "/tmp/cache dir/quillo-vela/logos/ab12.png"}
            << QVariantMap{{"xesam:title", "Radio Uno"}, {"xesam:album", "Radio Uno"},
                           {"mpris:artUrl", "file:///tmp/cache%20dir/quillo-vela/logos/ab12.png"}};
    }

    void metadataNamesTheStationAndWhatItPlays()
    {
        QFETCH(NowPlaying, now);
        QFETCH(QVariantMap, expected);
        m_player.now = now;
        QVariantMap metadata = ToVariantMap(read(PlayerInterface, QStringLiteral("Metadata")));
        const QString trackId = trackIdOf(metadata);
        metadata.remove(QStringLiteral("mpris:trackid"));
        QCOMPARE(metadata, expected);
        // An empty station key gives the NoTrack path; any station gives a path under the player's
        // own prefix.
        if (now.stationKey.isEmpty())
            QCOMPARE(trackId, QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
        else
            QVERIFY2(trackId.startsWith(QLatin1String("/org/quillo_vela/station/")), qPrintable(trackId));
    }

    // The panel offers to stop whatever the player is at with the station chosen; only a
    // reconnect is told beside the station, as a comment that leaves the track as it is.
    void eachActivityShowsAsPlayingOrStopped_data()
    {
        QTest::addColumn<PlayerActivity>("doing");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QVariant>("comment");

        QTest::newRow("stopped") << PlayerActivity::Stopped << "Stopped" << QVariant();
        QTest::newRow("starting") << PlayerActivity::Starting << "Playing" << QVariant();
        QTest::newRow("playing") << PlayerActivity::Playing << "Playing" << QVariant();
        QTest::newRow("reconnecting") << PlayerActivity::Reconnecting << "Playing" << QVariant(QStringList{"Reconnecting"});
    }

    void eachActivityShowsAsPlayingOrStopped()
    {
        QFETCH(PlayerActivity, doing);
        QFETCH(QString, status);
        QFETCH(QVariant, comment);
        m_player.now = {QStringLiteral("Radio Uno"), QStringLiteral("Blue Moon"), "uno"};
        // Taken before the activity changes, so the check below shows that activity never changes
        // the track id.
        const QString steadyTrack = trackIdOf(ToVariantMap(read(PlayerInterface, QStringLiteral("Metadata"))));
        m_player.doing = doing;
        QCOMPARE(read(PlayerInterface, QStringLiteral("PlaybackStatus")), QVariant(status));
        const QVariantMap metadata = ToVariantMap(read(PlayerInterface, QStringLiteral("Metadata")));
        // Only Reconnecting adds a comment; the other rows must have no xesam:comment key.
        QCOMPARE(metadata.value(QStringLiteral("xesam:comment")), comment);
        QCOMPARE(metadata.value(QStringLiteral("xesam:title")), QVariant("Blue Moon"));
        QCOMPARE(trackIdOf(metadata), steadyTrack);
    }

    // Two stations with the same name but different URLs must get different track ids.
    void eachStationIsATrackOfItsOwn()
    {
        const auto trackIdFor = [this](const QByteArray &key) {
            m_player.now = {QStringLiteral("Same Name"), {}, key};
            return trackIdOf(ToVariantMap(read(PlayerInterface, QStringLiteral("Metadata"))));
        };
        const QString first = trackIdFor("Same Name\nhttp://127.0.0.1/one");
        // The same key asked for twice gives the same id, so the id depends only on the key.
        QCOMPARE(trackIdFor("Same Name\nhttp://127.0.0.1/one"), first);
        QVERIFY(trackIdFor("Same Name\nhttp://127.0.0.1/two") != first);
    }

    void changesAreAnnouncedOnceEach()
    {
        PropertiesChangedRecorder recorder(m_client, MprisService::BusName, MprisService::ObjectPath);
        read(PlayerInterface, QStringLiteral("PlaybackStatus"));

        m_player.doing = PlayerActivity::Playing;
        m_player.now = {QStringLiteral("Radio Uno"), {}, "uno"};
        // Three calls follow: the first has new status and metadata, and the second has nothing
        // changed, so it is not announced. The third carries only the volume.
        m_service->playerChanged();
        m_service->playerChanged();
        m_player.volume = 40;
        m_service->playerChanged();

        // Exactly two announcements are expected. The first names both keys in order, and the
        // second holds 40 percent as 0.4.
        QTRY_COMPARE(recorder.changes.size(), 2);
        QCOMPARE(recorder.changes.at(0).interface, PlayerInterface);
        QCOMPARE(recorder.changes.at(0).changed.keys(), (QStringList{"Metadata", "PlaybackStatus"}));
        QCOMPARE(recorder.changes.at(0).changed.value("PlaybackStatus"), QVariant(QStringLiteral("Playing")));
        QCOMPARE(recorder.changes.at(0).changed.value("Metadata").toMap().value("xesam:title"), QVariant("Radio Uno"));
        QCOMPARE(recorder.changes.at(1).changed, (QVariantMap{{"Volume", 0.4}}));
        // A short wait shows that no late third announcement follows.
        QTest::qWait(50);
        QCOMPARE(recorder.changes.size(), 2);
    }

    void volumeSetOverTheBusStaysInRange_data()
    {
        QTest::addColumn<double>("volume");
        QTest::addColumn<int>("percent");

        QTest::newRow("half") << 0.5 << 50;
        // 0.254 is 25.4 percent and is stored as 25. The rows below and above the range end at 0
        // and 100.
        QTest::newRow("rounded") << 0.254 << 25;
        QTest::newRow("silent") << 0.0 << 0;
        QTest::newRow("below silence") << -0.3 << 0;
        QTest::newRow("above full") << 1.7 << 100;
    }

    void volumeSetOverTheBusStaysInRange()
    {
        QFETCH(double, volume);
        QFETCH(int, percent);
        // Starts from 70, which no row expects, so an ignored write would show.
        m_player.volume = 70;
        const QDBusMessage reply = WriteProperty(m_client, MprisService::BusName, MprisService::ObjectPath, PlayerInterface,
                                                 QStringLiteral("Volume"), volume);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // Checked right after the reply, without processing events, so the write reaches the
        // player before the answer.
        QCOMPARE(m_player.volume, percent);
        // Read back as the stored percent over 100, so 25 reads as 0.25.
        QCOMPARE(read(PlayerInterface, QStringLiteral("Volume")), QVariant(percent / 100.0));
    }

    void aSecondPlayerTakesAnInstanceName()
    {
        RecordingPlayerControls secondPlayer;
        auto second = std::make_unique<MprisService>(secondPlayer, m_bus->connect(QStringLiteral("second player")));
        // The main name is taken by m_service, so the second service adds this process's id to an
        // instance name.
        const QString instance = QStringLiteral("org.mpris.MediaPlayer2.quillo_vela.instance%1").arg(QCoreApplication::applicationPid());
        QCOMPARE(second->busName(), instance);
        QVERIFY(IsNameOnBus(m_client, instance));

        second.reset();
        // Destroying a service gives its name back to the bus.
        QVERIFY(!IsNameOnBus(m_client, instance));
        m_service.reset();
        QVERIFY(!IsNameOnBus(m_client, MprisService::BusName));
    }

private:
    // Every read goes to the main bus name and object path, through the client connection.
    QVariant read(const QString &interface, const QString &property)
    {
        return ReadProperty(m_client, MprisService::BusName, MprisService::ObjectPath, interface, property);
    }

    std::unique_ptr<PrivateSessionBus> m_bus;
    QDBusConnection m_client{QString()};
    RecordingPlayerControls m_player;
    std::unique_ptr<MprisService> m_service;
};

QTEST_GUILESS_MAIN(TestMprisService)
#include "test_mpris_service.moc"
