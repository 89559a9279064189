#include "PlayerFixture.h"
#include "TfrmPlaylist.h"

#include <QSystemTrayIcon>
#include <QTest>

// Runs on a display of its own with a system tray (see the CMake file).
class TestTray : public QObject
{
    Q_OBJECT

private slots:
    void minimisingHidesBothWindowsToTheTray_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal window") << false;
        QTest::newRow("maximised window") << true;
    }

    // "Bring up Quillo" brings the windows back as they were before minimising.
    void minimisingHidesBothWindowsToTheTray()
    {
        QFETCH(bool, maximised);
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);

        PlayerFixture fixture;
        TForm1 &player = *fixture.open();
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        player.butPlaylistClick();
        QVERIFY(player.playlist().isVisible());
        if (maximised)
            player.showMaximized();

        player.showMinimized();
        QTRY_VERIFY(!player.isVisible());
        QVERIFY(!player.playlist().isVisible());
        QVERIFY(player.trayIcon().isVisible());

        player.c1Click();
        QTRY_VERIFY(player.isVisible());
        QVERIFY(!player.isMinimized());
        QCOMPARE(player.isMaximized(), maximised);
        QVERIFY(player.playlist().isVisible());
        QVERIFY(!player.trayIcon().isVisible());
    }
};

QTEST_MAIN(TestTray)
#include "test_tray.moc"
