/*
 * Opens links, local files, remote playlists and drops through the player's outside entry points.
 * It checks what the fixture's recording engines are given, what the playing and status lines say,
 * and what is refused. Each test starts a fresh PlayerFixture with a one-station radio catalogue
 * and an emptied engine log, so playedLink sees only the calls that test caused. Remote playlists
 * come from a LoopbackHttpServer that the test makes the HTTP proxy, so their example host is
 * answered by it.
 */
#include "CommandLine.h"
#include "LoopbackHttpServer.h"
#include "PlayerFixture.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QMimeData>
#include <QTest>
#include <QUrl>

Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)

namespace {

// Builds a server reply. The mode defaults to Complete, while Silent is used below for a server
// that never answers.
LoopbackHttpServer::Reply reply(int status, const QByteArray &body, const QByteArray &contentType,
                                LoopbackHttpServer::Mode mode = LoopbackHttpServer::Mode::Complete)
{
    LoopbackHttpServer::Reply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = contentType;
    reply.mode = mode;
    return reply;
}

// A playlist link whose host the tests reach through the loopback proxy.
const QByteArray RemoteList("http://playlists.example/listen.pls");

} // namespace

// Links, files and playlists opened from outside the catalogue (the command line, the bus, a
// drop) all come through the player window's one entry point: what reaches the engine, what
// "Actual Playing" and the status line say, and what is refused. The engines are recording
// fakes; the whole way to sound is tested with the real engine in tests/desktop.
class TestOpenFromOutside : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerFixture> fixture;

    // The link the Media Player side was last given, empty for none.
    QString playedLink() const
    {
        // Scans the log from its newest entry, so the last engine given a source wins, whichever
        // side it is. Entries read "WMP setSource <link>", and section 2 on spaces is the link.
        for (qsizetype i = fixture->engines.engineLog.size() - 1; i >= 0; --i) {
            if (fixture->engines.engineLog[i].contains(QLatin1String(" setSource ")))
                return fixture->engines.engineLog[i].section(u' ', 2);
        }
        return {};
    }

    // The playlists' web server is reached through the loopback server as the proxy, the
    // host never looked up.
    static void throughProxy(const LoopbackHttpServer &server)
    {
        // The variables stay set for the rest of the process, so each test that uses a server sets
        // them again with that server's address.
        qputenv("http_proxy", server.proxyUrl());
        qunsetenv("no_proxy");
    }

    QString writePlaylist(const QString &name, const QByteArray &text)
    {
        // Returns a plain path, not a URL, which the tests hand to openUri as it is.
        fixture->dir.write(name, text);
        return fixture->dir.filePath(name);
    }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        // A single catalogue station; the stream tests check that its row stays unselected.
        fixture->dir.writeRadioCatalogue({{"Catalogue Radio", "http://127.0.0.1:9/catalogue"}});
        fixture->start();
        // Clears what start logged, so playedLink reports only what a test opens.
        fixture->engines.engineLog.clear();
    }

    void cleanup() { fixture.reset(); }

    // What main() hands to the fixture->player(), or to the running one: the first argument that is no
    // option, a path made absolute against the directory it was started in.
    void linkToOpenFromTheArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("link");

        // The icy scheme comes back as http. A relative path is resolved against /home/me and
        // percent-encoded, its space becoming %20. A refused link is still returned as written,
        // since refusing happens only when it is opened. value_or turns an empty optional into an
        // empty string.
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("options only") << QStringList{"--sync"} << QString();
        QTest::newRow("first of several") << QStringList{"--sync", "icy://127.0.0.1/a", "http://127.0.0.1/b"}
                                          << "http://127.0.0.1/a";
        QTest::newRow("relative path") << QStringList{"lists/my list.pls"} << "file:///home/me/lists/my%20list.pls";
        QTest::newRow("refused, as it is") << QStringList{"javascript:x"} << "javascript:x";
    }

    void linkToOpenFromTheArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, link);
        QCOMPARE(LinkToOpen(arguments, QStringLiteral("/home/me")).value_or(QString()), link);
    }

    void streamLinksPlayAtOnce_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QString>("engineCall");
        QTest::addColumn<QString>("playing");

        // The third word of the expected engine call is the link that must become current. An icy
        // link plays and is stored as http, and the rtsp .rm link goes to the rvideo side instead
        // of WMP.
        QTest::newRow("http") << QByteArray("http://127.0.0.1:8000/a.mp3") << "WMP setSource http://127.0.0.1:8000/a.mp3"
                              << "Actual Playing: http://127.0.0.1:8000/a.mp3";
        QTest::newRow("icy read as http") << QByteArray("icy://127.0.0.1:8000/live")
                                          << "WMP setSource http://127.0.0.1:8000/live"
                                          << "Actual Playing: http://127.0.0.1:8000/live";
        QTest::newRow("rtsp .rm to the RealPlayer side") << QByteArray("rtsp://127.0.0.1/a.rm")
                                                         << "rvideo setSource rtsp://127.0.0.1/a.rm"
                                                         << "Actual Playing: rtsp://127.0.0.1/a.rm";
        QTest::newRow("mms") << QByteArray("mms://127.0.0.1/tv") << "WMP setSource mms://127.0.0.1/tv"
                             << "Actual Playing: mms://127.0.0.1/tv";
    }

    void streamLinksPlayAtOnce()
    {
        QFETCH(QByteArray, link);
        QFETCH(QString, engineCall);
        QFETCH(QString, playing);

        fixture->player()->session().openUri(QString::fromUtf8(link));
        QVERIFY2(fixture->engines.engineLog.contains(engineCall), qPrintable(fixture->engines.engineLog.join(u'\n')));
        QCOMPARE(fixture->player()->playingText(), playing);
        QCOMPARE(fixture->player()->session().current().link, engineCall.section(u' ', 2).toUtf8());
        // Opening a link from outside leaves the catalogue selection alone.
        QCOMPARE(fixture->player()->playlist().namesList(RadioCategory).selectedRow(), -1);
    }

    // The RealPlayer side fetches and reads a .ram list itself, as for a catalogue station.
    void remoteRamListGoesToTheRealPlayerSide()
    {
        // The stored current link and the playing line are the list's own link, not a station read
        // from it.
        fixture->player()->session().openUri(QStringLiteral("http://127.0.0.1:9/a.ram"));
        QVERIFY(fixture->player()->session().usesRealPlayer());
        QCOMPARE(fixture->player()->session().current().link, QByteArray("http://127.0.0.1:9/a.ram"));
        QCOMPARE(fixture->player()->playingText(), QStringLiteral("Actual Playing: http://127.0.0.1:9/a.ram"));
    }

    void refusedLinksPlayNothing_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QString>("status");

        QTest::newRow("javascript") << QByteArray("javascript:alert(1)")
                                    << "  Status: Quillo Vela does not play javascript: links.";
        QTest::newRow("data") << QByteArray("data:audio/mpeg;base64,AAAA") << "  Status: Quillo Vela does not play data: links.";
        QTest::newRow("control characters") << QByteArray("http://127.0.0.1/a\x1b[2J.mp3")
                                            << "  Status: The link holds control characters.";
        QTest::newRow("a file that is no media") << QByteArray("file:///etc/passwd")
                                                 << "  Status: passwd is not a media or playlist file.";
    }

    void refusedLinksPlayNothing()
    {
        QFETCH(QByteArray, link);
        QFETCH(QString, status);

        fixture->player()->application().openFromOutside(link, {});
        QCOMPARE(fixture->player()->statusText(), status);
        QCOMPARE(playedLink(), QString());
        QVERIFY(fixture->player()->playingText().isEmpty());
        // A refusal opens no dialog: the status line is its only report.
        QVERIFY(fixture->dialogs.shown.isEmpty());
    }

    void localPlaylistPlaysItsFirstStationUnderItsTitle_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("playing");

        // NumberOfEntries claims 9 though only two files follow; File1 and Title1 are what count.
        QTest::newRow("pls") << "listen.pls"
                             << QByteArray("[playlist]\nNumberOfEntries=9\nFile1=http://127.0.0.1:8000/one\nTitle1=Loopback FM\n"
                                           "File2=http://127.0.0.1:8000/two\n")
                             << "http://127.0.0.1:8000/one" << "Actual Playing: Loopback FM";
        // The javascript entry is passed over, and the tvg-logo attribute before the comma does
        // not become part of the title Second.
        QTest::newRow("m3u passes over what it cannot play")
            << "list.m3u"
            << QByteArray("#EXTM3U\n#EXTINF:-1,Script\njavascript:alert(1)\n#EXTINF:-1 tvg-logo=\"x.png\",Second\n"
                          "http://127.0.0.1:8000/second\n")
            << "http://127.0.0.1:8000/second" << "Actual Playing: Second";
        QTest::newRow("xspf") << "list.xspf"
                              << QByteArray("<playlist><trackList><track><location>http://127.0.0.1/x</location>"
                                            "<title>XSPF One</title></track></trackList></playlist>")
                              << "http://127.0.0.1/x" << "Actual Playing: XSPF One";
        // With no title, the playing line shows the entry's link.
        QTest::newRow("asx without a title shows the link")
            << "list.asx" << QByteArray("<ASX><ENTRY><REF HREF=\"mms://127.0.0.1/asx\"/></ENTRY></ASX>")
            << "mms://127.0.0.1/asx" << "Actual Playing: mms://127.0.0.1/asx";
    }

    void localPlaylistPlaysItsFirstStationUnderItsTitle()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, text);
        QFETCH(QString, link);
        QFETCH(QString, playing);

        // The engine gets the link of the first playable entry, while the playing line shows its
        // title.
        fixture->player()->session().openUri(writePlaylist(fileName, text));
        QCOMPARE(playedLink(), link);
        QCOMPARE(fixture->player()->playingText(), playing);
    }

    void localMediaFilePlaysAsAFileLink()
    {
        const QString song = fixture->dir.filePath(QStringLiteral("a song.ogg"));
        fixture->player()->session().openUri(song);
        // The expected link is the path as an encoded file URL, so the space in a song.ogg appears
        // as %20.
        QCOMPARE(playedLink(), QString::fromUtf8(QUrl::fromLocalFile(song).toEncoded()));
    }

    void playlistWithNothingPlayableSaysSo()
    {
        // The file has only an EXTINF line and no link, so the status says so and no engine is
        // given a source.
        fixture->player()->session().openUri(writePlaylist(QStringLiteral("empty.m3u"), "#EXTM3U\n#EXTINF:-1,lost\n"));
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: The playlist holds no station that Quillo Vela plays."));
        QCOMPARE(playedLink(), QString());
    }

    void remotePlaylistIsFetchedAndItsFirstStationPlays()
    {
        LoopbackHttpServer server;
        throughProxy(server);
        server.setReply("/listen.pls",
                        reply(200, "[playlist]\nFile1=http://127.0.0.1:8000/live\nTitle1=Loopback FM\n", "audio/x-scpls"));
        fixture->player()->application().openFromOutside(RemoteList, {});
        // The fetch runs in the background: right after the call the status says it is fetching,
        // and QTRY_COMPARE waits for the link to be played.
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Fetching the playlist..."));
        QTRY_COMPARE(playedLink(), QStringLiteral("http://127.0.0.1:8000/live"));
        QCOMPARE(fixture->player()->playingText(), QStringLiteral("Actual Playing: Loopback FM"));
    }

    void remoteHlsIndexPlaysAsTheStream()
    {
        LoopbackHttpServer server;
        throughProxy(server);
        // An HLS index with segment lines is not unpacked into its entries; the test expects the
        // index link itself to reach the engine.
        server.setReply("/tv/index.m3u8", reply(200, "#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4,\nseg1.ts\n",
                                                "application/vnd.apple.mpegurl"));
        const QByteArray link("http://playlists.example/tv/index.m3u8");
        fixture->player()->application().openFromOutside(link, {});
        QTRY_COMPARE(playedLink(), QString::fromUtf8(link));
    }

    void remotePlaylistFailuresNameTheirReason_data()
    {
        QTest::addColumn<LoopbackHttpServer::Reply>("answer");
        QTest::addColumn<QString>("status");

        // A 404 and a body of 1024 * 1024 + 1 bytes, one byte over 1 MiB, are expected to give the
        // same message. An HTML page is no playlist, local file and drive-letter entries count as
        // nothing playable, and a Silent server runs into the 10 s limit.
        QTest::newRow("an error") << reply(404, "not here", "text/plain")
                                  << "  Status: The playlist could not be fetched: the server answered with an error, is "
                                     "not there, or sent more than 1 MiB.";
        QTest::newRow("over 1 MiB") << reply(200, QByteArray(1024 * 1024 + 1, '#'), "audio/x-mpegurl")
                                    << "  Status: The playlist could not be fetched: the server answered with an error, "
                                       "is not there, or sent more than 1 MiB.";
        QTest::newRow("not a playlist") << reply(200, "<html><body>Listen!</body></html>", "text/html")
                                        << "  Status: The link does not lead to a playlist.";
        QTest::newRow("only files of this computer") << reply(200, "#EXTM3U\nfile:///home/listener/secret.mp3\nc:x.mp3\n",
                                                              "audio/x-mpegurl")
                                                     << "  Status: The playlist holds no station that Quillo Vela plays.";
        QTest::newRow("no answer in 10 s") << reply(200, {}, "audio/x-scpls", LoopbackHttpServer::Mode::Silent)
                                           << "  Status: The playlist's server did not answer within 10 s.";
    }

    void remotePlaylistFailuresNameTheirReason()
    {
        QFETCH(LoopbackHttpServer::Reply, answer);
        QFETCH(QString, status);

        LoopbackHttpServer server;
        throughProxy(server);
        server.setReply("/listen.pls", answer);
        fixture->player()->application().openFromOutside(RemoteList, {});
        // 20 s leaves room beyond the player's 10 s limit, so the silent server's row has time to
        // report.
        QTRY_COMPARE_WITH_TIMEOUT(fixture->player()->statusText(), status, 20000);
        QCOMPARE(playedLink(), QString());
    }

    void openedBeforeTheFirstActivationPlaysAfterTheSettings()
    {
        // The started player is replaced by one that is opened but not yet shown, with the
        // settings written first, so the link arrives before the first activation.
        fixture->drop();
        fixture->dir.write(settingsFileName(), "[OPCJE]\nPage=1\nradio=0\n");
        fixture->open();
        fixture->player()->session().openUri(QStringLiteral("http://127.0.0.1:8000/first.mp3"));
        fixture->player()->show();
        // The link given before the window was shown must survive the settings being applied at
        // the first activation, and then play.
        QTRY_VERIFY(fixture->player()->isFirstActivationDone());
        QCOMPARE(fixture->player()->session().current().link, QByteArray("http://127.0.0.1:8000/first.mp3"));
        QCOMPARE(playedLink(), QStringLiteral("http://127.0.0.1:8000/first.mp3"));
    }

    void droppedFilePlays_data()
    {
        QTest::addColumn<bool>("onPlaylistWindow");
        QTest::newRow("on the player window") << false;
        QTest::newRow("on the playlist window") << true;
    }

    void droppedFilePlays()
    {
        QFETCH(bool, onPlaylistWindow);
        const QString list = writePlaylist(QStringLiteral("dropped.pls"), "[playlist]\nFile1=http://127.0.0.1/d\nTitle1=Dropped\n");
        // The cast gives both branches of the conditional the type QWidget *.
        QWidget *target = onPlaylistWindow ? static_cast<QWidget *>(&fixture->player()->playlist()) : fixture->player();
        target->show();
        QVERIFY(QTest::qWaitForWindowExposed(target));

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(list)});
        const QPoint where = target->rect().center();
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // The enter event must be accepted, or a real drag would never reach the drop.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        // A dropped playlist file plays like one opened by its path, whichever window it lands on.
        QCOMPARE(playedLink(), QStringLiteral("http://127.0.0.1/d"));
        QCOMPARE(fixture->player()->playingText(), QStringLiteral("Actual Playing: Dropped"));
    }

    void droppedTextThatIsNoLinkIsRefused()
    {
        QMimeData data;
        // Plain text rather than a URL, holding a script link. It is refused with the same status
        // as a javascript link opened any other way.
        data.setText(QStringLiteral("javascript:alert(document.cookie)"));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(fixture->player(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(fixture->player(), &drop);
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Quillo Vela does not play javascript: links."));
        QCOMPARE(playedLink(), QString());
    }
};

QTEST_MAIN(TestOpenFromOutside)
#include "test_open_from_outside.moc"
