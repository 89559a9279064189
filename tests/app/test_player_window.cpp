#include "CatalogueFiles.h"
#include "PlayerTestSetup.h"
#include "RecordingDialogs.h"
#include "StationListView.h"
#include "TForm1.h"
#include "TempDataDir.h"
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

namespace {

void writeCatalogue(const TempDataDir &dir)
{
    for (const CategoryFiles &files : CatalogueFileNames) {
        const QByteArray stem = QByteArray(files.names).chopped(4);
        dir.write(files.names, stem + " one\r\n" + stem + " two\r\n");
        dir.write(files.links, "link-1\r\nlink-2\r\n");
    }
}

QStringList captions(const QMenu &menu)
{
    QStringList result;
    for (const QAction *action : menu.actions())
        result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

} // namespace

class TestPlayerWindow : public QObject
{
    Q_OBJECT

private:
    TempDataDir *dir = nullptr;
    RecordingDialogs dialogs;
    PlayerTestSetup engines;
    TForm1 *player = nullptr;

    void start()
    {
        player = startPlayer(engines, dir->path(), dialogs);
        QVERIFY(player->isFirstActivationDone());
    }

private slots:
    void init()
    {
        dir = new TempDataDir;
        writeCatalogue(*dir);
    }

    void cleanup()
    {
        delete player;
        player = nullptr;
        delete dir;
    }

    void firstActivationLoadsTheCatalogue()
    {
        start();
        QCOMPARE(player->statusText(), QStringLiteral("  Status: Database loaded."));
        QCOMPARE(player->playlist().stations(RadioCategory).name(1), QByteArray("radio two"));
        QCOMPARE(player->windowTitle(), QStringLiteral("Quillo Vela (tv :: radio :: cams)"));
        QVERIFY(!player->playlist().isVisible());
        QVERIFY(player->width() >= 480 && player->height() >= 480);
    }

    void laterActivationsReloadNothing()
    {
        start();
        StationListView &tv = player->playlist().namesList(TvCategory);
        tv.setSelectedRow(1);
        dir->write("tv.dat", "changed\r\n");
        player->setStatusText(QStringLiteral("unchanged"));
        player->FormActivate();
        QCOMPARE(player->playlist().stations(TvCategory).name(0), QByteArray("tv one"));
        QCOMPARE(tv.selectedRow(), 1);
        QCOMPARE(player->statusText(), QStringLiteral("unchanged"));
    }

    void missingFileIsReported()
    {
        QVERIFY(QFile::remove(dir->filePath("cams.dat")));
        start();
        QCOMPARE(player->statusText(), QStringLiteral("  Status: Files are missing! Please reinstall!"));
        QCOMPARE(player->playlist().stations(TvCategory).count(), 2);
        QCOMPARE(player->playlist().stations(CamsCategory).count(), 0);
        QVERIFY(player->playlist().stations(CamsCategory).links().size() == 2);
        // Loading stopped before the favourites; the settings step reads them afterwards.
        QCOMPARE(player->playlist().stations(FavouritesCategory).count(), 2);
    }

    void playlistButtonShowsAndHides()
    {
        start();
        player->butPlaylistClick();
        QVERIFY(player->playlist().isVisible());
        player->butPlaylistClick();
        QVERIFY(!player->playlist().isVisible());
    }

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
        auto *button = player->findChild<QAbstractButton *>(control);
        QVERIFY(button);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QStyle::SubElement contents =
            qobject_cast<QCheckBox *>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents;
        const int room = button->style()->subElementRect(contents, &option, button).width();
        const int caption = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(caption <= room, qPrintable(QStringLiteral("\"%1\" is %2 pixels wide in a room of %3")
                                                 .arg(button->text()).arg(caption).arg(room)));
        QVERIFY(button->fontMetrics().height() <= button->height());
    }

    // PLAY and STOP reach down to the status line: its top edge and the row below stay as
    // they are along the rest of the line.
    void statusLineTopEdgeIsWhole()
    {
        start();
        auto *panel = player->findChild<QWidget *>(QStringLiteral("Panel1"));
        auto *status = player->findChild<QLabel *>(QStringLiteral("Status"));
        QVERIFY(panel && status);
        const QImage image = panel->grab().toImage();
        const int clear = 300;  // right of every picture and of the status text
        for (int y = status->y(); y <= status->y() + 1; ++y) {
            for (int x = 8; x < 262; ++x) {
                if (image.pixel(x, y) != image.pixel(clear, y))
                    QFAIL(qPrintable(QStringLiteral("the status line differs at %1,%2").arg(x).arg(y)));
            }
        }
    }

    void trayCycleBringsBothWindowsBack()
    {
        start();
        player->sSkinProvider1TitleButtons0MouseUp();
        QVERIFY(!player->isVisible());
        QVERIFY(!player->playlist().isVisible());
        QVERIFY(player->trayIcon().isVisible());

        player->c1Click();
        QVERIFY(player->isVisible());
        QVERIFY2(player->playlist().isVisible(), "the playlist comes back even when it was hidden before");
        QVERIFY(!player->trayIcon().isVisible());
    }

    void minimisingWithoutATrayKeepsTheWindows()
    {
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("this display has a system tray");
        start();
        player->showMinimized();
        QTest::qWait(50);
        QVERIFY(player->isVisible());
        QVERIFY(!player->trayIcon().isVisible());
    }

    void trayMenuHasEveryItemAndShowsTheStation()
    {
        start();
        QMenu &menu = player->trayMenu();
        QCOMPARE(captions(menu), (QStringList{"Actual Playing", "", "-", "Favorites", "Radio", "randomize", "Record",
                                             "What played", "Now playing notifications", "Sleep timer",
                                             "Play the last station at start", "-", "Find stations...",
                                             "Bring up Quillo", "Exit"}));
        QAction *sleep = menu.findChild<QAction *>(QStringLiteral("SleepTimer1"));
        QVERIFY(sleep && sleep->menu());
        QCOMPARE(captions(*sleep->menu()),
                 (QStringList{"Off", "15 minutes", "30 minutes", "60 minutes", "90 minutes"}));
        QAction *favourites = menu.findChild<QAction *>(QStringLiteral("Favorites1"));
        QVERIFY(favourites && favourites->menu());
        QCOMPARE(captions(*favourites->menu()), (QStringList{"NEXT", "PLAY", "STOP", "PREV", ""}));
        QAction *radio = menu.findChild<QAction *>(QStringLiteral("Radio1"));
        QVERIFY(radio && radio->menu());
        QCOMPARE(captions(*radio->menu()), (QStringList{"NEXT", "PLAY", "STOP", "PREV"}));

        player->setCurrentStation("Caf\xe9 Radio", "http://127.0.0.1/");
        player->playlist().setRandomChecked(true);
        emit menu.aboutToShow();
        QCOMPARE(menu.actions().at(1)->text(), QStringLiteral("Caf\u00e9 Radio"));
        QVERIFY(!menu.actions().at(1)->isEnabled());
        QVERIFY(menu.findChild<QAction *>(QStringLiteral("randomize1"))->isChecked());
    }

    void lastFavouritesItemDoesNothing()
    {
        start();
        player->setStatusText(QStringLiteral("unchanged"));
        engines.engineLog.clear();
        QAction *favourites = player->trayMenu().findChild<QAction *>(QStringLiteral("Favorites1"));
        favourites->menu()->actions().last()->trigger();
        QCOMPARE(player->statusText(), QStringLiteral("unchanged"));
        for (int category = 0; category < CategoryCount; ++category)
            QCOMPARE(player->playlist().namesList(Category(category)).selectedRow(), -1);
        QVERIFY(engines.engineLog.isEmpty());
    }

    // Drawn as a radio item, and still switched off by choosing it again.
    void randomizeIsARadioStyleToggle()
    {
        start();
        QAction *randomize = player->trayMenu().findChild<QAction *>(QStringLiteral("randomize1"));
        QVERIFY(randomize->actionGroup() && randomize->actionGroup()->isExclusive());
        randomize->trigger();
        QVERIFY(player->playlist().isRandomChecked());
        randomize->trigger();
        QVERIFY(!randomize->isChecked());
        QVERIFY(!player->playlist().isRandomChecked());
    }

    void bringingUpKeepsAMaximisedWindowMaximised()
    {
        start();
        player->showMaximized();
        player->sSkinProvider1TitleButtons0MouseUp();
        player->c1Click();
        QVERIFY(player->isVisible());
        QVERIFY(player->isMaximized());
    }

    void closingBeforeTheFirstActivationKeepsTheSavedFiles()
    {
        dir->write("test_player_window.ini", "[OPCJE]\r\nMainTop=300\r\n");
        auto *unshown = new TForm1(engines.make(dir->path(), dialogs));
        unshown->close();
        delete unshown;
        QCOMPARE(dir->read("fav.dat"), QByteArray("fav one\r\nfav two\r\n"));
        QCOMPARE(dir->read("test_player_window.ini"), QByteArray("[OPCJE]\r\nMainTop=300\r\n"));
    }

    void exitWritesTheFavourites()
    {
        start();
        StationList &favourites = player->playlist().stations(FavouritesCategory);
        favourites.append("Z\xc3\xbcrich", "link-3");
        QSignalSpy closed(player, &TForm1::closed);
        player->sSkinProvider1TitleButtons0MouseUp();
        player->Exit1Click();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(dir->read("fav.dat"), QByteArray("fav one\r\nfav two\r\nZ\xc3\xbcrich\r\n"));
        QCOMPARE(dir->read("sys4.dat"), QByteArray("link-1\r\nlink-2\r\nlink-3\r\n"));
    }
};

QTEST_MAIN(TestPlayerWindow)
#include "test_player_window.moc"
