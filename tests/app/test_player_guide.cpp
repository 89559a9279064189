/*
 * Checks how the player learns and uses TV guides: guide sources named in a playlist fetched over
 * the network, favourites' tooltips built from a local guide file, and replay of an ended
 * programme through a channel's catch-up attributes. Each test either keeps the fixture init
 * started with a one-station catalogue, or discards it and starts a fresh PlayerFixture whose
 * settings text points GuideSources at a guide file. That file's programmes are stamped with
 * XmltvTime relative to the present hour or minute, so they are on or ended whenever the test
 * runs. Results that arrive later are polled with QTRY macros, some with a 20 second limit.
 */
#include "LoopbackHttpServer.h"
#include "PlayerFixture.h"
#include "XmltvTime.h"

#include "CatalogueFiles.h"
#include "GuideGrid.h"
#include "GuideWindow.h"
#include "PlaybackSession.h"
#include "PlayerGuide.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QHelpEvent>
#include <QTest>
#include <QTimeZone>
#include <QToolTip>
#include <QUrl>

// The player's guides as a list from the network brings them: what the list names goes through
// the session's one reading of lists, and a guide of this computer is never among it.
class TestPlayerGuide : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerFixture> fixture;

    // Reads guides/learned under the application's cache folder; a missing or unreadable file
    // yields an empty array, so contains checks simply fail until it has been written.
    QByteArray learned() const
    {
        QFile file(QDir(fixture->player()->application().cacheFolder()).filePath(QStringLiteral("guides/learned")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        // The catalogue is written into the fixture's folder before start reads it.
        fixture->dir.writeRadioCatalogue({{"Catalogue Radio", "http://127.0.0.1:9/catalogue"}});
        fixture->start();
    }

    void cleanup() { fixture.reset(); }

    void networkListNamesNoGuideOfThisComputer()
    {
        LoopbackHttpServer server;
        // The list's web server is reached through the loopback server as the proxy.
        qputenv("http_proxy", server.proxyUrl());
        // Removed so no host is exempted from the proxy, leaving the loopback server to answer the
        // list's request.
        qunsetenv("no_proxy");
        fixture->dir.write(QStringLiteral("local.xml"), "<?xml version=\"1.0\"?><tv/>");
        // The local guide as an encoded file URL, the form it takes inside the list's header.
        const QByteArray local = QUrl::fromLocalFile(fixture->dir.filePath(QStringLiteral("local.xml"))).toEncoded();
        LoopbackHttpServer::Reply list;
        list.contentType = "audio/x-mpegurl";
        // The header names three sources: the file URL and a web address, comma-separated in
        // url-tvg, and a bare local path in x-tvg-url; the web address alone may end up learned.
        list.body = "#EXTM3U url-tvg=\"" + local + ",http://guides.example/tv.xml.gz\" x-tvg-url=\"/etc/passwd\"\n"
                    "#EXTINF:-1 tvg-id=\"shift.tv\",Shift\nhttp://127.0.0.1:8000/shift\n";
        // The reply is bound to the path the proxied request for the list asks for.
        server.setReply("/tv.m3u", list);
        fixture->player()->application().openFromOutside("http://lists.example/tv.m3u", {});
        // The list's only entry becoming current shows the network list was read before the
        // learned file is checked.
        QTRY_COMPARE(fixture->player()->session().current().link, QByteArray("http://127.0.0.1:8000/shift"));
        QTRY_VERIFY(learned().contains("http://guides.example/tv.xml.gz"));
        // Neither the file URL nor the bare path from the header may be among the learned sources.
        QVERIFY(!learned().contains(local));
        QVERIFY(!learned().contains("/etc/passwd"));
    }

    // A favourite with a guide says what is on now and next when the pointer rests on it, as
    // the TV page's entries do.
    void favouritesTooltipsSayWhatIsOn()
    {
        // Rounded down to the whole hour: at 10:37 it is 10:00, so Evening News runs 9:00 to 12:00
        // and is on now, and Late Film follows from 12:00 to 13:00.
        const qint64 hour = QDateTime::currentSecsSinceEpoch() / 3600 * 3600;
        // The init fixture goes first, since the guide source has to be in the settings passed to
        // start.
        fixture.reset();
        fixture = std::make_unique<PlayerFixture>();
        fixture->dir.write(QStringLiteral("guide.xml"),
                           "<?xml version=\"1.0\"?><tv><channel id=\"g\"><display-name>Guide TV</display-name></channel>"
                           "<programme start=\"" + XmltvTime(hour - 3600) + "\" stop=\"" + XmltvTime(hour + 7200) + "\" channel=\"g\">"
                           "<title>Evening News</title></programme><programme start=\"" + XmltvTime(hour + 7200) + "\" stop=\""
                           + XmltvTime(hour + 10800) + "\" channel=\"g\"><title>Late Film</title></programme></tv>");
        // start takes settings text as CRLF-ended lines; GuideSources names the file just written.
        TForm1 *player = fixture->start("GuideSources=" + fixture->dir.filePath(QStringLiteral("guide.xml")).toUtf8() + "\r\n");
        QVERIFY(player->application().library().favourites().add({"Guide TV", "http://127.0.0.1:9/guide", {}}));
        player->butPlaylistClick();
        TfrmPlaylist &playlist = player->playlist();
        playlist.setActivePage(FavouritesCategory);
        StationListView &favourites = playlist.namesList(FavouritesCategory);
        QVERIFY(QTest::qWaitForWindowExposed(&playlist));
        // Four pixels inside the first row's top-left corner, in viewport coordinates, where the
        // help event is delivered.
        const QPoint inViewport = favourites.visualRect(favourites.model()->index(0, 0)).topLeft() + QPoint(4, 4);
        // Hides any earlier tooltip first, so a visible one afterwards can only come from this
        // help event; returns an empty string when none shows.
        const auto tooltip = [&] {
            QToolTip::hideText();
            QHelpEvent help(QEvent::ToolTip, inViewport, favourites.viewport()->mapToGlobal(inViewport));
            QApplication::sendEvent(favourites.viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // Retried up to 20 seconds, since the guide may still be unread when the playlist window
        // appears.
        QTRY_VERIFY_WITH_TIMEOUT(tooltip().contains(QStringLiteral("Now: Evening News")), 20000);
        QVERIFY2(tooltip().contains(QStringLiteral("Next: Late Film")), qPrintable(tooltip()));
    }

    // A channel whose list names an archive replays a programme that ended an hour ago from the
    // guide window, through the link its template makes; the current station stays the
    // channel, and back to live plays it live.
    void aPastProgrammeReplaysFromTheArchive_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<QString>("link");  // START the programme's start, LENGTH its length, NOW now
        // shift keeps the live link and appends utc, the programme's start, and lutc, the current
        // time.
        QTest::newRow("shift") << QByteArray("catchup=\"shift\" catchup-days=\"2\"")
                               << QStringLiteral("http://127.0.0.1:9/live?utc=START&lutc=NOW");
        // The template's {utc} and {duration} take the start and the length in seconds.
        QTest::newRow("default with a template")
            << QByteArray("catchup=\"default\" catchup-source=\"http://127.0.0.1:9/archive/{utc}/{duration}.m3u8\"")
            << QStringLiteral("http://127.0.0.1:9/archive/START/LENGTH.m3u8");
        // A template the player cannot fill plays nothing and says why.
        QTest::newRow("a template that cannot be filled")
            << QByteArray("catchup=\"default\" catchup-source=\"http://127.0.0.1:9/archive/{nonsense}.m3u8\"") << QString();
    }

    void aPastProgrammeReplaysFromTheArchive()
    {
        QFETCH(QByteArray, attributes);
        QFETCH(QString, link);
        // Rounded to the whole minute: at 14:23 Old Show runs 12:53 to 13:23, an hour ago, and Now
        // Show 13:23 to 15:23, on now.
        const qint64 minute = QDateTime::currentSecsSinceEpoch() / 60 * 60;
        const qint64 start = minute - 90 * 60;
        fixture.reset();
        fixture = std::make_unique<PlayerFixture>();
        fixture->dir.write(QStringLiteral("guide.xml"),
                           "<?xml version=\"1.0\"?><tv><channel id=\"g\"><display-name>Archive TV</display-name></channel>"
                           "<programme start=\"" + XmltvTime(start) + "\" stop=\"" + XmltvTime(start + 1800) + "\" channel=\"g\">"
                           "<title>Old Show</title></programme><programme start=\"" + XmltvTime(start + 1800) + "\" stop=\""
                           + XmltvTime(minute + 3600) + "\" channel=\"g\"><title>Now Show</title></programme></tv>");
        // The list's only entry ties the channel to guide id g and carries the row's catch-up
        // attributes.
        fixture->dir.write(QStringLiteral("list.m3u"),
                           "#EXTM3U\n#EXTINF:-1 tvg-id=\"g\" " + attributes + ",Archive TV\nhttp://127.0.0.1:9/live\n");
        TForm1 *player = fixture->start("GuideSources=" + fixture->dir.filePath(QStringLiteral("guide.xml")).toUtf8() + "\r\n");
        player->application().openFromOutside(fixture->dir.filePath(QStringLiteral("list.m3u")).toUtf8(), {});
        QTRY_COMPARE(player->session().current().link, QByteArray("http://127.0.0.1:9/live"));
        // Waits until the guide gives now-and-next for the current channel before the window
        // opens.
        QTRY_VERIFY_WITH_TIMEOUT(!player->application().guide().nowAndNext(player->session().current()).isEmpty(), 20000);
        player->application().openGuide();
        GuideWindow &window = *player->application().guide().window();
        GuideGrid &grid = window.grid();
        // Rows arrive after opening; one step left from the first selection is expected to reach
        // Old Show.
        QTRY_VERIFY(grid.currentProgramme().has_value());
        QTest::keyClick(&grid, Qt::Key_Left);
        QCOMPARE(grid.rows().at(grid.currentRow()).programmes.at(*grid.currentProgramme()).title, QStringLiteral("Old Show"));
        // The second and call count before Return bound the NOW value and the calls the replay
        // makes.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const qsizetype callsBefore = fixture->mediaPlayer().calls.size();
        QTest::keyClick(&grid, Qt::Key_Return);
        // Row with no expected link: after Return no setSource may appear among the new calls, and
        // the status line explains the refusal.
        if (link.isEmpty()) {
            QVERIFY(!fixture->mediaPlayer().calls.mid(callsBefore).join(u'\n').contains(QStringLiteral("setSource")));
            QVERIFY2(player->statusText().startsWith(QStringLiteral("  Status: Old Show cannot be replayed: ")),
                     qPrintable(player->statusText()));
            return;
        }
        // The last setSource call counts; mid(10) strips its 10-character prefix.
        QString played;
        for (const QString &call : fixture->mediaPlayer().calls) {
            if (call.startsWith(QStringLiteral("setSource ")))
                played = call.mid(10);
        }
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        bool matched = false;
        // NOW is the second of the request, somewhere between before and after, so every second in
        // that span is tried: before 1000 and after 1001 try 1000, then 1001.
        for (qint64 now = before; now <= after && !matched; ++now)
            matched = played == QString(link).replace(QStringLiteral("START"), QString::number(start))
                                    .replace(QStringLiteral("LENGTH"), QStringLiteral("1800"))
                                    .replace(QStringLiteral("NOW"), QString::number(now));
        QVERIFY2(matched, qPrintable(played));
        // While replaying, the playing name joins channel and programme with a dash, but current()
        // still holds the live channel.
        QCOMPARE(player->session().playing().name, QByteArray("Archive TV - Old Show"));
        // The guide marks the channel whose archive plays.
        QVERIFY(grid.rows().at(grid.currentRow()).playing);
        QCOMPARE(player->session().current().link, QByteArray("http://127.0.0.1:9/live"));
        QVERIFY(player->session().replayOf().has_value());

        // backToLive must send the live link to setSource and clear replayOf.
        player->session().backToLive();
        QCOMPARE(fixture->mediaPlayer().calls.filter(QStringLiteral("setSource ")).last(),
                 QStringLiteral("setSource http://127.0.0.1:9/live"));
        QVERIFY(!player->session().replayOf().has_value());
    }
};

QTEST_MAIN(TestPlayerGuide)
#include "test_player_guide.moc"
