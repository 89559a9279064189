#include "HTTPGet.h"
#include "LoopbackHttpServer.h"
#include "LoopbackTlsProxy.h"
#include "PlaylistFetch.h"
#include "RecordingEngine.h"
#include "RemotePlaylistFetch.h"
#include "TRealAudio.h"
#include "TestCertificates.h"

#include <QFile>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <chrono>
#include <memory>

using Mode = LoopbackHttpServer::Mode;
using Reply = LoopbackHttpServer::Reply;

// The two ways a playlist is fetched: a .ram link that the RealPlayer side reads itself, and
// a playlist opened from outside.
enum class Way { Ram, Remote };

Q_DECLARE_METATYPE(LoopbackHttpServer::Reply)
Q_DECLARE_METATYPE(Way)

namespace {

// The playlists' host is never looked up: a plain request reaches the loopback server as the
// proxy, an https one through the TLS proxy in front of it.
const QByteArray Host = "playlists.example";
constexpr int WaitMs = 20000;
constexpr std::chrono::seconds ShortDeadline{1};

QByteArray plain(const QByteArray &path)
{
    return "http://" + Host + path;
}

QByteArray secure(const QByteArray &path)
{
    return "https://" + Host + path;
}

Reply reply(const QByteArray &body, Mode mode = Mode::Complete, int status = 200)
{
    Reply r;
    r.body = body;
    r.mode = mode;
    r.status = status;
    return r;
}

Reply endless()
{
    Reply r = reply("rtsp://a.example/1.rm\n", Mode::Endless);
    r.contentType = "audio/x-pn-realaudio";
    r.loopBody = QByteArray(4096, '\x55');
    return r;
}

Reply redirectTo(const QByteArray &location)
{
    Reply r = reply("<html>moved</html>", Mode::Complete, 302);
    r.location = location;
    return r;
}

// A .ram playlist of exactly the given size: its one link, then a comment.
QByteArray ramOfSize(qsizetype size)
{
    const QByteArray link = "rtsp://a.example/1.rm\n";
    return link + QByteArray(size - link.size() - 1, '#') + '\n';
}

// Every report of a fetch, as one line each: "fetched TEXT", "too large", "FAILURE: reason".
void recordReports(PlaylistFetch &fetch, QStringList &reports)
{
    const QMetaEnum failures = QMetaEnum::fromType<PlaylistFetch::Failure>();
    QObject::connect(&fetch, &PlaylistFetch::fetched, &fetch,
                     [&](const QByteArray &text) { reports += "fetched " + text; });
    QObject::connect(&fetch, &PlaylistFetch::tooLarge, &fetch, [&] { reports += "too large"; });
    QObject::connect(&fetch, &PlaylistFetch::failed, &fetch,
                     [&, failures](PlaylistFetch::Failure failure, const QString &reason) {
                         reports += QString::fromLatin1(failures.valueToKey(int(failure))) + ": " + reason;
                     });
}

// An expected outcome ending in "*" stands for any text that starts with the rest: the words
// of the TLS library or of libcurl.
bool matches(const QString &outcome, const QString &expected)
{
    return expected.endsWith(u'*') ? outcome.startsWith(expected.chopped(1)) : outcome == expected;
}

} // namespace

class TestPlaylistFetch : public QObject
{
    Q_OBJECT

private:
    LoopbackHttpServer m_server;
    std::unique_ptr<TestCertificates> m_certificates;
    std::unique_ptr<LoopbackTlsProxy> m_tlsProxy;

    void setReplyFor(const QByteArray &link, const Reply &answer)
    {
        m_server.setReply(QUrl::fromEncoded(link).path().toUtf8(), answer);
    }

    // The requests for a link went out as the transport sends every request, with the
    // player's agent: a plain one to the proxy, naming its whole address; an https one
    // through the tunnel, and never on from there to a plain address.
    void checkRequestsSince(qsizetype requestsBefore, const QByteArray &link) const
    {
        for (const LoopbackHttpServer::Request &request : m_server.requests().mid(requestsBefore)) {
            QCOMPARE(request.target, link.startsWith("https:") ? request.path : link);
            QVERIFY(request.header("User-Agent").startsWith("QuilloVela/"));
        }
    }

    // What the player made of a link fetched one way: for a .ram link the link the engine
    // was given, or the status that stands in for the engine's; for a remote playlist its
    // first station, or why it could not be had.
    static QString outcomeOf(Way way, const QByteArray &link)
    {
        if (way == Way::Ram) {
            RecordingEngine engine;
            TRealAudio real(engine);
            real.setPlaylistDeadline(ShortDeadline);
            real.SetSource(link);
            real.DoPlay();
            if (!QTest::qWaitFor(
                    [&] { return engine.calls.contains("play") || real.GetStatusText() != "Connecting..."; }, WaitMs))
                return QStringLiteral("nothing within the wait");
            const QStringList played = engine.calls.filter(QRegularExpression("^setSource "));
            return played.isEmpty() ? "status " + real.GetStatusText()
                                    : "play " + played.first().section(u' ', 1);
        }
        RemotePlaylistFetch fetch;
        fetch.setDeadline(ShortDeadline);
        QString outcome;
        connect(&fetch, &RemotePlaylistFetch::read, &fetch, [&](const QByteArray &, const PlaylistReading &reading) {
            const QByteArray first = reading.stations.isEmpty() ? QByteArray() : reading.stations.first().link;
            outcome = "read " + QString::fromUtf8(first);
        });
        connect(&fetch, &RemotePlaylistFetch::failed, &fetch,
                [&](const QByteArray &, const QString &why) { outcome = "failed " + why; });
        fetch.start(link, PlaylistFileFormat::Pls);
        return QTest::qWaitFor([&] { return !outcome.isEmpty(); }, WaitMs) ? outcome
                                                                           : QStringLiteral("nothing within the wait");
    }

private slots:
    void initTestCase()
    {
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
        qputenv("http_proxy", m_server.proxyUrl());
        m_certificates = std::make_unique<TestCertificates>(QString::fromLatin1(Host));
        QVERIFY(m_certificates->isValid());
        m_tlsProxy = std::make_unique<LoopbackTlsProxy>(m_server.port(), m_certificates->serverCertificateFile(),
                                                        m_certificates->serverKeyFile());
        qputenv("https_proxy", m_tlsProxy->proxyUrl());
        m_server.setReply("/redirected", reply("abc"));
    }

    // The test's authority is trusted as a user's private one is: named by SSL_CERT_FILE.
    void init() { qputenv("SSL_CERT_FILE", QFile::encodeName(m_certificates->authorityFile())); }

    void fetchReportsOneOutcome_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<Reply>("answer");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("outcome");

        const QByteArray link = plain("/list");
        QTest::newRow("within the bound") << link << reply("abc") << true << "fetched abc";
        QTest::newRow("as long as the bound") << link << reply("12345678") << true << "fetched 12345678";
        QTest::newRow("longer, as announced") << link << reply("123456789") << true << "too large";
        QTest::newRow("longer, without a length") << link << reply("123456789", Mode::NoLength) << true << "too large";
        QTest::newRow("a stream without end") << link << endless() << true << "too large";
        QTest::newRow("not found") << link << reply("gone", Mode::Complete, 404) << true << "Error: the server has nothing at this address (HTTP 404)";
        QTest::newRow("empty") << link << reply({}) << true << "Error: the answer was empty";
        QTest::newRow("cut short") << link << [] {
            Reply r = reply("abc", Mode::CutShort);
            r.announcedExtra = 3;
            return r;
        }() << true << "Error: *";
        QTest::newRow("no answer") << link << reply({}, Mode::Silent) << true
                                   << "TimedOut: the server did not answer within 1 s";
        QTest::newRow("https") << secure("/list") << reply("abc") << true << "fetched abc";
        QTest::newRow("https redirected to http")
            << secure("/list") << redirectTo(plain("/redirected")) << true
            << "Error: the redirect to a plain-text or non-web address was refused";
        QTest::newRow("https, authority not trusted") << secure("/list") << reply("abc") << false
                                                      << "Untrusted: SSL certificate problem*";
    }

    void fetchReportsOneOutcome()
    {
        QFETCH(QByteArray, link);
        QFETCH(Reply, answer);
        QFETCH(bool, trusted);
        QFETCH(QString, outcome);

        setReplyFor(link, answer);
        if (!trusted)
            qunsetenv("SSL_CERT_FILE");
        PlaylistFetch fetch;
        QStringList reports;
        recordReports(fetch, reports);
        const qsizetype requestsBefore = m_server.requests().size();
        fetch.start(link, 8, ShortDeadline);
        QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 1, WaitMs);
        QVERIFY2(matches(reports.first(), outcome), qPrintable(reports.first()));
        checkRequestsSince(requestsBefore, link);
    }

    // A new start ends the fetch under way, whose answer never comes: it reports nothing, not
    // even when its component has ended.
    void newStartEndsTheFetchUnderWay()
    {
        m_server.setReply("/silent", reply({}, Mode::Silent));
        m_server.setReply("/list", reply("abc"));
        PlaylistFetch fetch;
        QStringList reports;
        recordReports(fetch, reports);
        fetch.start(plain("/silent"), 8, ShortDeadline);
        QTRY_COMPARE_WITH_TIMEOUT(m_server.openConnections(), 1, WaitMs);
        fetch.start(plain("/list"), 8, ShortDeadline);
        QTRY_COMPARE_WITH_TIMEOUT(reports, QStringList{"fetched abc"}, WaitMs);
        QVERIFY(m_server.waitForOpenConnections(0, WaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(fetch.findChildren<THTTPGet *>().isEmpty(), WaitMs);
        QCOMPARE(reports, QStringList{"fetched abc"});
    }

    void linkFetchedEitherWay_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<Reply>("answer");
        QTest::addColumn<QString>("outcome");

        const QByteArray ram = plain("/a.ram");
        const QByteArray pls = plain("/listen.pls");
        const Reply ramText = reply("# mirrors\r\nrtsp://a.example/1.rm\r\n--stop--\r\nrtsp://b.example/2.rm\r\n");
        const Reply plsText = reply("[playlist]\nNumberOfEntries=1\nFile1=http://a.example/live\n");
        const QString couldNotFetch = "failed The playlist could not be fetched: the server answered with an error, is "
                                      "not there, or sent more than 1 MiB.";

        QTest::newRow("ram") << Way::Ram << ram << ramText << "play rtsp://a.example/1.rm";
        QTest::newRow("remote") << Way::Remote << pls << plsText << "read http://a.example/live";
        QTest::newRow("ram of 64 KiB") << Way::Ram << ram << reply(ramOfSize(64 * 1024))
                                       << "play rtsp://a.example/1.rm";
        QTest::newRow("ram over 64 KiB is a stream") << Way::Ram << ram << reply(ramOfSize(64 * 1024 + 1))
                                                     << "play " + QString::fromUtf8(ram);
        QTest::newRow("ram that never ends is a stream") << Way::Ram << ram << endless()
                                                         << "play " + QString::fromUtf8(ram);
        QTest::newRow("remote over 1 MiB") << Way::Remote << pls
                                           << reply(QByteArray(1024 * 1024 + 1, '#'), Mode::NoLength) << couldNotFetch;
        QTest::newRow("ram not found") << Way::Ram << ram << reply("gone", Mode::Complete, 404)
                                       << "status Cannot read the playlist: the server has nothing at this address (HTTP 404)";
        QTest::newRow("ram, no answer") << Way::Ram << ram << reply({}, Mode::Silent)
                                        << "status Cannot read the playlist: the server did not answer within 1 s";
        QTest::newRow("remote, no answer") << Way::Remote << pls << reply({}, Mode::Silent)
                                           << "failed The playlist's server did not answer within 1 s.";
        QTest::newRow("ram over https") << Way::Ram << secure("/a.ram") << ramText << "play rtsp://a.example/1.rm";
        QTest::newRow("remote over https") << Way::Remote << secure("/listen.pls") << plsText
                                           << "read http://a.example/live";
        QTest::newRow("ram, https redirected to http")
            << Way::Ram << secure("/a.ram") << redirectTo(plain("/redirected"))
            << "status Cannot read the playlist: the redirect to a plain-text or non-web address was refused";
        QTest::newRow("remote, https redirected to http") << Way::Remote << secure("/listen.pls")
                                                          << redirectTo(plain("/redirected")) << couldNotFetch;
    }

    // A .ram link and a playlist opened from outside go out as every request of the player
    // does, each within its own bounds, and show what became of them in their own words.
    void linkFetchedEitherWay()
    {
        QFETCH(Way, way);
        QFETCH(QByteArray, link);
        QFETCH(Reply, answer);
        QFETCH(QString, outcome);

        setReplyFor(link, answer);
        const qsizetype requestsBefore = m_server.requests().size();
        const QString actual = outcomeOf(way, link);
        QVERIFY2(matches(actual, outcome), qPrintable(actual));
        QVERIFY(m_server.requests().size() > requestsBefore);
        checkRequestsSince(requestsBefore, link);
    }
};

QTEST_GUILESS_MAIN(TestPlaylistFetch)
#include "test_playlist_fetch.moc"
