#include "FakeNotificationServer.h"
#include "NowPlayingNotifier.h"
#include "PlayerExtras.h"
#include "PlayerTestSetup.h"
#include "PrivateSessionBus.h"
#include "ProfileFile.h"
#include "RecordingDialogs.h"
#include "SettingKeys.h"
#include "StationListView.h"
#include "TempDataDir.h"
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
        m_notifier = std::make_unique<NowPlayingNotifier>(m_bus->connect(QStringLiteral("player")));
        m_dir = std::make_unique<TempDataDir>();
        m_dir->writeRadioCatalogue({{"Radio Loopback", "http://127.0.0.1:9/live"}});
    }

    void cleanup()
    {
        m_player.reset();
        m_engines.reset();
        m_notifier.reset();
        m_server.reset();
        m_bus.reset();
        m_dir.reset();
    }

    void offByDefaultOnFromTheTray()
    {
        start();
        QAction *toggle = m_player->trayMenu().findChild<QAction *>(QStringLiteral("Notify1"));
        QVERIFY(toggle);
        QVERIFY(toggle->isCheckable());
        QVERIFY(!toggle->isChecked());
        m_engines->mediaPlayer().reportStreamTitle(QStringLiteral("Unheard - Title"));
        QTest::qWait(300);
        QCOMPARE(m_server->calls.size(), 0);

        toggle->trigger();
        QVERIFY(m_player->extras().notifies());
        QSignalSpy answered(m_notifier.get(), &NowPlayingNotifier::answered);
        m_engines->mediaPlayer().reportStreamTitle(QStringLiteral("Artist - One"));
        QTRY_COMPARE(answered.count(), 1);
        m_engines->mediaPlayer().reportStreamTitle(QStringLiteral("Artist - One"));
        m_engines->mediaPlayer().reportStreamTitle(QStringLiteral("Artist - Two"));
        QTRY_COMPARE(answered.count(), 2);

        QCOMPARE(m_server->calls.size(), 2);
        QCOMPARE(m_server->calls[0].summary, QStringLiteral("Artist - One"));
        QCOMPARE(m_server->calls[0].body, QStringLiteral("Radio Loopback"));
        QCOMPARE(m_server->calls[1].summary, QStringLiteral("Artist - Two"));
        QCOMPARE(m_server->calls[1].replacesId, m_server->calls[0].answeredId);

        // Kept in the settings file when the program closes.
        m_player->close();
        const ProfileFile settings(m_dir->filePath(settingsFileName()));
        QCOMPARE(settings.readInteger(SettingsSection, "Notify", -1), 1);
    }

    void theSettingTurnsThemOn()
    {
        m_dir->write(settingsFileName(), "[OPCJE]\r\nNotify=1\r\n");
        start();
        QVERIFY(m_player->trayMenu().findChild<QAction *>(QStringLiteral("Notify1"))->isChecked());
        QSignalSpy answered(m_notifier.get(), &NowPlayingNotifier::answered);
        m_engines->mediaPlayer().reportStreamTitle(QStringLiteral("Heard - At Once"));
        QTRY_COMPARE(answered.count(), 1);
        QCOMPARE(m_server->calls.size(), 1);
    }

private:
    void start()
    {
        m_engines = std::make_unique<PlayerTestSetup>();
        m_player.reset(startPlayer(*m_engines, m_dir->path(), m_dialogs));
        m_player->extras().setNotifier(m_notifier.get());
        m_player->playlist().setActivePage(RadioCategory);
        m_player->playlist().namesList(RadioCategory).setSelectedRow(0);
        m_player->playlist().SelectStation(RadioCategory);
        m_player->butPlayClick();
    }

    std::unique_ptr<PrivateSessionBus> m_bus;
    std::unique_ptr<FakeNotificationServer> m_server;
    std::unique_ptr<NowPlayingNotifier> m_notifier;
    std::unique_ptr<TempDataDir> m_dir;
    RecordingDialogs m_dialogs;
    std::unique_ptr<PlayerTestSetup> m_engines;
    std::unique_ptr<TForm1> m_player;
};

QTEST_MAIN(TestPlayerNotifications)
#include "test_player_notifications.moc"
