/*
 * Feeds the player playlists from a LoopbackHttpServer built for each row, and checks that every
 * row ends at a fixed status within a bounded number of requests. Each row lists ServedPlaylist
 * entries. Before they are registered, %1 in their text becomes the server's base URL and %2 the
 * path of a tone file written in initTestCase. The first entry's path is played and the status
 * awaited and then held for half a second. Finally the request log is checked against the row's
 * maximum count and its paths that must never be asked for.
 */
#include "LoopbackHttpServer.h"
#include "MpvEngine.h"
#include "SidePlayer.h"
#include "WaveTone.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int WaitMs = 60000;

// These expected texts are compared for exact equality with the final status.
const QString LeadsBack = QStringLiteral("The playlist leads back to a link already opened");
const QString NestedTooDeep = QStringLiteral("The playlist leads to playlists nested too deeply");
const QString LocalFile = QStringLiteral("A playlist from the network may not open files of this computer");

// A playlist as a station's server sends it, at a link that does not name a playlist: the
// type alone tells what it is. %1 in the text is the server's address.
struct ServedPlaylist {
    QByteArray path;
    QByteArray contentType;
    QByteArray text;
    // Complete is the default; only the live-stream row uses NoLength.
    LoopbackHttpServer::Mode mode = LoopbackHttpServer::Mode::Complete;
};

} // namespace

// Registered with the meta-type system so a list of it can serve as a QTest data column.
Q_DECLARE_METATYPE(ServedPlaylist)

// libmpv follows the playlists a station's link leads to, with the real engine and stations
// on this machine: however the playlists lead on, to themselves, to each other or to files of
// this computer, the play ends, after a few requests.
class TestPlaylistFollowing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QFile file(m_dir.filePath(QStringLiteral("tone.wav")));
        // A twenty-second tone on disk, which no row may ever play.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(toneWave(20)) > 0);
        m_localFile = file.fileName().toUtf8();
    }

    void playlistsEndWithoutLooping_data()
    {
        QTest::addColumn<QList<ServedPlaylist>>("playlists");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("maxRequests");
        QTest::addColumn<QByteArrayList>("neverAsked");

        const QByteArray m3u = "audio/x-mpegurl";
        QTest::newRow("M3U that lists itself")
            << QList<ServedPlaylist>{{"/stream", m3u, "#EXTM3U\n#EXTINF:-1,Loop\n%1/stream\n"}} << LeadsBack << 2
            << QByteArrayList();
        QTest::newRow("PLS that lists itself")
            << QList<ServedPlaylist>{{"/stream", "audio/x-scpls", "[playlist]\nFile1=%1/stream\nNumberOfEntries=1\n"}}
            << LeadsBack << 2 << QByteArrayList();
        QTest::newRow("two that list each other")
            << QList<ServedPlaylist>{{"/a", m3u, "%1/b\n"}, {"/b", m3u, "%1/a\n"}} << LeadsBack << 3
            << QByteArrayList();
        // Five playlists, each leading to the next. Following must stop before /4 or /5 is
        // requested, with no more than four requests in all.
        QTest::newRow("a chain without end")
            << QList<ServedPlaylist>{{"/1", m3u, "%1/2\n"}, {"/2", m3u, "%1/3\n"}, {"/3", m3u, "%1/4\n"},
                                     {"/4", m3u, "%1/5\n"}, {"/5", m3u, "%1/6\n"}}
            << NestedTooDeep << 4 << QByteArrayList{"/4", "/5"};
        QTest::newRow("sent as a file of no known type")
            << QList<ServedPlaylist>{{"/stream", "application/octet-stream", "#EXTM3U\n%1/stream\n"}} << LeadsBack << 2
            << QByteArrayList();
        // Sent with no length, as a stream would be, and the row allows only one request in all.
        QTest::newRow("sent as a live stream")
            << QList<ServedPlaylist>{{"/stream", "audio/mpeg", "#EXTM3U\n%1/stream\n", LoopbackHttpServer::Mode::NoLength}}
            << LeadsBack << 1 << QByteArrayList();
        QTest::newRow("empty") << QList<ServedPlaylist>{{"/stream", m3u, "#EXTM3U\n"}} << QStringLiteral("The playlist holds no stream link") << 2
                               << QByteArrayList();
        QTest::newRow("a file link") << QList<ServedPlaylist>{{"/stream", m3u, "file://%2\n"}} << LocalFile << 2
                                     << QByteArrayList();
        QTest::newRow("a path") << QList<ServedPlaylist>{{"/stream", m3u, "%2\n"}} << LocalFile << 2 << QByteArrayList();
        // Entries after a refused link are still tried, so the self-link is passed over and /tone
        // plays.
        QTest::newRow("itself, then a station")
            << QList<ServedPlaylist>{{"/stream", m3u, "%1/stream\n%1/tone\n"}} << QStringLiteral("Playing") << 3
            << QByteArrayList();
        QTest::newRow("a file, then a station")
            << QList<ServedPlaylist>{{"/stream", m3u, "file://%2\n%1/tone\n"}} << QStringLiteral("Playing") << 3
            << QByteArrayList();
    }

    // The first playlist's link is played; the status ends as given, with nothing from a file
    // of this computer ever played.
    void playlistsEndWithoutLooping()
    {
        QFETCH(QList<ServedPlaylist>, playlists);
        QFETCH(QString, status);
        QFETCH(int, maxRequests);
        QFETCH(QByteArrayList, neverAsked);
        LoopbackHttpServer server;
        server.setReply("/tone", EndlessToneReply(ToneBytesPerSecond));
        for (const ServedPlaylist &playlist : playlists) {
            LoopbackHttpServer::Reply reply;
            reply.contentType = playlist.contentType;
            reply.mode = playlist.mode;
            // The copy keeps the row's data unchanged. "%1/stream" becomes a full link back to
            // this same server.
            reply.body = QByteArray(playlist.text).replace("%1", server.url({})).replace("%2", m_localFile);
            server.setReply(playlist.path, reply);
        }
        SidePlayer player(Side::MediaPlayer);
        player.play(server.url(playlists.first().path));
        QTRY_VERIFY2_WITH_TIMEOUT(player.status() == status, qPrintable(player.status()), WaitMs);
        // For a failing row, Playing must never have appeared at all, not just have ended.
        if (status != QStringLiteral("Playing"))
            QVERIFY2(!player.seen.contains(QStringLiteral("Playing")), qPrintable(player.seen.join(u'|')));
        // The status must hold for half a second, so a late follow-up request cannot change it.
        QTest::qWait(500);
        QCOMPARE(player.status(), status);
        const QList<LoopbackHttpServer::Request> requests = server.requests();
        QVERIFY2(requests.size() <= maxRequests, qPrintable(QString::number(requests.size())));
        // Every recorded request counts, including ones for playlists the row lists but must never
        // reach.
        for (const LoopbackHttpServer::Request &request : requests)
            QVERIFY2(!neverAsked.contains(request.path), request.path.constData());
        player.stop();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_localFile;
};

QTEST_GUILESS_MAIN(TestPlaylistFollowing)
#include "test_playlist_following.moc"
