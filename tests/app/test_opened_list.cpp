/*
 * Drives the player through a PlayerFixture that is rebuilt for each test, and opens M3U and PLS
 * text either as a file in the fixture's directory or as a reply from a loopback HTTP server.
 * After each open it checks the playlist window's Opened page, the session's current station, the
 * engine log and the favourites store. init starts every fixture with a two-station radio
 * catalogue and clears the engine log, so any link found in the log afterwards came from the test
 * itself. The helpers read the last link given to the engine, list the names in the Opened model
 * and trigger items of the Opened list's menu.
 */
#include "LoopbackHttpServer.h"
#include "PlayerFixture.h"
#include "StationLibrary.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

namespace {

// Three entries: the first has a logo and a guide id, the second has no attributes, and the third
// has a guide id and a shift of 2 hours. Tests follow these facts into the session and into the
// favourites.
const QByteArray ThreeChannels("#EXTM3U\n"
                               "#EXTINF:-1 tvg-id=\"one.loop\" tvg-logo=\"http://127.0.0.1:9/one.png\",Channel One\n"
                               "http://127.0.0.1:8000/one\n"
                               "#EXTINF:-1,Channel Two\n"
                               "http://127.0.0.1:8000/two\n"
                               "#EXTINF:-1 tvg-id=\"three.loop\" tvg-shift=\"2\",Channel Three\n"
                               "http://127.0.0.1:8000/three\n");

} // namespace

// A playlist of several entries opened from outside becomes a list of its own in the playlist
// window for the run ("Opened"): what it shows, how the buttons and the media keys move
// through it, how its entries become favourites, and that the settings never keep it.
class TestOpenedList : public QObject
{
    Q_OBJECT

private:
    // Made in init and reset in cleanup, so each test starts from a fresh player and data
    // directory.
    std::unique_ptr<PlayerFixture> fixture;

    TfrmPlaylist &playlist() { return fixture->player()->playlist(); }
    StationListView &openedList() { return playlist().namesList(OpenedCategory); }
    // The page control is looked up by object name and dereferenced without a check, so the window
    // must hold a tab widget of that name.
    QTabWidget &pages() { return *playlist().findChild<QTabWidget *>(QStringLiteral("PageControl1")); }
    FavouritesStore &favourites() { return fixture->player()->application().library().favourites(); }

    // The link the Media Player side was last given, empty for none.
    QString playedLink() const
    {
        // Walks the log from its end so that the newest setSource line wins; section(u' ', 2)
        // returns that line from its third space-separated field to the end.
        for (qsizetype i = fixture->engines.engineLog.size() - 1; i >= 0; --i) {
            if (fixture->engines.engineLog[i].contains(QLatin1String(" setSource ")))
                return fixture->engines.engineLog[i].section(u' ', 2);
        }
        return {};
    }

    QStringList shownNames()
    {
        QStringList names;
        // Reads column 0 of each row in model order, so comparing the result also checks the order
        // of the playlist's entries.
        for (int row = 0; row < openedList().model()->rowCount(); ++row)
            names.append(openedList().model()->index(row, 0).data().toString());
        return names;
    }

    void open(const QString &name, const QByteArray &text)
    {
        // The text is written into the fixture's data directory first, so the session opens a real
        // local path.
        fixture->dir.write(name, text);
        fixture->player()->session().openUri(fixture->dir.filePath(name));
    }

    void triggerMenuItem(const QString &objectName)
    {
        // If a QVERIFY here fails, it returns from this helper only; the failure is still recorded
        // against the running test.
        QAction *item = MenuItem(playlist().openedMenu(), objectName);
        QVERIFY(item);
        // A disabled action would do nothing when triggered, so this check turns a silent no-op
        // into a failure.
        QVERIFY(item->isEnabled());
        item->trigger();
    }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        fixture->dir.writeRadioCatalogue({{"Catalogue Radio", "http://127.0.0.1:9/catalogue"},
                                          {"Other Radio", "http://127.0.0.1:9/other"}});
        fixture->start();
        // Whatever the start-up did to the engine is cleared, so playedLink returns empty until
        // the test plays something.
        fixture->engines.engineLog.clear();
    }

    void cleanup() { fixture.reset(); }

    // The same checks run for a playlist opened as a local file and for one fetched over HTTP.
    void severalEntriesShowAsTheOpenedListAndTheFirstPlays_data()
    {
        QTest::addColumn<bool>("fromServer");
        QTest::newRow("a file") << false;
        QTest::newRow("fetched") << true;
    }

    void severalEntriesShowAsTheOpenedListAndTheFirstPlays()
    {
        QFETCH(bool, fromServer);
        QVERIFY(!pages().isTabVisible(OpenedCategory));

        // Made in both rows so it lives for the whole test, even though the file row never asks it
        // for anything.
        LoopbackHttpServer server;
        if (fromServer) {
            LoopbackHttpServer::Reply reply;
            reply.body = ThreeChannels;
            reply.contentType = "audio/x-mpegurl";
            server.setReply("/channels.m3u", reply);
            fixture->player()->application().openFromOutside(server.url("/channels.m3u"), {});
            // Fetching is asynchronous, so QTRY polls until the engine gets the first link; the
            // file row below expects it to play as soon as open returns.
            QTRY_COMPARE(playedLink(), QStringLiteral("http://127.0.0.1:8000/one"));
        } else {
            open(QStringLiteral("channels.m3u"), ThreeChannels);
            QCOMPARE(playedLink(), QStringLiteral("http://127.0.0.1:8000/one"));
        }

        QVERIFY(pages().isTabVisible(OpenedCategory));
        QCOMPARE(pages().tabText(OpenedCategory), QStringLiteral("Opened"));
        // The page index and the Category value are compared as ints; the Opened page sits at
        // index OpenedCategory.
        QCOMPARE(playlist().activePage(), int(OpenedCategory));
        QVERIFY(playlist().isVisible());
        QCOMPARE(shownNames(), QStringList({"Channel One", "Channel Two", "Channel Three"}));
        QCOMPARE(openedList().selectedRow(), 0);
        QCOMPARE(fixture->player()->playingText(), QStringLiteral("Actual Playing: Channel One"));
        // The entry plays with what the playlist said of it.
        QCOMPARE(fixture->player()->session().current().logo, QByteArray("http://127.0.0.1:9/one.png"));
        // Station fields are byte arrays, which is why the expected values are QByteArray.
        QCOMPARE(fixture->player()->session().current().guideId, QByteArray("one.loop"));
    }

    // The list just opened is what the user looks at next: its window is not left under the
    // player, which the playlist window's default place overlaps.
    void openedListComesUpAboveThePlayer()
    {
        TForm1 &player = *fixture->player();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        open(QStringLiteral("channels.m3u"), ThreeChannels);
        QVERIFY(QTest::qWaitForWindowExposed(&playlist()));
        // The check needs the two frames to overlap; the window found at the overlap's centre is
        // the one on top there, and QTRY leaves time for the raise to take effect.
        const QRect overlap = player.frameGeometry().intersected(playlist().frameGeometry());
        QVERIFY(!overlap.isEmpty());
        QTRY_COMPARE(QApplication::topLevelAt(overlap.center()), &playlist());
    }

    // A playlist from the network opens no file of this computer, in its list or otherwise.
    void fetchedListHoldsOnlyNetworkStations()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply reply;
        // Of four entries, only the two http links are kept. The file: link and the drive-style
        // path are dropped, so the first entry that plays is "First", not the first line of the
        // text.
        reply.body = "#EXTM3U\n#EXTINF:-1,Secret\nfile:///home/listener/secret.mp3\n#EXTINF:-1,Drive\nc:x.mp3\n"
                     "#EXTINF:-1,First\nhttp://127.0.0.1:8000/first\n#EXTINF:-1,Second\nhttp://127.0.0.1:8000/second\n";
        reply.contentType = "audio/x-mpegurl";
        server.setReply("/mixed.m3u", reply);
        fixture->player()->application().openFromOutside(server.url("/mixed.m3u"), {});
        QTRY_COMPARE(playedLink(), QStringLiteral("http://127.0.0.1:8000/first"));
        QCOMPARE(shownNames(), QStringList({"First", "Second"}));
    }

    void listOfOneAddsNoList_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("text");
        // In the second row only one of the two entries can be played, so it counts as a list of
        // one, just like the first row.
        QTest::newRow("one entry") << "one.m3u" << QByteArray("#EXTM3U\n#EXTINF:-1,Alone\nhttp://127.0.0.1:8000/alone\n");
        QTest::newRow("one entry that plays of two")
            << "two.m3u" << QByteArray("#EXTM3U\n#EXTINF:-1,Script\njavascript:alert(1)\n#EXTINF:-1,Alone\n"
                                       "http://127.0.0.1:8000/alone\n");
    }

    void listOfOneAddsNoList()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, text);
        const int pageBefore = playlist().activePage();

        open(fileName, text);
        QCOMPARE(playedLink(), QStringLiteral("http://127.0.0.1:8000/alone"));
        QVERIFY(!pages().isTabVisible(OpenedCategory));
        // Opening a single station leaves the page that was active before the open.
        QCOMPARE(playlist().activePage(), pageBefore);
        QCOMPARE(openedList().model()->rowCount(), 0);
    }

    void anotherListReplacesTheOpenedList()
    {
        open(QStringLiteral("channels.m3u"), ThreeChannels);
        // PLS text, with File and Title keys numbered from 1; it replaces the three M3U entries
        // instead of adding to them.
        open(QStringLiteral("two.pls"), "[playlist]\nFile1=http://127.0.0.1:8000/a\nTitle1=Station A\n"
                                        "File2=http://127.0.0.1:8000/b\nTitle2=Station B\n");
        QCOMPARE(shownNames(), QStringList({"Station A", "Station B"}));
        QCOMPARE(openedList().selectedRow(), 0);
        QCOMPARE(playedLink(), QStringLiteral("http://127.0.0.1:8000/a"));
    }

    // NEXT and PREV only select, wrapping at the ends; the desktop's media keys play what they
    // select while a station plays.
    void nextAndPreviousMoveThroughTheOpenedList()
    {
        open(QStringLiteral("channels.m3u"), ThreeChannels);
        // NEXT moves both the selection and the session's current link to entry two, while the
        // engine keeps playing entry one, as playedLink shows.
        fixture->player()->butNextClick();
        QCOMPARE(openedList().selectedRow(), 1);
        QCOMPARE(fixture->player()->session().current().link, QByteArray("http://127.0.0.1:8000/two"));
        QCOMPARE(playedLink(), QStringLiteral("http://127.0.0.1:8000/one"));

        fixture->player()->butPrevClick();
        // Two PREV presses from row 1 go to row 0 and then wrap to row 2, the last entry.
        fixture->player()->butPrevClick();
        QCOMPARE(openedList().selectedRow(), 2);
        QCOMPARE(fixture->player()->session().current().link, QByteArray("http://127.0.0.1:8000/three"));
        QCOMPARE(playedLink(), QStringLiteral("http://127.0.0.1:8000/one"));
    }

    void mediaKeyNextPlaysTheNextEntryWhilePlaying()
    {
        open(QStringLiteral("channels.m3u"), ThreeChannels);
        // Unlike butNextClick, nextStation both selects row 1 and gives its link to the engine.
        fixture->player()->session().nextStation();
        QCOMPARE(openedList().selectedRow(), 1);
        QCOMPARE(playedLink(), QStringLiteral("http://127.0.0.1:8000/two"));
        QCOMPARE(fixture->player()->playingText(), QStringLiteral("Actual Playing: Channel Two"));
    }

    void randomModeDrawsFromTheOpenedList()
    {
        open(QStringLiteral("channels.m3u"), ThreeChannels);
        // With random on, each of six NEXT presses must select some row of Opened. The session's
        // current link must match the library's station at that row, and the four catalogue lists
        // must stay unselected.
        playlist().randomCheckBox().setChecked(true);
        for (int move = 0; move < 6; ++move) {
            fixture->player()->butNextClick();
            QVERIFY(openedList().selectedRow() >= 0);
            QVERIFY2(fixture->player()->statusText().endsWith(QLatin1String(" selected.")),
                     qPrintable(fixture->player()->statusText()));
            QCOMPARE(fixture->player()->session().current().link,
                     fixture->player()->application().library().stationAt(OpenedCategory, openedList().selectedRow()).link);
            for (const Category list : {TvCategory, RadioCategory, CamsCategory, FavouritesCategory})
                QCOMPARE(playlist().namesList(list).selectedRow(), -1);
        }
    }

    // A pick in a catalogue list ends the opened list's selection: NEXT moves in the list picked.
    void pickInAnotherListTakesNextThere()
    {
        open(QStringLiteral("channels.m3u"), ThreeChannels);
        // Sets the row and then calls the click handler, as a user's click does both.
        playlist().namesList(RadioCategory).setSelectedRow(0);
        playlist().lbRadioClick();
        QCOMPARE(openedList().selectedRow(), -1);
        fixture->player()->butNextClick();
        // NEXT now moves from row 0 of the radio list to its row 1, and the Opened list stays
        // unselected.
        QCOMPARE(playlist().namesList(RadioCategory).selectedRow(), 1);
        QCOMPARE(openedList().selectedRow(), -1);
    }

    // Kept all at once with their logos and guide channels, as an import keeps them; a second
    // time adds nothing; and the facts are there at the next start.
    void allEntriesBecomeFavouritesOnce()
    {
        open(QStringLiteral("channels.m3u"), ThreeChannels);
        triggerMenuItem(QStringLiteral("AddAllOpened1"));
        QCOMPARE(favourites().stations().count(), 3);
        // The second run finds all three already present, which the status line counts as 0 added,
        // 3 already in favourites and 0 not read.
        triggerMenuItem(QStringLiteral("AddAllOpened1"));
        QCOMPARE(favourites().stations().count(), 3);
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: 0 stations added, 3 already in your favorites, 0 entries not read"));

        // After restart the favourites are loaded again from the data directory, so the fields
        // checked below are the ones that were stored.
        fixture->restart();
        QCOMPARE(favourites().stations().count(), 3);
        const Station first = favourites().stationAt(0);
        QCOMPARE(first.name, QByteArray("Channel One"));
        QCOMPARE(first.link, QByteArray("http://127.0.0.1:8000/one"));
        QCOMPARE(first.logo, QByteArray("http://127.0.0.1:9/one.png"));
        QCOMPARE(first.guideId, QByteArray("one.loop"));
        // Index 2 is Channel Three, whose tvg-shift="2" becomes 2.0 hours; this relies on the
        // favourites keeping the playlist's order.
        QCOMPARE(favourites().stationAt(2).guideShiftHours, 2.0);
    }

    void selectedEntryBecomesAFavourite_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("the player's add to favorites") << false;
        QTest::newRow("the list's menu") << true;
    }

    void selectedEntryBecomesAFavourite()
    {
        QFETCH(bool, fromMenu);
        open(QStringLiteral("channels.m3u"), ThreeChannels);
        // Two NEXT presses from row 0 select and make current row 2, Channel Three, while Channel
        // One still plays; both rows must store Channel Three.
        fixture->player()->butNextClick();
        fixture->player()->butNextClick();
        if (fromMenu)
            triggerMenuItem(QStringLiteral("AddOpenedStation1"));
        else
            fixture->player()->butAddtoFavClick();
        QCOMPARE(favourites().stations().count(), 1);
        const Station favourite = favourites().stationAt(0);
        QCOMPARE(favourite.name, QByteArray("Channel Three"));
        QCOMPARE(favourite.guideId, QByteArray("three.loop"));
        QCOMPARE(favourite.guideShiftHours, 2.0);
    }

    // The settings keep one of the four categories as the page; the next start has no opened list.
    void savedPageIsNeverTheOpenedList()
    {
        // The fixture from init is dropped and started anew with Page=1 as its settings text, so
        // page 1 is the one the settings hold before the open.
        fixture->drop();
        fixture->start("Page=1\n");
        open(QStringLiteral("channels.m3u"), ThreeChannels);
        QCOMPARE(playlist().activePage(), int(OpenedCategory));

        fixture->restart();
        // The settings file is read directly after the restart: OPCJE/Page is still 1, even though
        // Opened was the active page when the player closed.
        const QSettings saved(fixture->dir.filePath(settingsFileName()), QSettings::IniFormat);
        QCOMPARE(saved.value(QStringLiteral("OPCJE/Page")).toInt(), 1);
        QCOMPARE(playlist().activePage(), 1);
        QVERIFY(!pages().isTabVisible(OpenedCategory));
        QCOMPARE(openedList().model()->rowCount(), 0);
    }
};

// QTEST_MAIN supplies main, and the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(TestOpenedList)
#include "test_opened_list.moc"
