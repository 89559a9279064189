/*
 * Tests how the player reads its settings file, applies it, corrects it and writes it back. Before
 * each test, init writes a catalogue of six stations per category, named by category stem plus
 * index and linked "link-0" to "link-5"; a test then starts the player with settings text written
 * as CRLF lines, and restart reopens it in the same directory so that what was saved at close is
 * read again. The cases cover defaults, malformed and out-of-range values, windows off the screen,
 * round trips, resuming the last station, the order of keys in a new file, and files that cannot
 * be read or written, where the favourites must still be saved.
 */
#include "CatalogueFiles.h"
#include "FileFaults.h"
#include "PlayerFixture.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerFixture> fixture;

    void start(const QByteArray &settings = {}) { QVERIFY(fixture->start(settings)->isFirstActivationDone()); }

    TfrmPlaylist &playlist() { return fixture->player()->playlist(); }
    // -1 means that no row is selected.
    int selected(Category category) { return playlist().namesList(category).selectedRow(); }

    void restart() { QVERIFY(fixture->restart()->isFirstActivationDone()); }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        fixture->dir.writeCatalogue(
            [](Category category) {
                StationRows stations;
                for (int i = 0; i < 6; ++i)
                    stations.append({TempDataDir::stemOf(category) + QByteArray::number(i), "link-" + QByteArray::number(i)});
                return stations;
            },
            TempDataDir::Links::Plain);
    }

    void cleanup() { fixture.reset(); }

    void noSettingsFileGivesTheDefaults()
    {
        start();
        QCOMPARE(fixture->player()->frameGeometry(), QRect(172, 140, 480, 480));
        // The playlist's right edge lines up with the player's: 383 + 269 = 652 = 172 + 480.
        QCOMPARE(playlist().frameGeometry(), QRect(383, 140, 269, 480));
        QVERIFY(!playlist().isVisible());
        QCOMPARE(playlist().activePage(), int(TvCategory));
        QVERIFY(playlist().removeButton().isHidden());
        for (int category = 0; category < CategoryCount; ++category)
            QCOMPARE(selected(Category(category)), -1);
        QVERIFY(!playlist().isRandomChecked());
        QVERIFY(!fixture->player()->findChild<QCheckBox *>(QStringLiteral("chkStretch"))->isChecked());
    }

    void valuesAreApplied()
    {
        // "0x20" is read as 32, "abc" leaves the default left edge of 172, the width stays 480
        // while the height of 600 is taken, and Page=3 is Favourites.
        start("MainTop=0x20\r\nMainLeft=abc\r\nMainWidth=300\r\nMainHeight=600\r\nPage=3\r\n"
              "tv=5\r\nradio=2\r\nrandom=1\r\nlist=1\r\nstretch=1\r\n");
        QCOMPARE(fixture->player()->frameGeometry(), QRect(172, 32, 480, 600));
        QCOMPARE(playlist().activePage(), int(FavouritesCategory));
        QVERIFY(!playlist().removeButton().isHidden());
        // Of tv=5 and radio=2, only the radio row ends up selected, and it is also the current
        // station.
        QCOMPARE(selected(TvCategory), -1);
        QCOMPARE(selected(RadioCategory), 2);
        QCOMPARE(fixture->player()->session().current().name, QByteArray("radio2"));
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: radio2 selected."));
        QVERIFY(playlist().isRandomChecked());
        QVERIFY(playlist().isVisible());
        QVERIFY(fixture->player()->findChild<QCheckBox *>(QStringLiteral("chkStretch"))->isChecked());
    }

    // Bounds saved on a larger screen, or at a smaller scale factor, would leave the windows
    // partly out of reach.
    void boundsOffTheScreenComeBackWhollyOnIt_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("far right and above") << QByteArray("MainTop=-300\r\nMainLeft=5000\r\nListTop=-50\r\nListLeft=4000\r\nlist=1\r\n");
        QTest::newRow("larger than the screen") << QByteArray("MainWidth=4000\r\nMainHeight=3000\r\nListHeight=5000\r\nlist=1\r\n");
    }

    void boundsOffTheScreenComeBackWhollyOnIt()
    {
        QFETCH(QByteArray, settings);
        start(settings);
        // The available geometry excludes areas the desktop keeps for itself, so both whole frames
        // must fit inside it.
        const QRect screen = fixture->player()->screen()->availableGeometry();
        QVERIFY2(screen.contains(fixture->player()->frameGeometry()), "the player window");
        QVERIFY2(screen.contains(playlist().frameGeometry()), "the playlist window");
    }

    void indexPastTheEndSelectsNothing()
    {
        // 999 is past the six rows, so nothing is selected and nothing is current.
        start("tv=999\r\n");
        QCOMPARE(selected(TvCategory), -1);
        QVERIFY(fixture->player()->session().current().name.isEmpty());
    }

    void restoredFavouriteIsCurrentButNotSelected()
    {
        start("fav=0\r\n");
        QCOMPARE(fixture->player()->session().current().name, QByteArray("fav0"));
        QCOMPARE(selected(FavouritesCategory), -1);
        restart();
        // A second start finds no current station: the favourite lasts for only one start.
        QVERIFY(fixture->player()->session().current().name.isEmpty());
    }

    void roundTripRestoresTheWindows()
    {
        // An unknown key, which must still be in the file after the player rewrites it at close.
        start("UpdateServer=stations.example\r\n");
        fixture->player()->move(250, 60);
        playlist().show();
        playlist().move(900, 300);
        playlist().setActivePage(CamsCategory);
        playlist().namesList(CamsCategory).setSelectedRow(4);
        playlist().SelectStation(CamsCategory);
        playlist().setRandomChecked(true);
        restart();

        QCOMPARE(fixture->player()->frameGeometry().topLeft(), QPoint(250, 60));
        QCOMPARE(playlist().frameGeometry().topLeft(), QPoint(900, 300));
        QVERIFY(playlist().isVisible());
        QCOMPARE(playlist().activePage(), int(CamsCategory));
        QCOMPARE(selected(CamsCategory), 4);
        QCOMPARE(fixture->player()->session().current().name, QByteArray("cams4"));
        QVERIFY(playlist().isRandomChecked());
        QVERIFY(fixture->dir.read(settingsFileName()).contains("UpdateServer=stations.example\r\n"));
    }

    void lastStationPlaysAgainWhenAsked_data()
    {
        QTest::addColumn<bool>("turnedOffInTheTray");
        QTest::newRow("asked") << false;
        QTest::newRow("turned off in the tray") << true;
    }

    // Kept by what it is, the station comes back even after an update took its entry away.
    void lastStationPlaysAgainWhenAsked()
    {
        QFETCH(bool, turnedOffInTheTray);
        start("ResumeLast=1\r\nradio=2\r\n");
        fixture->player()->butPlayClick();
        const QStringList played = fixture->mediaPlayer().calls.filter(QStringLiteral("setSource"));
        if (turnedOffInTheTray) {
            // The menu updates its check marks when it is about to show, so the item is read after
            // this signal.
            emit fixture->player()->trayMenu().aboutToShow();
            auto *item = fixture->player()->trayMenu().findChild<QAction *>(QStringLiteral("ResumeLast1"));
            QVERIFY(item->isChecked());
            item->trigger();
        }
        // The radio list and its links no longer hold the played station, yet the restart plays
        // the same source, because the last station is kept by its name and link.
        fixture->dir.write("radio.dat", "Other\r\n");
        fixture->dir.write("sys2.dat", "link-other\r\n");
        restart();
        // ResumeLast=0 is in the file only if the tray item turned the option off.
        QCOMPARE(fixture->dir.read(settingsFileName()).contains("ResumeLast=0\r\n"), turnedOffInTheTray);
        const QStringList sources = fixture->mediaPlayer().calls.filter(QStringLiteral("setSource"));
        if (turnedOffInTheTray) {
            QVERIFY(sources.isEmpty());
            return;
        }
        QCOMPARE(sources, played);
        QCOMPARE(fixture->player()->session().current().name, QByteArray("radio2"));
        QCOMPARE(fixture->player()->playingText(), QStringLiteral("Actual Playing: radio2"));
    }

    // A web page played last opens no browser at the next start.
    void lastWebPageOpensNoBrowserAtStart()
    {
        // A link to a page, which Play opens in the browser instead of setting as a media source.
        fixture->dir.writeCategory(RadioCategory, {{"Page", "http://127.0.0.1/page#top"}});
        start("ResumeLast=1\r\nradio=0\r\n");
        QVERIFY(fixture->engines.browserPages.isEmpty());
        fixture->player()->butPlayClick();
        QCOMPARE(fixture->engines.browserPages.size(), 1);
        restart();
        restart();
        // Two restarts with ResumeLast set open no further page; only the click did.
        QCOMPARE(fixture->engines.browserPages.size(), 1);
        QVERIFY(fixture->mediaPlayer().calls.filter(QStringLiteral("setSource")).isEmpty());
    }

    void newFileHasTheKeysInOrder()
    {
        start();
        fixture->player()->close();
        // A new file starts with the section header, followed by the keys in this order, each with
        // its default value.
        QCOMPARE(fixture->dir.read(settingsFileName()),
                 QByteArray("[OPCJE]\r\nstretch=0\r\nMainTop=140\r\nMainLeft=172\r\nMainWidth=480\r\nMainHeight=480\r\n"
                            "ListTop=140\r\nListLeft=383\r\nListWidth=269\r\nListHeight=480\r\nPage=0\r\ntv=-1\r\n"
                            "radio=-1\r\ncams=-1\r\nfav=-1\r\nrandom=0\r\nlist=0\r\nNotify=0\r\nResumeLast=0\r\n"
                            "Levelling=1\r\nPrefetch=0\r\n"));
    }

    void exitFromTheTraySavesThePlaylistHidden()
    {
        start("list=1\r\n");
        QVERIFY(playlist().isVisible());
        // After these two calls, the exit saves list=0 even though the playlist was visible.
        fixture->player()->sSkinProvider1TitleButtons0MouseUp();
        fixture->player()->Exit1Click();
        QVERIFY(fixture->dir.read(settingsFileName()).contains("list=0\r\n"));
    }

    // A settings file too large to be one is not read, and not rewritten either: what it
    // holds besides the player's keys would be lost.
    void unreadableSettingsAreNeverRewritten()
    {
        // Over a megabyte of ';' makes the file too large to be read; "[Other]" stands for content
        // that is not the player's own.
        const QByteArray settings = "[OPCJE]\r\nMainTop=20\r\n[Other]\r\n" + QByteArray(1024 * 1024, ';') + "\r\n";
        fixture->dir.write(settingsFileName(), settings);
        start();
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Unable to read %1! Defaults used.").arg(settingsFileName()));
        // MainTop=20 was not applied: the default top of 140 is used.
        QCOMPARE(fixture->player()->frameGeometry().top(), 140);
        playlist().stations(FavouritesCategory).append("new", "link");
        QVERIFY(fixture->player()->close());

        QCOMPARE(fixture->dialogs.shown.size(), 0);
        // The file is byte for byte as it was, even though the favourites changed, and no dialog
        // was shown.
        QVERIFY(fixture->dir.read(settingsFileName()) == settings);
        QVERIFY2(fixture->dir.read("fav.dat").contains("new"), "the favourites are written all the same");
    }

    void unwritableSettingsAreReportedAndTheProgramCloses()
    {
        start();
        playlist().stations(FavouritesCategory).append("new", "link");
        {
            // The limit lasts only for the close, so the settings write fails and is reported in a
            // single error dialog naming the file's full path.
            const FileSizeLimit fullDisk(100);
            QVERIFY(fixture->player()->close());
        }
        QCOMPARE(fixture->dialogs.shown.size(), 1);
        QCOMPARE(fixture->dialogs.shown[0].kind, RecordingDialogs::Shown::Error);
        QCOMPARE(fixture->dialogs.shown[0].text, QStringLiteral("Unable to write to ") + fixture->dir.filePath(settingsFileName()));
        QVERIFY2(fixture->dir.read("fav.dat").contains("new"), "the favourites are written all the same");
    }

    // A settings file that cannot be replaced is left as it is, said so, and the favourites
    // are saved all the same.
    void readOnlySettingsKeepTheFavourites()
    {
        start();
        fixture->player()->Exit1Click();
        // Dropped after exiting, so the file on disk is the one the close wrote, before it is made
        // irreplaceable.
        fixture->drop();
        const QByteArray settings = fixture->dir.read(settingsFileName());
        if (!MakeIrreplaceable(fixture->dir.filePath(settingsFileName())))
            QSKIP("only root can give a file to another user");
        start();
        playlist().stations(FavouritesCategory).append("new", "link");
        {
            // As a user, so root's powers cannot replace the file anyway.
            const WithoutRootPowers asAUser;
            QVERIFY(fixture->player()->close());
        }
        QCOMPARE(fixture->dialogs.shown.size(), 1);
        QCOMPARE(fixture->dialogs.shown[0].text, QStringLiteral("Unable to write to ") + fixture->dir.filePath(settingsFileName()));
        QCOMPARE(fixture->dir.read(settingsFileName()), settings);
        // The new favourite follows fav5, the last of the six, and its link follows link-5 in
        // sys4.dat.
        QVERIFY(fixture->dir.read("fav.dat").endsWith("fav5\r\nnew\r\n"));
        QVERIFY(fixture->dir.read("sys4.dat").endsWith("link-5\r\nlink\r\n"));
    }
};

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
