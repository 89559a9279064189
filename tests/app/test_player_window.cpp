/*
 * Qt Test cases drive the player window (TForm1) through a PlayerFixture whose data folder gets a
 * catalogue in init, before any case starts the window. Most cases call start(), which fails
 * unless the first activation ran. They then call the window's handlers directly: click slots, the
 * title-bar button that hides to the tray, the tray's restore and Exit. After that they check the
 * status text, the playlist's station lists, visibility, widget sizes against the style's font
 * metrics, the tray menu's captions and the files written back. cleanup drops the fixture, so each
 * case starts from a fixture of its own.
 */
#include "CatalogueFiles.h"
#include "PlayerFixture.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QSystemTrayIcon>
#include <QTest>

// Each private slot is a test case run by QTEST_MAIN, with init before and cleanup after every
// one; the _data slots feed rows to the case of the same name.
class TestPlayerWindow : public QObject
{
    Q_OBJECT

private:
    // Built in init and reset in cleanup, so no window or station list outlives the case that made
    // it.
    std::unique_ptr<PlayerFixture> fixture;

    // Starting and checking the first activation in one step lets later checks rely on the
    // catalogue being loaded.
    void start() { QVERIFY(fixture->start()->isFirstActivationDone()); }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        // Every category gets two rows named from its stem with links link-1 and link-2. For
        // example, the radio list holds "radio one" and "radio two", and the favourites file
        // starts as "fav one", "fav two". Later checks rely on these names and on the count of
        // two.
        fixture->dir.writeCatalogue(
            [](Category category) {
                const QByteArray stem = TempDataDir::stemOf(category);
                return StationRows{{stem + " one", "link-1"}, {stem + " two", "link-2"}};
            },
            TempDataDir::Links::Plain);
    }

    void cleanup() { fixture.reset(); }

    void firstActivationLoadsTheCatalogue()
    {
        start();
        // The status text is compared whole, including its two leading spaces.
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Database loaded."));
        QCOMPARE(fixture->player()->playlist().stations(RadioCategory).name(1), QByteArray("radio two"));
        QCOMPARE(fixture->player()->windowTitle(), QStringLiteral("Quillo Vela (tv :: radio :: cams)"));
        QVERIFY(!fixture->player()->playlist().isVisible());
        // Whatever the saved geometry, the first show gives a window at least 480 by 480.
        QVERIFY(fixture->player()->width() >= 480 && fixture->player()->height() >= 480);
    }

    // A second activation must not reload the files, reset the list selection or touch the status
    // line.
    void laterActivationsReloadNothing()
    {
        start();
        StationListView &tv = fixture->player()->playlist().namesList(TvCategory);
        tv.setSelectedRow(1);
        // The tv file is overwritten after loading. Had FormActivate read it again, name(0) would
        // be "changed" instead of "tv one".
        fixture->dir.write("tv.dat", "changed\r\n");
        fixture->player()->setStatusText(QStringLiteral("unchanged"));
        fixture->player()->FormActivate();
        QCOMPARE(fixture->player()->playlist().stations(TvCategory).name(0), QByteArray("tv one"));
        QCOMPARE(tv.selectedRow(), 1);
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("unchanged"));
    }

    void missingFileIsReported()
    {
        // cams.dat is removed before the first activation, so loading meets the missing file.
        QVERIFY(QFile::remove(fixture->dir.filePath("cams.dat")));
        start();
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Files are missing! Please reinstall!"));
        QCOMPARE(fixture->player()->playlist().stations(TvCategory).count(), 2);
        // No cams names are loaded, yet the next check finds two cams links: names and links are
        // checked separately.
        QCOMPARE(fixture->player()->playlist().stations(CamsCategory).count(), 0);
        QVERIFY(fixture->player()->playlist().stations(CamsCategory).links().size() == 2);
        // Loading stopped before the favourites; the settings step reads them afterwards.
        QCOMPARE(fixture->player()->playlist().stations(FavouritesCategory).count(), 2);
    }

    void playlistButtonShowsAndHides()
    {
        start();
        fixture->player()->butPlaylistClick();
        QVERIFY(fixture->player()->playlist().isVisible());
        fixture->player()->butPlaylistClick();
        QVERIFY(!fixture->player()->playlist().isVisible());
    }

    // One row per control, named after its object name, which the case uses to find it.
    void panelCaptionsFitTheirControls_data()
    {
        QTest::addColumn<QString>("control");
        for (const char *control : {"butAddtoFav", "butPlaylist", "chkStretch"})
            QTest::newRow(control) << QString::fromLatin1(control);
    }

    // The panel's places and sizes are fixed pixels: its captions must fit in them with the
    // desktop's own font, none cut off at its ends.
    void panelCaptionsFitTheirControls()
    {
        QFETCH(QString, control);
        start();
        auto *button = fixture->player()->findChild<QAbstractButton *>(control);
        QVERIFY(button);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // Check boxes and push buttons lay out their captions differently, so the room is taken
        // from the style's contents rectangle for the kind of control found.
        const QStyle::SubElement contents =
            qobject_cast<QCheckBox *>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents;
        // The room is the width the style leaves for text. The caption's width is measured with
        // the control's own font, so a larger desktop font can make it fail.
        const int room = button->style()->subElementRect(contents, &option, button).width();
        const int caption = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(caption <= room, qPrintable(QStringLiteral("\"%1\" is %2 pixels wide in a room of %3")
                                                 .arg(button->text()).arg(caption).arg(room)));
        // The font's line height must also fit the control's fixed height.
        QVERIFY(button->fontMetrics().height() <= button->height());
    }

    // PLAY and STOP reach down to the status line: its top edge and the row below stay as
    // they are along the rest of the line.
    // A name too long for the "playing" panel is cut at its end to the panel's width, and
    // shows whole once the window is wide enough; its tooltip always holds the whole name.
    void playingPanelCutsLongNamesAtTheEnd_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << QByteArray("Loopback FM") << false;
        QTest::newRow("longer than the panel")
            << QByteArray("Loopback FM, the station that plays all day; ").repeated(3) + "and all night" << true;
    }

    // For both rows the tooltip carries the whole name. The label shows the whole text only when
    // it fits; otherwise it shows a version cut at the end.
    void playingPanelCutsLongNamesAtTheEnd()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, cut);
        start();
        // The station is opened from outside with only a link and a name.
        fixture->player()->application().openFromOutside("http://127.0.0.1:9/live", name);
        const QString whole = QStringLiteral("Actual Playing: ") + QString::fromUtf8(name);
        // QTRY_ waits for the playing text, which is set after the station opens. playingText()
        // gives the whole text even when the label shows less.
        QTRY_COMPARE(fixture->player()->playingText(), whole);
        auto *playing = fixture->player()->findChild<QLabel *>(QStringLiteral("Playing"));
        QVERIFY(playing);
        QCOMPARE(playing->toolTip(), QString::fromUtf8(name));
        // A label differing from the whole text is taken as proof of cutting, which must match the
        // row's expectation.
        QCOMPARE(playing->text() != whole, cut);
        const int room = playing->contentsRect().width();
        QVERIFY(playing->fontMetrics().horizontalAdvance(playing->text()) <= room);
        if (!cut)
            return;
        QVERIFY(playing->text().startsWith(QStringLiteral("Actual Playing: Loopback FM")));
        // A cut label ends in U+2026, the horizontal ellipsis.
        QVERIFY(playing->text().endsWith(QChar(0x2026)));
        // The window widens by the missing width plus 8 pixels. For example, a width of 600, a
        // whole text 900 pixels wide and a room of 300 give 600 + 900 - 300 + 8 = 1208.
        const int wider = fixture->player()->width() + playing->fontMetrics().horizontalAdvance(whole) - room + 8;
        fixture->player()->resize(wider, fixture->player()->height());
        QTRY_COMPARE(playing->text(), whole);
    }

    // The status line is narrow: a message it cuts off is whole in its tooltip.
    void longStatusIsWholeInTheTooltip()
    {
        start();
        const QString message = QStringLiteral("  Status: The station cannot be played: the server's name is unknown "
                                               "(no network, or a mistyped link)");
        fixture->player()->setStatusText(message);
        auto *status = fixture->player()->findChild<QLabel *>(QStringLiteral("Status"));
        // The message must be wider than the label, or the tooltip check below would prove nothing
        // about cutting.
        QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) > status->width());
        // The tooltip holds the message without the leading spaces the status line adds.
        QCOMPARE(status->toolTip(), message.trimmed());
    }

    void statusLineTopEdgeIsWhole()
    {
        start();
        auto *panel = fixture->player()->findChild<QWidget *>(QStringLiteral("Panel1"));
        auto *status = fixture->player()->findChild<QLabel *>(QStringLiteral("Status"));
        QVERIFY(panel && status);
        // The panel is grabbed as an image so pixels under the status line can be compared.
        const QImage image = panel->grab().toImage();
        const int clear = 300;  // right of every picture and of the status text
        // Only two rows are checked: the status label's top row and the one below it.
        for (int y = status->y(); y <= status->y() + 1; ++y) {
            // Each pixel from column 8 up to 261 must equal the one at column 300 on the same row.
            // The first difference fails with its coordinates.
            for (int x = 8; x < 262; ++x) {
                if (image.pixel(x, y) != image.pixel(clear, y))
                    QFAIL(qPrintable(QStringLiteral("the status line differs at %1,%2").arg(x).arg(y)));
            }
        }
    }

    void trayCycleBringsBothWindowsBack()
    {
        start();
        // Title button 0 hides both windows and shows the tray icon.
        fixture->player()->sSkinProvider1TitleButtons0MouseUp();
        QVERIFY(!fixture->player()->isVisible());
        QVERIFY(!fixture->player()->playlist().isVisible());
        QVERIFY(fixture->player()->trayIcon().isVisible());

        // c1Click brings both windows back and hides the tray icon. The playlist returns even
        // though it was hidden before the cycle.
        fixture->player()->c1Click();
        QVERIFY(fixture->player()->isVisible());
        QVERIFY2(fixture->player()->playlist().isVisible(), "the playlist comes back even when it was hidden before");
        QVERIFY(!fixture->player()->trayIcon().isVisible());
    }

    void minimisingWithoutATrayKeepsTheWindows()
    {
        // Skipped where a tray exists, since there minimising could hide the window into it.
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("this display has a system tray");
        start();
        fixture->player()->showMinimized();
        // Waiting 50 ms lets any deferred hiding run before visibility is checked.
        QTest::qWait(50);
        QVERIFY(fixture->player()->isVisible());
        QVERIFY(!fixture->player()->trayIcon().isVisible());
    }

    void trayMenuHasEveryItemAndShowsTheStation()
    {
        start();
        QMenu &menu = fixture->player()->trayMenu();
        // The captions in order. The second item is empty until a station is current, and its text
        // is refreshed when the menu is about to show (see below).
        QCOMPARE(MenuCaptions(menu), (QStringList{"Actual Playing", "", "-", "Favorites", "Radio", "Play on", "randomize", "Record", "Pause and rewind",
                                             "What played", "Now playing notifications", "Sleep timer",
                                             "Play the last station at start", "Even out loudness",
                                             "Keep the next station ready", "-", "Find stations...", "TV guide...",
                                             "Bring up Quillo", "Exit"}));
        QAction *sleep = menu.findChild<QAction *>(QStringLiteral("SleepTimer1"));
        QVERIFY(sleep && sleep->menu());
        QCOMPARE(MenuCaptions(*sleep->menu()),
                 (QStringList{"Off", "15 minutes", "30 minutes", "60 minutes", "90 minutes"}));
        QAction *favourites = menu.findChild<QAction *>(QStringLiteral("Favorites1"));
        QVERIFY(favourites && favourites->menu());
        // The favourites submenu has a fifth, empty item; lastFavouritesItemDoesNothing triggers
        // it.
        QCOMPARE(MenuCaptions(*favourites->menu()), (QStringList{"NEXT", "PLAY", "STOP", "PREV", ""}));
        QAction *radio = menu.findChild<QAction *>(QStringLiteral("Radio1"));
        QVERIFY(radio && radio->menu());
        QCOMPARE(MenuCaptions(*radio->menu()), (QStringList{"NEXT", "PLAY", "STOP", "PREV"}));

        // A current station and the playlist's random box are set first. Emitting aboutToShow then
        // refreshes the menu the same way opening it would.
        fixture->player()->application().setCurrentStation({"Caf\xe9 Radio", "http://127.0.0.1/"});
        fixture->player()->playlist().setRandomChecked(true);
        emit menu.aboutToShow();
        // The station's name appears as the second item, and that item is disabled so it cannot be
        // chosen.
        QCOMPARE(menu.actions().at(1)->text(), QStringLiteral("Caf\u00e9 Radio"));
        QVERIFY(!menu.actions().at(1)->isEnabled());
        QVERIFY(menu.findChild<QAction *>(QStringLiteral("randomize1"))->isChecked());
    }

    void lastFavouritesItemDoesNothing()
    {
        start();
        fixture->player()->setStatusText(QStringLiteral("unchanged"));
        // The engine log is cleared after starting, so only calls caused by the trigger would show
        // up.
        fixture->engines.engineLog.clear();
        QAction *favourites = fixture->player()->trayMenu().findChild<QAction *>(QStringLiteral("Favorites1"));
        // Triggering the empty last item must leave the status, every list's selection (-1) and
        // the engines untouched.
        favourites->menu()->actions().last()->trigger();
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("unchanged"));
        for (int category = 0; category < CategoryCount; ++category)
            QCOMPARE(fixture->player()->playlist().namesList(Category(category)).selectedRow(), -1);
        QVERIFY(fixture->engines.engineLog.isEmpty());
    }

    // Drawn as a radio item, and still switched off by choosing it again.
    void randomizeIsARadioStyleToggle()
    {
        start();
        QAction *randomize = fixture->player()->trayMenu().findChild<QAction *>(QStringLiteral("randomize1"));
        // The action belongs to an exclusive group, which draws it as a radio item. Triggering it
        // a second time must still uncheck it and the playlist's random box.
        QVERIFY(randomize->actionGroup() && randomize->actionGroup()->isExclusive());
        randomize->trigger();
        QVERIFY(fixture->player()->playlist().isRandomChecked());
        randomize->trigger();
        QVERIFY(!randomize->isChecked());
        QVERIFY(!fixture->player()->playlist().isRandomChecked());
    }

    void bringingUpKeepsAMaximisedWindowMaximised()
    {
        start();
        // A maximised window goes through the tray cycle and must come back maximised, not at its
        // normal size.
        fixture->player()->showMaximized();
        fixture->player()->sSkinProvider1TitleButtons0MouseUp();
        fixture->player()->c1Click();
        QVERIFY(fixture->player()->isVisible());
        QVERIFY(fixture->player()->isMaximized());
    }

    void closingBeforeTheFirstActivationKeepsTheSavedFiles()
    {
        fixture->dir.write("test_player_window.ini", "[OPCJE]\r\nMainTop=300\r\n");
        // open() creates the window without the first activation. close() and drop() then end it
        // before anything was loaded.
        fixture->open()->close();
        fixture->drop();
        // Both files keep the exact bytes written before: closing before loading writes neither
        // the favourites nor the settings.
        QCOMPARE(fixture->dir.read("fav.dat"), QByteArray("fav one\r\nfav two\r\n"));
        QCOMPARE(fixture->dir.read("test_player_window.ini"), QByteArray("[OPCJE]\r\nMainTop=300\r\n"));
    }

    void exitWritesTheFavourites()
    {
        start();
        StationList &favourites = fixture->player()->playlist().stations(FavouritesCategory);
        // Appended after loading, so only a write on exit can put it in the file.
        favourites.append("Z\xc3\xbcrich", "link-3");
        QSignalSpy closed(fixture->player(), &TForm1::closed);
        // Hiding to the tray first means Exit1Click is tested from the tray state. The spy must
        // count exactly one closed signal.
        fixture->player()->sSkinProvider1TitleButtons0MouseUp();
        fixture->player()->Exit1Click();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(fixture->dir.read("fav.dat"), QByteArray("fav one\r\nfav two\r\nZ\xc3\xbcrich\r\n"));
        // The links go to sys4.dat in favourites order, one per line ending in CR LF, with link-3
        // last. The names go to fav.dat the same way.
        QCOMPARE(fixture->dir.read("sys4.dat"), QByteArray("link-1\r\nlink-2\r\nlink-3\r\n"));
    }
};

QTEST_MAIN(TestPlayerWindow)
#include "test_player_window.moc"
