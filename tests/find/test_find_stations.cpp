/*
 * Drives the player's Find stations window with keys and the mouse, as a listener would.
 * PlayerFixture starts the real player; one LoopbackHttpServer serves audio, and another answers
 * for the radio and TV directories. The tests then check what the window shows, what each server
 * is asked, and what the player plays and keeps. Before each test, init builds both servers and
 * writes settings that point the player at them. After each test, cleanup removes the fixture
 * before the servers it talks to. Several tests drop the player and start it again to check that
 * favourites, and a TV channel's headers, outlive it.
 */
#include "CatalogueFiles.h"
#include "DirectoryFixtures.h"
#include "FavouriteSideFiles.h"
#include "FindStationsWindow.h"
#include "FoundStationsModel.h"
#include "LinkCodec.h"
#include "LoopbackHttpServer.h"
#include "PlayerExtras.h"
#include "OpenGLDrivers.h"
#include "PlayerFixture.h"
#include "RadioDirectory.h"
#include "RadioTab.h"
#include "SearchPanel.h"
#include "StationList.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"
#include "TvDirectory.h"
#include "TvTab.h"
#include "WaveTone.h"
#include "WorkerJobs.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDir>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Timeout in milliseconds for QTRY waits that depend on a server answering or the engine starting
// playback.
constexpr int WaitMs = 60000;
// Id that the directory fixture is expected to hold for Loopback Jazz FM. A play is reported by a
// request for /json/url/ followed by it.
constexpr char JazzUuid[] = "96c1a2f0-1a2b-4c3d-8e9f-000000000001";

// Formats a rectangle as x,y WxH, so a failed on-screen check prints where the window lies.
QString DescribedRect(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Each panel is expected to hold a QLabel named status. The tests compare its text for counts,
// progress and errors.
QString statusOf(const SearchPanel &panel)
{
    return panel.findChild<QLabel *>(QStringLiteral("status"))->text();
}

} // namespace

// The "Find stations" window as a listener drives it, with the real engine playing from a
// stream server on this machine and the directories' loopback stand-ins answering.
class TestFindStations : public QObject
{
    Q_OBJECT

private:
    // Serves an endless tone on the radio and TV stream paths set in init.
    std::unique_ptr<LoopbackHttpServer> m_streams;
    // Answers the radio search and play-report paths and the TV lists under /tv.
    std::unique_ptr<LoopbackHttpServer> m_directory;
    // Owns the settings directory and the running player. It is reset first in cleanup, while both
    // servers are still up.
    std::unique_ptr<PlayerFixture> m_fixture;
    // Temporary folder set as XDG_CACHE_HOME in init, so anything the player caches lands in a
    // folder the test discards.
    QTemporaryDir m_cache;

    // Starts the player with the real engines, so playing a station actually requests the stream
    // server.
    TForm1 *startPlayer() { return m_fixture->start(m_fixture->realEnginesSetup()); }

    // Brings up the window with Ctrl+L on the player. The whole run stops with qFatal if the
    // window is not made or never becomes active within qWaitFor's default wait, since every
    // caller needs an active window.
    FindStationsWindow &openWithKeys(TForm1 &player)
    {
        QTest::keyClick(&player, Qt::Key_L, Qt::ControlModifier);
        FindStationsWindow *window = player.application().findStationsWindow();
        if (!window || !QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
            qFatal("Ctrl+L did not bring up the Find stations window");
        return *window;
    }

private slots:
    void init()
    {
        m_streams = std::make_unique<LoopbackHttpServer>();
        // Each stream path plays an endless tone, so no stream ends while a test checks its
        // status.
        for (const char *path : {"/stream/jazz", "/tv/franceinfo", "/tv/cuisine"})
            m_streams->setReply(path, EndlessToneReply(ToneBytesPerSecond));
        const QByteArray streamPort = QByteArray::number(m_streams->port());
        m_directory = std::make_unique<LoopbackHttpServer>();
        // The stream server's port is passed to DirectoryFixture so that the fixture's station
        // links reach m_streams. The favourites test checks this by decoding the stored link.
        m_directory->setReply("/json/stations/search", JsonReply(DirectoryFixture("radio-stations.json", streamPort)));
        // The report of a play of the jazz station gets a success body.
        m_directory->setReply(QByteArray("/json/url/") + JazzUuid, JsonReply(R"({"ok":true,"message":"retrieved station url"})"));
        // The engine tells an HLS list by its name: the stand-in's channels send plain sound.
        m_directory->setReply("/tv/streams.json", JsonReply(DirectoryFixture("tv-streams.json", streamPort).replace(".m3u8", "")));
        m_directory->setReply("/tv/channels.json", JsonReply(DirectoryFixture("tv-channels.json")));
        m_directory->setReply("/tv/blocklist.json", JsonReply(DirectoryFixture("tv-blocklist.json")));

        // gone is destroyed when init returns, so the URL listed first among the radio directories
        // has nothing answering. Searches must then be answered by m_directory, the second entry.
        LoopbackHttpServer gone;
        m_fixture = std::make_unique<PlayerFixture>();
        // An empty radio catalogue, so the player starts with no stations of its own.
        m_fixture->dir.writeRadioCatalogue({});
        // Settings are key=value lines ending in CRLF. RadioDirectory takes a comma-separated list
        // of servers, and TvDirectory points at the /tv paths.
        m_fixture->writeSettings("RadioDirectory=" + gone.url("") + "," + m_directory->url("") + "\r\nTvDirectory="
                                 + m_directory->url("/tv") + "\r\n");
        // Set before any player starts in the test, so the player sees this cache folder.
        qputenv("XDG_CACHE_HOME", m_cache.path().toUtf8());
    }

    void cleanup()
    {
        // The player goes first, while the servers it may still be talking to are up. The servers
        // then close in the reverse order of their creation.
        m_fixture.reset();
        m_directory.reset();
        m_streams.reset();
    }

    // Ctrl+L, a name typed, Down and Enter: the first result plays at once, and the directory
    // is told of the play. Ctrl+D keeps it among the favourites, which outlive the player.
    void typedNamePlaysWithEnterAndCtrlDKeepsIt()
    {
        TForm1 *player = startPlayer();
        // The window is not made until it is first asked for.
        QVERIFY(!player->application().findStationsWindow());
        FindStationsWindow &window = openWithKeys(*player);
        SearchPanel &radio = window.radioTab().panel();
        QCOMPARE(window.tabs().currentWidget(), &window.radioTab());
        QCOMPARE(QApplication::focusWidget(), &radio.searchBox());

        // The opening list of the most played stations arrives first, so the typed search is the
        // second request.
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(radio), QStringLiteral("11 stations"), WaitMs);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Jazz"));
        // One search after the typing paused, not one per key.
        QTRY_COMPARE_WITH_TIMEOUT(m_directory->requestsFor("/json/stations/search").size(), 2, WaitMs);
        // The fixture answers every search with the same 11 stations. Only the request's target
        // shows that the name was sent.
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(radio), QStringLiteral("11 stations"), WaitMs);
        const QList<LoopbackHttpServer::Request> searches = m_directory->requestsFor("/json/stations/search");
        QCOMPARE(searches.size(), 2);
        QVERIFY2(searches.at(1).target.contains("&name=Jazz"), searches.at(1).target.constData());
        // A row's text joins name, country code, codec with bit rate, tags and votes, with a
        // middle dot between double spaces.
        QCOMPARE(radio.model().row(0).text,
                 QStringLiteral("Loopback Jazz FM  ·  DE  ·  MP3 128 kbit/s  ·  jazz,smooth jazz  ·  412 votes"));

        // Down moves the focus from the search box into the results.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), &radio.results());
        // Return plays the current row. playingText is set at once, while the status turns to
        // Playing only once the stream answers.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(player->playingText(), QStringLiteral("Actual Playing: Loopback Jazz FM"));
        QTRY_COMPARE_WITH_TIMEOUT(player->statusText(), QStringLiteral("  Status: Playing"), WaitMs);
        // Exactly one stream request: the play opens the stream once.
        QCOMPARE(m_streams->requestsFor("/stream/jazz").size(), 1);
        // The play is reported to the directory by a request for the station's url path, which may
        // arrive after playback starts.
        QTRY_COMPARE_WITH_TIMEOUT(m_directory->requestsFor(QByteArray("/json/url/") + JazzUuid).size(), 1, WaitMs);

        // Ctrl+D on the results adds the current station to the favourites and says so in the
        // status label.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(statusOf(radio), QStringLiteral("Added to favorites: Loopback Jazz FM"));
        // Stopping, saving the settings and dropping the fixture leave the favourites on disk for
        // the second player started below.
        player->butStopClick();
        player->application().SaveSettings();
        m_fixture->drop();

        TForm1 *again = startPlayer();
        const StationList &favourites = again->playlist().stations(FavouritesCategory);
        QCOMPARE(favourites.count(), 1);
        QCOMPARE(favourites.name(0), QByteArray("Loopback Jazz FM"));
        // The stored link decodes back to the stream server's URL, not to a directory URL.
        QCOMPARE(DecodeStoredLink(*favourites.link(0)), m_streams->url("/stream/jazz"));
        // Neither player showed a dialog.
        QVERIFY(m_fixture->dialogs.shown.isEmpty());
        KeepOpenGLDriversLoaded();
    }

    // Keys alone: Tab goes from the search box through the filters, in the order they read,
    // to the results, which come with the first station chosen, where Down chooses the next;
    // Tab goes on to "Play", which Space presses.
    void tabReachesEveryFilterAndSpacePlaysTheStationChosen()
    {
        TForm1 *player = startPlayer();
        FindStationsWindow &window = openWithKeys(*player);
        SearchPanel &radio = window.radioTab().panel();
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(radio), QStringLiteral("11 stations"), WaitMs);
        QStringList walked;
        // Five Tabs from the search box should visit the four filters in reading order and then
        // the results.
        for (int step = 0; step < 5; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(walked, QStringList({"country", "tag", "codec", "bitrateMin", "results"}));
        // Entering the results chooses the first row, so Down then chooses row 1.
        QCOMPARE(radio.currentRow(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(radio.currentRow(), 1);
        const QByteArray chosen = radio.model().row(1).station.name;
        // Tabs go on until Play has the focus. The loop stops once walked holds 12 names, so a
        // Play button never reached fails the comparison below and does not loop forever.
        while (QApplication::focusWidget()->objectName() != QLatin1String("play") && walked.size() < 12) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("play"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(player->playingText(), QStringLiteral("Actual Playing: ") + QString::fromUtf8(chosen));
        // The session's current station is the one chosen, not just the text shown.
        QCOMPARE(player->session().current().name, chosen);
        player->butStopClick();
    }

    // One result is one station, not "1 stations".
    void oneStationFoundIsCountedInTheSingular()
    {
        // The search reply is cut down to the fixture's first station, so the count must read in
        // the singular.
        const QJsonArray all = QJsonDocument::fromJson(DirectoryFixture("radio-stations.json", "1")).array();
        m_directory->setReply("/json/stations/search", JsonReply(QJsonDocument(QJsonArray{all.first()}).toJson()));
        TForm1 *player = startPlayer();
        SearchPanel &radio = openWithKeys(*player).radioTab().panel();
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(radio), QStringLiteral("1 station"), WaitMs);
    }

    // The TV tab, reached with Ctrl+Tab, finds channels by country; the one played sends its
    // referrer and user agent, and does so again when played later as a favourite.
    void tvChannelFoundByCountryPlaysWithItsReferrer()
    {
        TForm1 *player = startPlayer();
        FindStationsWindow &window = openWithKeys(*player);
        // Ctrl+Tab switches from the Radio tab to the TV tab and puts the focus in its search box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window.tabs().currentWidget(), &window.tvTab());
        SearchPanel &tv = window.tvTab().panel();
        QCOMPARE(QApplication::focusWidget(), &tv.searchBox());

        // Tab leads from the search box to the filters.
        auto *country = window.tvTab().findChild<QLineEdit *>(QStringLiteral("country"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), country);
        // The TV country filter is given the code fr, and Return searches at once; three channels
        // are expected.
        QTest::keyClicks(country, QStringLiteral("fr"));
        QTest::keyClick(country, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(tv), QStringLiteral("3 channels"), WaitMs);
        QCOMPARE(tv.model().row(0).station.name, QByteArray("France Info Loop"));
        QCOMPARE(tv.model().row(0).text, QStringLiteral("France Info Loop  ·  FR  ·  news  ·  720p"));

        // The focus is put on the results directly. Enter plays the current row, as Return does on
        // the Radio tab.
        tv.results().setCurrentIndex(tv.model().index(0));
        tv.results().setFocus();
        QTest::keyClick(&tv.results(), Qt::Key_Enter);
        QCOMPARE(player->playingText(), QStringLiteral("Actual Playing: France Info Loop"));
        QTRY_COMPARE_WITH_TIMEOUT(m_streams->requestsFor("/tv/franceinfo").size(), 1, WaitMs);
        LoopbackHttpServer::Request request = m_streams->requestsFor("/tv/franceinfo").at(0);
        // The referrer and user agent that the fixture gives this channel must go out as headers
        // of the stream request.
        QCOMPARE(request.header("Referer"), QByteArray("https://www.example.fr/live"));
        QCOMPARE(request.header("User-Agent"), QByteArray("Mozilla/5.0 (Loopback TV)"));

        // A channel without them sends the player's own, as the directory's requests do: the
        // last one's do not stay behind.
        tv.results().setCurrentIndex(tv.model().index(1));
        // The second channel is played from the same view and has no headers of its own. It must
        // send the player's user agent and no referrer left over from the first.
        QTest::keyClick(&tv.results(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_streams->requestsFor("/tv/cuisine").size(), 1, WaitMs);
        QVERIFY(m_streams->requestsFor("/tv/cuisine").at(0).header("Referer").isEmpty());
        // QUILLO_VERSION is joined to the literal at compile time, giving the player's own user
        // agent.
        QCOMPARE(m_streams->requestsFor("/tv/cuisine").at(0).header("User-Agent"), QByteArray("QuilloVela/" QUILLO_VERSION));

        tv.results().setCurrentIndex(tv.model().index(0));
        // The first channel, the one with headers, becomes the favourite.
        QTest::keyClick(&tv.results(), Qt::Key_D, Qt::ControlModifier);
        player->butStopClick();
        player->application().SaveSettings();
        m_fixture->drop();
        // The favourite's headers are kept in a side file, where the user agent's space is stored
        // percent-encoded as %20.
        QVERIFY(m_fixture->dir.read(FavouriteFactFileName(FavouriteFact::Request)).contains("Loopback%20TV"));

        TForm1 *again = startPlayer();
        const StationList &favourites = again->playlist().stations(FavouritesCategory);
        QCOMPARE(favourites.count(), 1);
        // The favourite is chosen through the library and played with the Play button, not from
        // the window. Its headers must therefore come from what was stored.
        again->application().setCurrentStation(again->application().library().stationAt(FavouritesCategory, 0));
        again->butPlayClick();
        // Two requests in all on this path: the first came from the earlier player.
        QTRY_COMPARE_WITH_TIMEOUT(m_streams->requestsFor("/tv/franceinfo").size(), 2, WaitMs);
        request = m_streams->requestsFor("/tv/franceinfo").at(1);
        QCOMPARE(request.header("Referer"), QByteArray("https://www.example.fr/live"));
        QCOMPARE(request.header("User-Agent"), QByteArray("Mozilla/5.0 (Loopback TV)"));
        again->butStopClick();
        QVERIFY(m_fixture->dialogs.shown.isEmpty());
    }

    // The Radio tab opens with the directory's most played working stations, a page of them,
    // asked for once however often the window is brought up.
    void radioTabOpensWithTheMostPlayedStations()
    {
        TForm1 *player = startPlayer();
        FindStationsWindow &window = openWithKeys(*player);
        SearchPanel &radio = window.radioTab().panel();
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(radio), QStringLiteral("11 stations"), WaitMs);
        QCOMPARE(radio.model().rowCount(), 11);
        QCOMPARE(radio.model().row(0).text,
                 QStringLiteral("Loopback Jazz FM  ·  DE  ·  MP3 128 kbit/s  ·  jazz,smooth jazz  ·  412 votes"));
        const QList<LoopbackHttpServer::Request> searches = m_directory->requestsFor("/json/stations/search");
        QCOMPARE(searches.size(), 1);
        // The opening request asks for 100 working stations from offset 0, sorted by click count
        // with the most played first.
        QCOMPARE(searches.at(0).target,
                 QByteArray("/json/stations/search?order=clickcount&reverse=true&hidebroken=true&limit=100&offset=0"));

        // The window is closed, brought up again, and switched to the TV tab and back. None of
        // this may ask the directory again.
        window.close();
        player->application().openFindStations();
        QTRY_VERIFY(window.isActiveWindow());
        QTest::keyClick(&window, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(&window, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(window.tabs().currentWidget(), &window.radioTab());
        // A 300 ms pause gives any stray request time to arrive before the count is checked.
        QTest::qWait(300);
        QCOMPARE(m_directory->requestsFor("/json/stations/search").size(), 1);
    }

    // The Country box takes a name or a code and searches by the code; a name of no country is
    // said, and nothing is asked of the directory.
    void countryBoxSearchesByCode_data()
    {
        QTest::addColumn<QString>("typed");
        // sent is the suffix expected at the end of the search target. An empty value means no
        // search should go out.
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("name") << QStringLiteral("Germany") << QByteArray("&countrycode=DE");
        QTest::newRow("name in small letters") << QStringLiteral("germany") << QByteArray("&countrycode=DE");
        QTest::newRow("code in small letters") << QStringLiteral("de") << QByteArray("&countrycode=DE");
        QTest::newRow("no such country") << QStringLiteral("Germanz") << QByteArray();
    }

    void countryBoxSearchesByCode()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, sent);
        TForm1 *player = startPlayer();
        FindStationsWindow &window = openWithKeys(*player);
        SearchPanel &radio = window.radioTab().panel();
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(radio), QStringLiteral("11 stations"), WaitMs);
        auto *country = window.radioTab().findChild<QLineEdit *>(QStringLiteral("country"));
        country->setFocus();
        QTest::keyClicks(country, typed);
        QTest::keyClick(country, Qt::Key_Return);
        // The box keeps what was typed; only the request carries the code.
        QCOMPARE(country->text(), typed);
        if (sent.isEmpty()) {
            // An unknown name is reported at once. Waiting twice the typing delay shows that no
            // search follows, and the list still holds the opening 11 stations.
            QTRY_COMPARE(statusOf(radio), QStringLiteral("No country of that name"));
            QTest::qWait(SearchPanel::TypingDelayMs * 2);
            QCOMPARE(m_directory->requestsFor("/json/stations/search").size(), 1);
            QCOMPARE(radio.model().rowCount(), 11);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_directory->requestsFor("/json/stations/search").size() >= 2, WaitMs);
        // The last request is checked, because the opening list also went to this path.
        const QByteArray target = m_directory->requestsFor("/json/stations/search").constLast().target;
        QVERIFY2(target.endsWith(sent), target.constData());
    }

    // A country clicked among the names offered while typing is searched at once.
    void countryChosenFromTheOfferedNamesSearches()
    {
        TForm1 *player = startPlayer();
        FindStationsWindow &window = openWithKeys(*player);
        SearchPanel &radio = window.radioTab().panel();
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(radio), QStringLiteral("11 stations"), WaitMs);
        auto *country = window.radioTab().findChild<QLineEdit *>(QStringLiteral("country"));
        country->setFocus();
        // ermany is typed without its G, and exactly one name, Germany, is offered. The completer
        // must therefore match inside names, not only at their start.
        QTest::keyClicks(country, QStringLiteral("ermany"));
        QAbstractItemView *offered = country->completer()->popup();
        QTRY_VERIFY(offered->isVisible());
        QCOMPARE(offered->model()->rowCount(), 1);
        // Clicking the offered name fills the box and starts a search at once, without waiting for
        // the typing delay.
        QTest::mouseClick(offered->viewport(), Qt::LeftButton, {},
                          offered->visualRect(offered->model()->index(0, 0)).center());
        QCOMPARE(country->text(), QStringLiteral("Germany"));
        QCOMPARE(statusOf(radio), QStringLiteral("Searching..."));
        QTRY_VERIFY_WITH_TIMEOUT(m_directory->requestsFor("/json/stations/search").size() >= 2, WaitMs);
        const QByteArray target = m_directory->requestsFor("/json/stations/search").at(1).target;
        QVERIFY2(target.endsWith("&countrycode=DE"), target.constData());
    }

    // Every server failing shows why, with a Retry that asks again.
    void unavailableDirectoryOffersRetry()
    {
        // Every search gets HTTP 500 with a body that is not JSON.
        LoopbackHttpServer::Reply failing = JsonReply("busy");
        failing.status = 500;
        m_directory->setReply("/json/stations/search", failing);
        TForm1 *player = startPlayer();
        FindStationsWindow &window = openWithKeys(*player);
        SearchPanel &radio = window.radioTab().panel();
        // The message names only m_directory, the last server tried, and gives the HTTP status.
        const QString expected = QStringLiteral("Directory unavailable: ") + QString::fromLatin1(m_directory->url(""))
            + QStringLiteral(": the server failed (HTTP 500)");
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(radio), expected, WaitMs);
        auto *retry = radio.findChild<QPushButton *>(QStringLiteral("retry"));
        QVERIFY(retry->isVisible());

        // The reply is replaced before Retry is pressed, so the next search succeeds. A count of 2
        // shows that Retry asked once and that the failure brought no further request by itself.
        m_directory->setReply("/json/stations/search", JsonReply(DirectoryFixture("radio-stations.json")));
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(radio), QStringLiteral("11 stations"), WaitMs);
        QVERIFY(!retry->isVisible());
        QCOMPARE(m_directory->requestsFor("/json/stations/search").size(), 2);
    }

    // The window opens from the playlist window's keys and from the tray menu too, and is made
    // only once.
    void playlistKeysAndTrayMenuOpenTheWindow()
    {
        TForm1 *player = startPlayer();
        player->butPlaylistClick();
        QVERIFY(QTest::qWaitForWindowActive(&player->playlist()));
        // Ctrl+L works on the playlist window as it does on the player.
        QTest::keyClick(&player->playlist(), Qt::Key_L, Qt::ControlModifier);
        FindStationsWindow *window = player->application().findStationsWindow();
        QVERIFY(window);
        QTRY_VERIFY(window->isActiveWindow());
        window->hide();
        // The tray menu's action shows the same hidden window again rather than making another.
        player->trayMenu().findChild<QAction *>(QStringLiteral("FindStations1"))->trigger();
        QCOMPARE(player->application().findStationsWindow(), window);
        QVERIFY(window->isVisible());
    }

    // Until the window is first asked for, nothing of the directories exists: no client, no
    // worker, no cache folder, no request.
    void startingThePlayerMakesNoDirectoryObject()
    {
        // A fresh cache folder for this test alone, so the emptiness check below sees only what
        // this player wrote.
        QTemporaryDir cache;
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        TForm1 *player = startPlayer();
        player->butPlaylistClick();
        QVERIFY(QTest::qWaitForWindowActive(&player->playlist()));
        // A short wait lets any work deferred at start-up run before the checks.
        QTest::qWait(300);
        QVERIFY(!player->application().findStationsWindow());
        QVERIFY(player->findChildren<RadioDirectory *>().isEmpty());
        QVERIFY(player->findChildren<TvDirectory *>().isEmpty());
        QVERIFY(player->findChildren<WorkerJobs *>().isEmpty());
        for (QWidget *window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<FindStationsWindow *>(window));
        // Nothing was written to the cache folder, and no cache folder was made in the settings
        // directory.
        QVERIFY(QDir(cache.path()).isEmpty());
        QVERIFY(!QDir(m_fixture->dir.path()).exists(QStringLiteral("cache")));
        QVERIFY(m_directory->requests().isEmpty());

        // Bringing up the window makes exactly one radio and one TV directory object.
        openWithKeys(*player);
        QCOMPARE(player->findChildren<RadioDirectory *>().size(), 1);
        QCOMPARE(player->findChildren<TvDirectory *>().size(), 1);
    }

    // A right click on the playlist window's list offers the window too.
    void playlistMenuOpensTheWindow()
    {
        TForm1 *player = startPlayer();
        player->butPlaylistClick();
        TfrmPlaylist &playlist = player->playlist();
        QVERIFY(QTest::qWaitForWindowActive(&playlist));
        // The list on the playlist's active page is the one right-clicked.
        StationListView &list = playlist.namesList(Category(playlist.activePage()));
        // Through the window, as the window system delivers it: the press brings the menu.
        const QPoint where = list.viewport()->mapTo(&playlist, list.viewport()->rect().center());
        // The click is sent to the QWindow in playlist coordinates, so it travels the window
        // system's path to the list.
        QTest::mouseClick(playlist.windowHandle(), Qt::RightButton, {}, where);
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *find = playlist.findChild<QAction *>(QStringLiteral("FindStations2"));
        // The menu holds the FindStations2 action, and the window has still not been made.
        QVERIFY(find && menu->actions().contains(find));
        QVERIFY(!player->application().findStationsWindow());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(find).center());
        FindStationsWindow *window = player->application().findStationsWindow();
        QVERIFY(window);
        QTRY_VERIFY(window->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), &window->radioTab().panel().searchBox());
    }

    // Escape closes the window where the focus is, and only that one.
    void escapeClosesTheWindow_data()
    {
        QTest::addColumn<bool>("findStations");
        QTest::addColumn<QString>("focused");  // by name; empty: where the window puts the focus
        QTest::newRow("Find stations") << true << QString();
        QTest::newRow("Find stations, results") << true << QStringLiteral("results");
        QTest::newRow("Find stations, codec") << true << QStringLiteral("codec");
        QTest::newRow("Find stations, bit rate") << true << QStringLiteral("bitrateMin");
        QTest::newRow("What played") << false << QString();
    }

    void escapeClosesTheWindow()
    {
        QFETCH(bool, findStations);
        QFETCH(QString, focused);
        TForm1 *player = startPlayer();
        QWidget *shown = nullptr;
        if (findStations) {
            shown = &openWithKeys(*player);
        } else {
            // The What played window is another of the player's windows. Escape must close it too
            // and leave the player shown.
            player->application().extras().showWhatPlayed();
            shown = player->application().extras().whatPlayedWindow();
        }
        QVERIFY(QTest::qWaitForWindowActive(shown));
        // When a name is given, the focus moves to that child. Escape is thus tried from the
        // results, the codec box and the bit-rate box as well.
        if (!focused.isEmpty())
            shown->findChild<QWidget *>(focused)->setFocus();
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == shown);
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(!shown->isVisible());
        QVERIFY(player->isVisible());
    }

    // Opened over a player near the screen's corner, and brought up again after it was left
    // mostly off the screen, the window lies wholly on the screen, its size kept.
    void windowOpensWhollyOnTheScreen()
    {
        TForm1 *player = startPlayer();
        const QRect screen = player->screen()->availableGeometry();
        // The player is moved so that it overlaps the bottom-right edge of the screen.
        player->move(screen.right() - 100, screen.bottom() - 60);
        QTRY_VERIFY(player->frameGeometry().right() > screen.right());
        FindStationsWindow &window = openWithKeys(*player);
        // The window's frame must lie wholly within the available area; on failure, the message
        // prints where it lies.
        QTRY_VERIFY2(screen.contains(window.frameGeometry()), qPrintable(DescribedRect(window.frameGeometry())));
        const QSize size = window.size();

        window.hide();
        // Hidden and moved mostly off the screen, then brought up again, the window must return
        // onto the screen at the same size.
        window.move(screen.right() - 50, screen.bottom() - 40);
        player->application().openFindStations();
        QTRY_VERIFY(window.isActiveWindow());
        QTRY_VERIFY2(screen.contains(window.frameGeometry()), qPrintable(DescribedRect(window.frameGeometry())));
        QCOMPARE(window.size(), size);
    }

    // With the country names offered, the first Escape takes back the offer, the second closes.
    void escapeClosesTheCountryListFirst()
    {
        TForm1 *player = startPlayer();
        FindStationsWindow &window = openWithKeys(*player);
        auto *country = window.radioTab().findChild<QLineEdit *>(QStringLiteral("country"));
        country->setFocus();
        QTest::keyClicks(country, QStringLiteral("Ger"));
        QTRY_VERIFY(country->completer()->popup()->isVisible());
        // The first Escape goes to the popup and takes back only the offer.
        QTest::keyClick(country->completer()->popup(), Qt::Key_Escape);
        QVERIFY(!country->completer()->popup()->isVisible());
        QVERIFY(window.isVisible());
        QTest::keyClick(country, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // Off in any letter case turns each directory off. Both tabs say so, and typing in the search
    // box sends no request within half a second.
    void directoriesSetOffSaySo()
    {
        m_fixture->writeSettings("RadioDirectory=off\r\nTvDirectory=OFF\r\n");
        TForm1 *player = startPlayer();
        FindStationsWindow &window = openWithKeys(*player);
        QCOMPARE(statusOf(window.radioTab().panel()), QStringLiteral("The radio directory is off."));
        QCOMPARE(statusOf(window.tvTab().panel()), QStringLiteral("The TV directory is off."));
        QTest::keyClicks(&window.radioTab().panel().searchBox(), QStringLiteral("Jazz"));
        QTest::qWait(500);
        QVERIFY(m_directory->requests().isEmpty());
    }
};

// QTEST_MAIN creates the QApplication that the player's widgets need.
QTEST_MAIN(TestFindStations)
#include "test_find_stations.moc"
