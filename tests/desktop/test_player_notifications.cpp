/*
 * Checks that the player sends now-playing notifications through NowPlayingNotifier only once they
 * are switched on. init() builds the bus, starts a FakeNotificationServer and creates the
 * notifier. start() then opens the player, hands it the notifier, selects the only station and
 * presses play, so stream titles reported through the fixture's media player become notifications
 * with the station name as body. Tests switch notifications on from the tray action or from
 * Notify=1 in the settings. They check that repeated titles are skipped and that the choice is
 * saved.
 */
#include "FakeNotificationServer.h"
#include "NowPlayingNotifier.h"
#include "PlayerExtras.h"
#include "PlayerFixture.h"
#include "PrivateSessionBus.h"
#include "ProfileFile.h"
#include "SettingKeys.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

// The player's now-playing notifications: off until the tray item or the setting turns them
// on, then one for each title heard, to a stand-in notification server on a bus of the
// test's own.
class TestPlayerNotifications : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_bus = std::make_unique<PrivateSessionBus>();
        QVERIFY(!m_bus->address().isEmpty());
        m_server = std::make_unique<FakeNotificationServer>();
        QVERIFY(m_server->start(m_bus->connect(QStringLiteral("server"))));
        // The notifier belongs to the test, and the player only receives its raw pointer in
        // start().
        m_notifier = std::make_unique<NowPlayingNotifier>(m_bus->connect(QStringLiteral("player")));
        m_fixture = std::make_unique<PlayerFixture>();
        m_fixture->dir.writeRadioCatalogue({{"Radio Loopback", "http://127.0.0.1:9/live"}});
    }

    void cleanup()
    {
        // The fixture goes first so the player is gone before the notifier it points to.
        m_fixture.reset();
        m_notifier.reset();
        m_server.reset();
        m_bus.reset();
    }

    void offByDefaultOnFromTheTray()
    {
        start();
        QAction *toggle = m_fixture->player()->trayMenu().findChild<QAction *>(QStringLiteral("Notify1"));
        QVERIFY(toggle);
        QVERIFY(toggle->isCheckable());
        QVERIFY(!toggle->isChecked());
        m_fixture->mediaPlayer().reportStreamTitle(QStringLiteral("Unheard - Title"));
        // Waits long enough for a call to arrive, to show that none is sent while notifications
        // are off.
        QTest::qWait(300);
        QCOMPARE(m_server->calls.size(), 0);

        // Triggering the checkable action turns notifications on.
        toggle->trigger();
        QVERIFY(m_fixture->player()->application().extras().notifies());
        QSignalSpy answered(m_notifier.get(), &NowPlayingNotifier::answered);
        m_fixture->mediaPlayer().reportStreamTitle(QStringLiteral("Artist - One"));
        QTRY_COMPARE(answered.count(), 1);
        // Repeating the same title sends nothing, so the count reaches 2 only through "Artist -
        // Two".
        m_fixture->mediaPlayer().reportStreamTitle(QStringLiteral("Artist - One"));
        m_fixture->mediaPlayer().reportStreamTitle(QStringLiteral("Artist - Two"));
        QTRY_COMPARE(answered.count(), 2);

        QCOMPARE(m_server->calls.size(), 2);
        QCOMPARE(m_server->calls[0].summary, QStringLiteral("Artist - One"));
        QCOMPARE(m_server->calls[0].body, QStringLiteral("Radio Loopback"));
        QCOMPARE(m_server->calls[1].summary, QStringLiteral("Artist - Two"));
        QCOMPARE(m_server->calls[1].replacesId, m_server->calls[0].answeredId);

        // Kept in the settings file when the program closes.
        m_fixture->player()->close();
        const ProfileFile settings(m_fixture->dir.filePath(settingsFileName()));
        // The default of -1 would show the key is missing; 1 means the setting was saved as on.
        QCOMPARE(settings.readInteger(SettingsSection, "Notify", -1), 1);
    }

    void theSettingTurnsThemOn()
    {
        // The setting is written before start so the player reads it at startup.
        m_fixture->writeSettings("Notify=1\r\n");
        start();
        QVERIFY(m_fixture->player()->trayMenu().findChild<QAction *>(QStringLiteral("Notify1"))->isChecked());
        QSignalSpy answered(m_notifier.get(), &NowPlayingNotifier::answered);
        m_fixture->mediaPlayer().reportStreamTitle(QStringLiteral("Heard - At Once"));
        QTRY_COMPARE(answered.count(), 1);
        QCOMPARE(m_server->calls.size(), 1);
    }

private:
    void start()
    {
        m_fixture->start();
        // This has to come after start(), when the player exists, and before play, so the first
        // title already has a notifier.
        m_fixture->player()->application().extras().setNotifier(m_notifier.get());
        m_fixture->player()->playlist().setActivePage(RadioCategory);
        m_fixture->player()->playlist().namesList(RadioCategory).setSelectedRow(0);
        m_fixture->player()->playlist().SelectStation(RadioCategory);
        m_fixture->player()->butPlayClick();
    }

    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<FakeNotificationServer> m_server;
    std::unique_ptr<NowPlayingNotifier> m_notifier;
    std::unique_ptr<PlayerFixture> m_fixture;
};

QTEST_MAIN(TestPlayerNotifications)
#include "test_player_notifications.moc"
