/*
 * Tests the player window's own menu: its items, order and shortcuts, its check items, the actions
 * it shares with the tray menu, the windows it opens, Shift+F10 and the tray icon's activation.
 * init() writes one station per category and starts the fixture, requiring the first activation to
 * be done, so every test begins with a shown and activated player. MenuItem finds an item by
 * object name and MenuCaptions lists a menu's captions, with "-" standing for a separator in the
 * expected lists.
 */
#include "CastPlayback.h"
#include "ContextMenuKey.h"
#include "FindStationsWindow.h"
#include "PlaybackSession.h"
#include "PlayerExtras.h"
#include "PlayerFixture.h"
#include "PlayerMenu.h"
#include "PreferencesWindow.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"
#include "TrayMenu.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTest>

class TestWindowMenu : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerFixture> fixture;

    TForm1 &player() { return *fixture->player(); }
    // The window menu, held by the player.
    PlayerMenu &menu() { return player().windowMenu(); }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        fixture->dir.writeCatalogue(
            [](Category category) {
                const QByteArray stem = TempDataDir::stemOf(category);
                // Rows such as "<stem> one", one per category.
                return StationRows{{stem + " one", "link-1"}};
            },
            TempDataDir::Links::Plain);
        QVERIFY(fixture->start()->isFirstActivationDone());
    }

    void cleanup() { fixture.reset(); }

    void holdsEveryItemInOrderWithItsKey()
    {
        // The menu is opened by the player's handler for customContextMenuRequested, not by Qt's
        // default.
        QCOMPARE(player().contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(MenuCaptions(menu()), (QStringList{"Find stations...", "TV guide...", "What played", "Record",
                                                "Pause and rewind", "Play on", "Sound output", "Sound and subtitles", "-",
                                                "Sleep timer", "Now playing notifications",
                                                "Play the last station at start", "Even out loudness",
                                                "Keep the next station ready", "-",
                                                "Preferences...", "About"}));
        QCOMPARE(MenuItem(menu(), "FindStations1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(MenuItem(menu(), "Guide1")->shortcut(), QKeySequence(Qt::Key_G));
        QCOMPARE(MenuItem(menu(), "WhatPlayed1")->shortcut(), QKeySequence(Qt::Key_H));
        QCOMPARE(MenuItem(menu(), "Record1")->shortcut(), QKeySequence(Qt::Key_R));
        QCOMPARE(MenuItem(menu(), "Preferences1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
        QVERIFY(MenuItem(menu(), "Record1")->isCheckable());
        QVERIFY(MenuItem(menu(), "Notify1")->isCheckable());
        QVERIFY(MenuItem(menu(), "ResumeLast1")->isCheckable());
        QVERIFY(MenuItem(menu(), "Levelling1")->isCheckable());
        QVERIFY(MenuItem(menu(), "Prefetch1")->isCheckable());
        QAction *sleep = MenuItem(menu(), "SleepTimer1");
        QVERIFY(sleep && sleep->menu());
        // The sleep timer is a submenu of fixed durations.
        QCOMPARE(MenuCaptions(*sleep->menu()), (QStringList{"Off", "15 minutes", "30 minutes", "60 minutes", "90 minutes"}));
        // Nothing is searched for before the menu opens: only this computer is there.
        QAction *playOn = MenuItem(menu(), "PlayOn1");
        QVERIFY(playOn && playOn->menu());
        QCOMPARE(MenuCaptions(*playOn->menu()), (QStringList{"This computer", "-", "Add a device by address..."}));
        // This computer is the checked target until a device is chosen.
        QVERIFY(MenuItem(*playOn->menu(), "ThisComputer1")->isChecked());
        QVERIFY(!player().session().cast().isSearching());
    }

    // One action each: a check mark set from one menu shows in the other.
    void sharesItsActionsWithTheTrayMenu_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"FindStations1", "WhatPlayed1", "Record1", "SleepTimer1", "Notify1", "ResumeLast1",
                                 "Levelling1", "Prefetch1", "PlayOn1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void sharesItsActionsWithTheTrayMenu()
    {
        QFETCH(QString, name);
        QVERIFY(MenuItem(menu(), name));
        // The same QAction object in both menus, so one check mark serves both.
        QCOMPARE(MenuItem(menu(), name), MenuItem(player().trayMenu(), name));
    }

    void checkItemsToggleThePlayersState()
    {
        QVERIFY(!player().application().extras().notifies());
        MenuItem(menu(), "Notify1")->trigger();
        QVERIFY(player().application().extras().notifies());
        MenuItem(menu(), "Notify1")->trigger();
        QVERIFY(!player().application().extras().notifies());

        QVERIFY(!player().session().resumesLast());
        MenuItem(menu(), "ResumeLast1")->trigger();
        QVERIFY(player().session().resumesLast());
        // Changed elsewhere, the mark follows as the menu opens.
        player().session().setResumeLast(false);
        // Emitted by hand so the check marks are refreshed without showing the menu.
        emit menu().aboutToShow();
        QVERIFY(!MenuItem(menu(), "ResumeLast1")->isChecked());

        // Levelling is on unless the settings say otherwise.
        QVERIFY(player().session().levels());
        // Triggering toggles levelling off.
        MenuItem(menu(), "Levelling1")->trigger();
        QVERIFY(!player().session().levels());
        player().session().setLevelling(true);
        emit menu().aboutToShow();
        QVERIFY(MenuItem(menu(), "Levelling1")->isChecked());
        QVERIFY(!player().session().keepsNextReady());
        MenuItem(menu(), "Prefetch1")->trigger();
        QVERIFY(player().session().keepsNextReady());
        player().session().setKeepNextReady(false);
        emit menu().aboutToShow();
        QVERIFY(!MenuItem(menu(), "Prefetch1")->isChecked());
    }

    void windowItemsOpenTheirWindows()
    {
        MenuItem(menu(), "WhatPlayed1")->trigger();
        QVERIFY(player().application().extras().whatPlayedWindow() && player().application().extras().whatPlayedWindow()->isVisible());

        MenuItem(menu(), "Preferences1")->trigger();
        QVERIFY(menu().preferencesWindow() && menu().preferencesWindow()->isVisible());
        // The preferences window is not modal, so the player stays usable behind it.
        QVERIFY(!menu().preferencesWindow()->isModal());
        QTest::keyClick(menu().preferencesWindow(), Qt::Key_Escape);
        QVERIFY(!menu().preferencesWindow()->isVisible());

        MenuItem(menu(), "About1")->trigger();
        QMessageBox *about = menu().aboutBox();
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowModality(), Qt::NonModal);
        const QString text = about->text() + about->informativeText();
        // The About text must name the version, the licence and each library and station source
        // listed.
        for (const QString &part : {QStringLiteral(QUILLO_VERSION), QStringLiteral("GPL-3.0-or-later"),
                                    QStringLiteral("libmpv"), QStringLiteral("libcurl"), QStringLiteral("OpenSSL"),
                                    QStringLiteral("radio-browser"), QStringLiteral("iptv-org")})
            QVERIFY2(text.contains(part), qPrintable(part));
    }

    void findStationsItemOpensTheFinder()
    {
        // Directories off: the window asks no server.
        fixture->writeSettings("RadioDirectory=off\r\nTvDirectory=off\r\n");
        MenuItem(menu(), "FindStations1")->trigger();
        QVERIFY(player().application().findStationsWindow() && player().application().findStationsWindow()->isVisible());
    }

    void preferencesKeyOpensPreferences()
    {
        // The Ctrl+Comma shortcut only reaches an active window.
        player().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&player()));
        QTest::keyClick(&player(), Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(menu().preferencesWindow() && menu().preferencesWindow()->isVisible());
    }

    // Shift+F10 opens the menu of what has the focus, as the Menu key does: the player's
    // menu, or a list's menu at its current row.
    void shiftF10OpensTheMenuOfTheFocus()
    {
        // As the program installs it, for the whole application.
        ContextMenuKey contextMenuKey;
        // The filter object lives on the stack, so it is removed when the test ends.
        qApp->installEventFilter(&contextMenuKey);
        player().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&player()));
        // The player stands in when nothing has the focus.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &player();
        QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(menu().isVisible());
        // The menu opens at a point inside the player's frame.
        QVERIFY(player().frameGeometry().contains(menu().geometry().topLeft()));
        menu().close();

        TfrmPlaylist &playlist = player().playlist();
        // The favourites page is made current before the playlist window opens.
        playlist.setActivePage(FavouritesCategory);
        player().butPlaylistClick();
        QVERIFY(QTest::qWaitForWindowActive(&playlist));
        StationListView &favourites = playlist.namesList(FavouritesCategory);
        favourites.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &favourites);
        QTest::keyClick(&favourites, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(playlist.favouritesMenu().isVisible());
        playlist.favouritesMenu().close();
        QTest::keyClick(&favourites, Qt::Key_F10);
        // Plain F10 opens no menu.
        QVERIFY(!playlist.favouritesMenu().isVisible());
    }

    // A left click brings the hidden windows up; the other ways of activating the icon do not.
    void trayIconClickBringsTheWindowsUp_data()
    {
        QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
        QTest::addColumn<bool>("bringsUp");
        QTest::newRow("left click") << QSystemTrayIcon::Trigger << true;
        QTest::newRow("context menu") << QSystemTrayIcon::Context << false;
        QTest::newRow("middle click") << QSystemTrayIcon::MiddleClick << false;
    }

    void trayIconClickBringsTheWindowsUp()
    {
        QFETCH(QSystemTrayIcon::ActivationReason, reason);
        QFETCH(bool, bringsUp);
        // Both windows are hidden first, so each row shows whether its reason alone brings them
        // back.
        player().hide();
        player().playlist().hide();
        emit player().trayIcon().activated(reason);
        QCOMPARE(player().isVisible(), bringsUp);
        QCOMPARE(player().playlist().isVisible(), bringsUp);
    }
};

QTEST_MAIN(TestWindowMenu)
#include "test_window_menu.moc"
