/*
 * Drives THTTPGet end to end against one LoopbackHttpServer that plain requests reach as their
 * http proxy. https requests reach it through a LoopbackTlsProxy whose certificate is signed by an
 * authority made by the test. Each test sets replies on the shared server, starts a download into
 * a TempDataDir, and waits until Events has seen exactly one report: a done file, a done string or
 * an error. It then checks files, signals, the server's recorded requests and the component's
 * Failure or CertificateError text. initTestCase builds the certificates and TLS proxy once, and
 * init resets the http proxy before every test.
 */
#include "HTTPGet.h"
#include "HTTPGetThread.h"
#include "HttpTransfer.h"
#include "LoopbackHttpServer.h"
#include "LoopbackTlsProxy.h"
#include "SplitHostAndPath.h"
#include "TempDataDir.h"
#include "TestCertificates.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include <memory>

using Mode = LoopbackHttpServer::Mode;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Every request goes to port 80 of its host; the loopback server answers them all as the
// proxy, so any host name will do and none is ever resolved.
const QString Host = QStringLiteral("catalogue.example");
// Upper bound for every wait in these tests. The QTRY_* macros poll until the condition holds, so
// a passing run rarely waits this long.
constexpr int PatienceMs = 20000;

// No separator is added between host and path, so the path must begin with a slash.
QString address(const QByteArray &path)
{
    return QStringLiteral("http://") + Host + QString::fromLatin1(path);
}

QString secureAddress(const QByteArray &path)
{
    return QStringLiteral("https://") + Host + QString::fromLatin1(path);
}

// Each redirect carries a small HTML body of its own, so tests can check that no hop's page ends
// up in the fetched file.
Reply redirectTo(const QByteArray &location, int status = 302)
{
    Reply r;
    r.status = status;
    r.location = location;
    r.body = "<html>moved</html>";
    r.contentType = "text/html";
    return r;
}

// Fills size bytes with a to z repeating, so a shifted, dropped or duplicated block shows up in a
// byte comparison; for example, index 27 holds 'b' because 27 % 26 is 1.
QByteArray patternedBody(qsizetype size)
{
    QByteArray body(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        body[i] = char('a' + i % 26);
    return body;
}

// Starts the component on a path of the catalogue host, into a file of the same name.
void fetch(THTTPGet &http, const TempDataDir &dir, const QByteArray &path)
{
    http.setURL(address(path));
    // The file name is the path's last segment: for /data/complete.dat, lastIndexOf('/') is 5 and
    // mid(6) is complete.dat. A path with no slash gives -1 + 1 = 0 and keeps the whole path.
    http.setFileName(dir.filePath(QString::fromLatin1(path.mid(path.lastIndexOf('/') + 1))));
    http.StartDownload();
}

// Status defaults to 200; callers that need a length override, extra headers or a loop body set
// them on the returned value.
Reply reply(Mode mode, const QByteArray &body, int status = 200)
{
    Reply r;
    r.mode = mode;
    r.body = body;
    r.status = status;
    return r;
}

// What a component reported, recorded as it happened.
struct Events {
    // One OnProgress signal as received. sender is kept as an integer and used only to compare
    // reports by identity.
    struct Progress {
        bool fromWorker;  // sent by the transfer's worker rather than by the component
        quintptr sender;
        qint32 totalSize;
        // Bytes received so far, as reported; fileWithLength requires it to rise with each report
        // and end at totalSize.
        qint32 readed;
    };
    QList<Progress> progress;
    QList<QPair<QString, qint32>> doneFiles;
    QList<QByteArray> doneStrings;
    int errors = 0;

    // Counts completion reports of every kind together. Tests wait for it to equal 1, and later
    // checks on errors, doneFiles or doneStrings tell which kind it was.
    int reports() const { return int(doneFiles.size() + doneStrings.size()) + errors; }

    // Every connection uses http as its context object, so it is dropped when the component is
    // destroyed. destroyWhileRunning relies on this to see no signal afterwards. With withProgress
    // false, progress stays empty.
    void watch(THTTPGet &http, bool withProgress = true)
    {
        if (withProgress) {
            QObject::connect(&http, &THTTPGet::OnProgress, &http, [this, &http](QObject *sender, qint32 total, qint32 readed) {
                // A report counts as the worker's only when it came from another object that is a
                // THTTPGetThread; fileWithLength requires every report to meet this.
                const bool fromWorker = sender != &http && qobject_cast<THTTPGetThread *>(sender) != nullptr;
                progress.append({fromWorker, quintptr(sender), total, readed});
            });
        }
        QObject::connect(&http, &THTTPGet::OnDoneFile, &http, [this](QObject *, const QString &name, qint32 size) {
            doneFiles.append({name, size});
        });
        QObject::connect(&http, &THTTPGet::OnDoneString, &http,
                         [this](QObject *, const QByteArray &result) { doneStrings.append(result); });
        QObject::connect(&http, &THTTPGet::OnError, &http, [this](QObject *) { ++errors; });
    }
};

} // namespace

class TestHttpGet : public QObject
{
    Q_OBJECT

private:
    // One server serves every test, so each test sets every reply it relies on, even for paths an
    // earlier test already used.
    LoopbackHttpServer m_server;
    // https requests reach the same server through a TLS proxy with a certificate for Host,
    // signed by an authority of the test's own that no system trusts.
    std::unique_ptr<TestCertificates> m_certificates;
    // Built from m_server's port, so https requests end up in the same request list the tests
    // inspect.
    std::unique_ptr<LoopbackTlsProxy> m_tlsProxy;

    // Sets http_proxy in the environment; the tests expect every plain request started afterwards
    // to go to the given proxy.
    void useProxy(const QByteArray &proxy) { qputenv("http_proxy", proxy); }

    // Fetches a path into a fresh file and waits for the one report.
    void fetchAndWait(THTTPGet &http, Events &events, const TempDataDir &dir, const QString &url)
    {
        // Progress is not recorded here, so callers of fetchAndWait check only the final report
        // and the file.
        events.watch(http, false);
        http.setURL(url);
        // The file is always fetched.dat, whatever the URL, so callers read that name afterwards.
        http.setFileName(dir.filePath("fetched.dat"));
        http.StartDownload();
        QTRY_COMPARE_WITH_TIMEOUT(events.reports(), 1, PatienceMs);
    }

private slots:
    void initTestCase()
    {
        // Any no_proxy setting is cleared so that no host bypasses the proxies set below and every
        // request reaches the loopback server.
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
        m_certificates = std::make_unique<TestCertificates>(Host);
        // A failure here ends the run before any test function, because no https row could work
        // without the certificates.
        QVERIFY(m_certificates->isValid());
        m_tlsProxy = std::make_unique<LoopbackTlsProxy>(m_server.port(), m_certificates->serverCertificateFile(),
                                                        m_certificates->serverKeyFile());
        // https_proxy is set once for the run. useProxy changes only http_proxy, so the TLS proxy
        // stays in place across tests.
        qputenv("https_proxy", m_tlsProxy->proxyUrl());
    }

    // Runs before every test function and data row, restoring the loopback server as the http
    // proxy after noResponseFails has pointed it at a closed one.
    void init() { useProxy(m_server.proxyUrl()); }

    void initialProperties()
    {
        THTTPGet http;
        // These defaults must hold before any setter is called; the first row of
        // requestThroughProxy expects the same accept and agent values to reach the server.
        QCOMPARE(http.AcceptTypes(), QStringLiteral("*/*"));
        QCOMPARE(http.Agent(), QStringLiteral("Netmoss HTTPGet"));
        QVERIFY(!http.BinaryData());
        QVERIFY(!http.UseCache());
        QVERIFY(!http.WaitThread());
        QVERIFY(http.URL().isEmpty());
        QVERIFY(http.FileName().isEmpty());
        QVERIFY(http.UserName().isEmpty());
        QVERIFY(http.Password().isEmpty());
        QVERIFY(http.PostQuery().isEmpty());
        QVERIFY(http.Referer().isEmpty());
        QVERIFY(!http.isBusy());
    }

    void fileWithLength()
    {
        const QByteArray body = patternedBody(5000);
        m_server.setReply("/data/complete.dat", reply(Mode::Complete, body));
        TempDataDir dir;
        THTTPGet http;
        Events events;
        events.watch(http);
        fetch(http, dir, "/data/complete.dat");
        QTRY_COMPARE_WITH_TIMEOUT(events.reports(), 1, PatienceMs);

        QCOMPARE(events.errors, 0);
        QCOMPARE(events.doneFiles, (QList<QPair<QString, qint32>>{{dir.filePath("complete.dat"), 5000}}));
        QCOMPARE(dir.read("complete.dat"), body);

        QVERIFY(events.progress.size() >= 5);  // 5000 bytes in blocks of at most 1025
        // previous starts at 0, so each report must add at least one byte and at most 1025; 5000
        // bytes therefore take at least five reports, and the last must equal the announced 5000.
        qint32 previous = 0;
        for (const Events::Progress &report : events.progress) {
            QVERIFY(report.fromWorker);
            QCOMPARE(report.sender, events.progress.first().sender);
            QCOMPARE(report.totalSize, 5000);
            QVERIFY(report.readed > previous);
            QVERIFY(report.readed - previous <= 1025);
            previous = report.readed;
        }
        QCOMPARE(previous, 5000);
    }

    void lengthLeftOut_data()
    {
        QTest::addColumn<bool>("binaryData");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<bool>("fileCreated");

        // Without a length, the outcome depends on BinaryData. In text mode a non-empty body stays
        // on disk yet is reported as an error, and an empty body succeeds. In binary mode no file
        // is left behind at all.
        QTest::newRow("text, with a body: fails, bytes stay") << false << patternedBody(3000) << false << true;
        QTest::newRow("text, empty body: succeeds") << false << QByteArray() << true << true;
        QTest::newRow("binary: fails, no file") << true << patternedBody(3000) << false << false;
    }

    void lengthLeftOut()
    {
        QFETCH(bool, binaryData);
        QFETCH(QByteArray, body);
        QFETCH(bool, succeeds);
        QFETCH(bool, fileCreated);

        m_server.setReply("/data/nolength.dat", reply(Mode::NoLength, body));
        TempDataDir dir;
        THTTPGet http;
        Events events;
        events.watch(http);
        http.setBinaryData(binaryData);
        fetch(http, dir, "/data/nolength.dat");
        QTRY_COMPARE_WITH_TIMEOUT(events.reports(), 1, PatienceMs);

        QCOMPARE(events.errors, succeeds ? 0 : 1);
        if (succeeds)
            QCOMPARE(events.doneFiles.value(0).second, 0);
        QCOMPARE(dir.exists("nolength.dat"), fileCreated);
        if (fileCreated)
            QCOMPARE(dir.read("nolength.dat"), body);
    }

    void cutShortFails()
    {
        const QByteArray body = patternedBody(3000);
        Reply cut = reply(Mode::CutShort, body);
        // announcedExtra is 500 on a 3000-byte body. The transfer must end in one error while the
        // file keeps exactly the bytes that were sent.
        cut.announcedExtra = 500;
        m_server.setReply("/data/cut.dat", cut);
        TempDataDir dir;
        THTTPGet http;
        Events events;
        events.watch(http);
        fetch(http, dir, "/data/cut.dat");
        QTRY_COMPARE_WITH_TIMEOUT(events.reports(), 1, PatienceMs);

        QCOMPARE(events.errors, 1);
        QCOMPARE(dir.read("cut.dat"), body);
    }

    void errorStatusFails_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure");
        // Each status maps to its own plain phrase, with 404 and 410 sharing one, and the number
        // is appended in brackets.
        QTest::newRow("404") << 404 << "the server has nothing at this address (HTTP 404)";
        QTest::newRow("410") << 410 << "the server has nothing at this address (HTTP 410)";
        QTest::newRow("403") << 403 << "the server refuses access (HTTP 403)";
        QTest::newRow("429") << 429 << "the server is busy (try again later) (HTTP 429)";
        QTest::newRow("400") << 400 << "the server refused the request (HTTP 400)";
        QTest::newRow("500") << 500 << "the server failed (HTTP 500)";
    }

    // An error page longer than any catalogue check and sent with a matching length; the
    // failure is said in plain words, with the status for whoever looks further.
    void errorStatusFails()
    {
        QFETCH(int, status);
        QFETCH(QString, failure);
        // The page is 4013 bytes (6 for <html>, 4000 of pattern, 7 for </html>), sent with a
        // matching length, so only the status can make it fail.
        m_server.setReply("/data/error.dat", reply(Mode::Complete, "<html>" + patternedBody(4000) + "</html>", status));
        TempDataDir dir;
        THTTPGet http;
        Events events;
        events.watch(http);
        fetch(http, dir, "/data/error.dat");
        QTRY_COMPARE_WITH_TIMEOUT(events.reports(), 1, PatienceMs);

        QCOMPARE(events.errors, 1);
        // No file is left for an error status, even though a whole body arrived.
        QVERIFY(!dir.exists("error.dat"));
        QCOMPARE(http.Failure(), failure);
    }

    void unreadableLengthFails_data()
    {
        QTest::addColumn<QByteArray>("announced");
        // 2147483648 is one more than the largest qint32, the type the done and progress reports
        // carry sizes in; the other two are not plain non-negative decimals.
        QTest::newRow("beyond 32 bits") << QByteArray("2147483648");
        QTest::newRow("not a number") << QByteArray("12abc");
        QTest::newRow("negative") << QByteArray("-5");
    }

    void unreadableLengthFails()
    {
        QFETCH(QByteArray, announced);
        Reply odd = reply(Mode::Complete, "short body");
        // announcedLength replaces the length the server states, while the ten-byte body is still
        // sent; every row must end in exactly one error.
        odd.announcedLength = announced;
        m_server.setReply("/data/odd.dat", odd);
        TempDataDir dir;
        THTTPGet http;
        Events events;
        events.watch(http);
        fetch(http, dir, "/data/odd.dat");
        QTRY_COMPARE_WITH_TIMEOUT(events.reports(), 1, PatienceMs);

        QCOMPARE(events.errors, 1);
    }

    void maxSizeBoundsTheBody_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("bodySize");
        QTest::addColumn<bool>("succeeds");

        // With a stated length, 4096 bytes pass and 4097 fail, so the bound is inclusive. Without
        // a stated length, and for an endless stream, going past 4096 bytes must end in an error.
        QTest::newRow("announced, at the bound") << int(Mode::Complete) << 4096 << true;
        QTest::newRow("announced, one byte more") << int(Mode::Complete) << 4097 << false;
        QTest::newRow("not announced, at the bound") << int(Mode::NoLength) << 0 << true;
        QTest::newRow("not announced, more") << int(Mode::NoLength) << 4097 << false;
        QTest::newRow("endless") << int(Mode::Endless) << 100 << false;
    }

    // A server that sends more than was asked for cannot fill the disk or the memory.
    void maxSizeBoundsTheBody()
    {
        QFETCH(int, mode);
        QFETCH(int, bodySize);
        QFETCH(bool, succeeds);

        Reply big = reply(Mode(mode), patternedBody(bodySize));
        big.loopBody = "more";
        m_server.setReply("/data/big.dat", big);
        TempDataDir dir;
        THTTPGet http;
        http.setMaxSize(4096);
        Events events;
        fetchAndWait(http, events, dir, address("/data/big.dat"));

        QCOMPARE(events.errors, succeeds ? 0 : 1);
        // Whatever the outcome, no more than the bound may be written to disk.
        QVERIFY(dir.read("fetched.dat").size() <= 4096);
    }

    // A few bytes now and then keep a connection from stalling, but not from failing.
    void tooSlowFails()
    {
        // A piece arrives every 50 ms, so no silence lasts long enough for the stall timeout set
        // below; only the minimum average rate of 1000 can end the transfer early.
        Reply slow = reply(Mode::Trickle, patternedBody(10000));
        slow.trickleIntervalMs = 50;
        m_server.setReply("/data/slow.dat", slow);
        TempDataDir dir;
        THTTPGet http;
        http.setStallTimeout(1);
        http.setMinimumAverageRate(1000);
        Events events;
        QElapsedTimer clock;
        clock.start();
        fetchAndWait(http, events, dir, address("/data/slow.dat"));

        QCOMPARE(events.errors, 1);
        QVERIFY2(clock.elapsed() < 10000, "given up only when the whole body had trickled in");
    }

    void redirectsFollowed_data()
    {
        QTest::addColumn<int>("hops");
        QTest::addColumn<bool>("succeeds");

        // Five hops are followed and a sixth fails, so the limit allows exactly five redirects.
        QTest::newRow("one") << 1 << true;
        QTest::newRow("five") << 5 << true;
        QTest::newRow("six") << 6 << false;
    }

    // Each hop is a 3xx page with a body of its own; only the last response's body counts.
    void redirectsFollowed()
    {
        QFETCH(int, hops);
        QFETCH(bool, succeeds);

        const QByteArray body = patternedBody(3000);
        // Each row gets its own prefix (/hop1-, /hop5- or /hop6-), so replies set for one row's
        // chain never answer another's.
        const QByteArray prefix = "/hop" + QByteArray::number(hops) + "-";
        for (int hop = 0; hop < hops; ++hop) {
            // Absolute and relative addresses, and the redirect statuses a server may use.
            const QByteArray next = prefix + QByteArray::number(hop + 1);
            // Odd hops use a relative location and even hops an absolute one, and hops 0 and 3
            // send 301 while the rest send 302. For five hops, /hop5-0 sends a 301 with an
            // absolute location to /hop5-1, and /hop5-1 sends a 302 with a relative location to
            // /hop5-2. The chain continues until /hop5-5, which holds the body.
            const QByteArray location = hop % 2 ? next : "http://" + Host.toLatin1() + next;
            m_server.setReply(prefix + QByteArray::number(hop), redirectTo(location, hop % 3 ? 302 : 301));
        }
        m_server.setReply(prefix + QByteArray::number(hops), reply(Mode::Complete, body));
        TempDataDir dir;
        THTTPGet http;
        Events events;
        fetchAndWait(http, events, dir, address(prefix + "0"));

        QCOMPARE(events.errors, succeeds ? 0 : 1);
        if (succeeds) {
            // The reported size and the file must be the final 3000-byte body, not any hop's HTML
            // page.
            QCOMPARE(events.doneFiles.value(0).second, 3000);
            QCOMPARE(dir.read("fetched.dat"), body);
        }
    }

    void secureFetch_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("trustTestAuthority");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("certificateError");

        // Rows cover a direct https fetch, an upgrade and a downgrade by redirect, an authority
        // not given to the component, and a certificate made for another host. CertificateError
        // must carry text only in the last two rows.
        QTest::newRow("https") << secureAddress("/data/secure.dat") << true << true << QString();
        QTest::newRow("http redirected to https") << address("/to-secure") << true << true << QString();
        QTest::newRow("https redirected to http") << secureAddress("/to-plain") << true << false << QString();
        QTest::newRow("authority not trusted") << secureAddress("/data/secure.dat") << false << false
                                               << QStringLiteral("SSL certificate problem");
        // Asking for the IP address keeps the same proxy and certificate, but the certificate was
        // made for Host, so the error text is expected to name the address.
        QTest::newRow("certificate for another host") << QStringLiteral("https://127.0.0.1/data/secure.dat") << true
                                                      << false << QStringLiteral("127.0.0.1");
    }

    // Certificates are always checked, against the system's authorities or those given.
    void secureFetch()
    {
        QFETCH(QString, url);
        QFETCH(bool, trustTestAuthority);
        QFETCH(bool, succeeds);
        QFETCH(QString, certificateError);

        const QByteArray body = patternedBody(2000);
        m_server.setReply("/data/secure.dat", reply(Mode::Complete, body));
        m_server.setReply("/to-secure", redirectTo("https://" + Host.toLatin1() + "/data/secure.dat"));
        m_server.setReply("/to-plain", redirectTo("http://" + Host.toLatin1() + "/data/secure.dat"));
        TempDataDir dir;
        THTTPGet http;
        if (trustTestAuthority)
            http.setCertificateAuthorities(m_certificates->authorityFile());
        Events events;
        fetchAndWait(http, events, dir, url);

        QCOMPARE(events.errors, succeeds ? 0 : 1);
        if (succeeds)
            QCOMPARE(dir.read("fetched.dat"), body);
        QVERIFY2(http.CertificateError().contains(certificateError), qPrintable(http.CertificateError()));
        // QString::contains with an empty argument is always true, so the first check passes for
        // rows expecting no error; this line makes sure the error is then really empty.
        QCOMPARE(http.CertificateError().isEmpty(), certificateError.isEmpty());
    }

    void redirectFromHttpsStaysOnHttps_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("succeeds");

        const QByteArray secure = "https://" + Host.toLatin1() + "/data/secure.dat";
        const QByteArray plain = "http://" + Host.toLatin1() + "/data/secure.dat";
        // Every row starts at https /moved, and only https, relative and scheme-relative targets
        // may be followed. A plain target must fail even when written in capitals, with one slash,
        // or listed first of two Location headers.
        QTest::newRow("to https") << "Location: " + secure + "\r\n" << true;
        QTest::newRow("relative") << QByteArray("Location: /data/secure.dat\r\n") << true;
        QTest::newRow("to http") << "Location: " + plain + "\r\n" << false;
        QTest::newRow("to HTTP in capitals") << "Location: HTTP://" + Host.toLatin1() + "/data/secure.dat\r\n" << false;
        QTest::newRow("first Location to http, last to https")
            << "Location: " + plain + "\r\nLocation: " + secure + "\r\n" << false;
        QTest::newRow("http with one slash") << "Location: http:/" + Host.toLatin1() + "/data/secure.dat\r\n" << false;
        QTest::newRow("scheme-relative") << "Location: //" + Host.toLatin1() + "/data/secure.dat\r\n" << true;
        // /loop answers with the same Location as this row, so the transfer keeps redirecting to
        // itself until the limit stops it.
        QTest::newRow("a loop") << QByteArray("Location: /loop\r\n") << false;
    }

    // A request made over https is redirected to https only, however the Location is
    // written and however many are sent; a loop ends at the redirect limit.
    void redirectFromHttpsStaysOnHttps()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, succeeds);

        const QByteArray body = patternedBody(2000);
        m_server.setReply("/data/secure.dat", reply(Mode::Complete, body));
        // The location passed here is empty; each row's Location headers come through
        // extraHeaders, so the row controls how they are written and how many there are.
        Reply moved = redirectTo({});
        moved.extraHeaders = head;
        m_server.setReply("/moved", moved);
        m_server.setReply("/loop", moved);
        TempDataDir dir;
        THTTPGet http;
        http.setCertificateAuthorities(m_certificates->authorityFile());
        Events events;
        // Requests are counted from here because the shared server's list already holds those of
        // earlier tests.
        const qsizetype requestsBefore = m_server.requests().size();
        fetchAndWait(http, events, dir, secureAddress("/moved"));

        QCOMPARE(events.errors, succeeds ? 0 : 1);
        if (succeeds)
            QCOMPARE(dir.read("fetched.dat"), body);
        const QList<LoopbackHttpServer::Request> requests = m_server.requests().mid(requestsBefore);
        // At most the first request plus one per allowed redirect may reach the server, so the
        // loop row cannot run on without end.
        QVERIFY(requests.size() <= 1 + HttpTransfer::MaxRedirects);
        // Whatever was asked for in plain text went through the plain proxy, with its full address.
        for (const LoopbackHttpServer::Request &request : requests)
            QVERIFY2(!request.target.startsWith("http://"), request.target.constData());
    }

    void noResponseFails_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("proxyRefuses");
        QTest::addColumn<bool>("binaryData");

        // Each row must fail before any request reaches the loopback server. The proxy is closed,
        // or the URL has a port after the host, has no slash, or uses another scheme.
        QTest::newRow("refused, text") << address("/data/x.dat") << true << false;
        QTest::newRow("refused, binary") << address("/data/x.dat") << true << true;
        QTest::newRow("port after the host") << QStringLiteral("http://catalogue.example:8080/data/x.dat") << false << false;
        QTest::newRow("no slash") << QStringLiteral("catalogue.example") << false << false;
        QTest::newRow("other scheme") << QStringLiteral("ftp://catalogue.example/data/x.dat") << false << false;
    }

    void noResponseFails()
    {
        QFETCH(QString, url);
        QFETCH(bool, proxyRefuses);
        QFETCH(bool, binaryData);

        if (proxyRefuses) {
            // A server is created and destroyed only to obtain a proxy address; once the server is
            // gone, the test expects connections to it to be refused. init restores the real proxy
            // before the next test.
            QByteArray closedProxy;
            {
                const LoopbackHttpServer gone;
                closedProxy = gone.proxyUrl();
            }
            useProxy(closedProxy);
        }
        const qsizetype requestsBefore = m_server.requests().size();
        TempDataDir dir;
        THTTPGet http;
        Events events;
        events.watch(http);
        http.setBinaryData(binaryData);
        http.setURL(url);
        http.setFileName(dir.filePath("x.dat"));
        http.StartDownload();
        QTRY_COMPARE_WITH_TIMEOUT(events.reports(), 1, PatienceMs);

        QCOMPARE(events.errors, 1);
        // No file may be left in either text or binary mode when nothing answered.
        QVERIFY(!dir.exists("x.dat"));
        QCOMPARE(m_server.requests().size(), requestsBefore);
        if (proxyRefuses) {
            QCOMPARE(http.Failure(), QStringLiteral("the server refused the connection"));
        }
    }

    void requestThroughProxy_data()
    {
        QTest::addColumn<QByteArray>("postQuery");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("referer");
        QTest::addColumn<bool>("useCache");
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("acceptTypes");

        // The first row keeps every default, the second sets every field and posts a body, and the
        // third allows the cache and clears the agent, so User-Agent is expected to be empty.
        QTest::newRow("plain GET") << QByteArray() << QString() << QString() << QString() << false
                                   << QStringLiteral("Netmoss HTTPGet") << QStringLiteral("*/*");
        QTest::newRow("POST with credentials and referrer")
            << QByteArray("name=Radio+One&id=7") << QStringLiteral("listener") << QStringLiteral("s3cret")
            << QStringLiteral("http://referrer.example/page") << false << QStringLiteral("Quillo test")
            << QStringLiteral("text/plain");
        QTest::newRow("cache allowed, no agent") << QByteArray() << QString() << QString() << QString() << true
                                                 << QString() << QStringLiteral("application/octet-stream");
    }

    void requestThroughProxy()
    {
        QFETCH(QByteArray, postQuery);
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(QString, referer);
        QFETCH(bool, useCache);
        QFETCH(QString, agent);
        QFETCH(QString, acceptTypes);

        // The data tag names the path, with spaces turned to hyphens, so requestsFor finds only
        // this row's requests; the first row uses /data/request-plain-GET.dat.
        const QByteArray path = "/data/request-" + QByteArray(QTest::currentDataTag()).replace(' ', '-') + ".dat";
        m_server.setReply(path, reply(Mode::Complete, "ok"));
        TempDataDir dir;
        THTTPGet http;
        Events events;
        events.watch(http);
        http.setURL(address(path));
        http.setFileName(dir.filePath("request.dat"));
        http.setPostQuery(postQuery);
        http.setUserName(userName);
        http.setPassword(password);
        http.setReferer(referer);
        http.setUseCache(useCache);
        http.setAgent(agent);
        http.setAcceptTypes(acceptTypes);
        http.StartDownload();
        QTRY_COMPARE_WITH_TIMEOUT(events.reports(), 1, PatienceMs);
        QCOMPARE(events.doneFiles.size(), 1);

        const QList<LoopbackHttpServer::Request> requests = m_server.requestsFor(path);
        QVERIFY(!requests.isEmpty());
        const auto request = requests.cbegin();
        // The target is the full absolute URL, as a request to an http proxy carries it, while
        // Host names the catalogue host.
        QCOMPARE(request->target, "http://" + Host.toLatin1() + path);
        QCOMPARE(request->host, Host.toLatin1());
        // HTTP/1.0 is expected for every row, and a non-empty postQuery turns the request into a
        // form-encoded POST.
        QCOMPARE(request->version, QByteArray("HTTP/1.0"));
        QCOMPARE(request->method, postQuery.isEmpty() ? QByteArray("GET") : QByteArray("POST"));
        QCOMPARE(request->body, postQuery);
        QCOMPARE(request->header("Content-Type"),
                 postQuery.isEmpty() ? QByteArray() : QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request->header("Accept"), acceptTypes.toLatin1());
        QCOMPARE(request->header("User-Agent"), agent.toLatin1());
        QCOMPARE(request->header("Referer"), referer.toLatin1());
        // Basic credentials are the base64 of user:password in Latin-1; when the user name is
        // empty, no Authorization value is expected at all.
        const QByteArray credentials = (userName + u':' + password).toLatin1().toBase64();
        QCOMPARE(request->header("Authorization"), userName.isEmpty() ? QByteArray() : "Basic " + credentials);
        QCOMPARE(request->header("Cache-Control"), useCache ? QByteArray() : QByteArray("no-cache"));
        QCOMPARE(request->header("Pragma"), useCache ? QByteArray() : QByteArray("no-cache"));
    }

    void cancelOnSilentConnection()
    {
        m_server.setReply("/data/silent.dat", reply(Mode::Silent, {}));
        m_server.setReply("/data/quick.dat", reply(Mode::Complete, "quick"));
        TempDataDir dir;
        THTTPGet http;
        Events events;
        events.watch(http);
        fetch(http, dir, "/data/silent.dat");
        // Waits until the silent request holds a connection open, so the cancel lands on a
        // transfer that is really running.
        QVERIFY(m_server.waitForOpenConnections(1, PatienceMs));

        http.CancelDownload();
        // Still busy until the cancelled transfer has reported: a new start is ignored.
        http.setURL(address("/data/quick.dat"));
        http.StartDownload();
        QTRY_COMPARE_WITH_TIMEOUT(events.reports(), 1, PatienceMs);

        QCOMPARE(events.errors, 1);
        // The cancelled transfer must also close its connection, and the ignored second start must
        // never reach the server.
        QVERIFY(m_server.waitForOpenConnections(0, PatienceMs));
        QVERIFY(!dir.exists("silent.dat"));
        QVERIFY(m_server.requestsFor("/data/quick.dat").isEmpty());
        QVERIFY(!http.isBusy());
    }

    void silenceEndsAfterStallTimeout()
    {
        m_server.setReply("/data/silent.dat", reply(Mode::Silent, {}));
        TempDataDir dir;
        THTTPGet http;
        Events events;
        events.watch(http);
        // Nothing is ever sent, so only the stall timeout can end this transfer, well within the
        // test's patience.
        http.setStallTimeout(1);
        fetch(http, dir, "/data/silent.dat");
        QTRY_COMPARE_WITH_TIMEOUT(events.reports(), 1, PatienceMs);
        QCOMPARE(events.errors, 1);
    }

    void destroyWhileRunning_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("withProgress");
        // One row destroys the component while the worker waits on a silent connection; the other
        // does so while a stream is flowing and progress is being sent.
        QTest::newRow("silent connection") << QByteArray("/data/silent.dat") << false;
        QTest::newRow("stream, worker waiting on reports") << QByteArray("/data/endless.dat") << true;
    }

    void destroyWhileRunning()
    {
        QFETCH(QByteArray, path);
        QFETCH(bool, withProgress);

        m_server.setReply("/data/silent.dat", reply(Mode::Silent, {}));
        Reply endless = reply(Mode::Endless, "start");
        endless.loopBody = patternedBody(4096);
        m_server.setReply("/data/endless.dat", endless);

        TempDataDir dir;
        auto http = std::make_unique<THTTPGet>();
        Events events;
        events.watch(*http, withProgress);
        http->setURL(address(path));
        http->setFileName(dir.filePath("running.dat"));
        http->StartDownload();
        QVERIFY(m_server.waitForOpenConnections(1, PatienceMs));
        // In the stream row, waiting for a first progress report ensures the worker is already
        // delivering reports when the component is destroyed.
        if (withProgress)
            QTRY_VERIFY_WITH_TIMEOUT(!events.progress.isEmpty(), PatienceMs);

        // From here on, no report and no further progress may arrive, even after pending events
        // are processed.
        http.reset();
        const qsizetype progressSeen = events.progress.size();
        QVERIFY(m_server.waitForOpenConnections(0, PatienceMs));
        // Delivers anything still queued from the worker, so a late report would be counted before
        // the checks.
        QCoreApplication::processEvents();
        QCOMPARE(events.reports(), 0);
        QCOMPARE(events.progress.size(), progressSeen);
    }

    void destroyFromOwnProgressHandler()
    {
        Reply endless = reply(Mode::Endless, "start");
        endless.loopBody = patternedBody(4096);
        m_server.setReply("/data/endless.dat", endless);

        TempDataDir dir;
        auto http = std::make_unique<THTTPGet>();
        Events events;
        events.watch(*http, false);
        QPointer<QObject> worker;
        // The handler destroys the component from inside its own signal. The sender is kept in a
        // QPointer so the worker's own later destruction can be observed.
        connect(http.get(), &THTTPGet::OnProgress, this, [&](QObject *sender) {
            worker = sender;
            http.reset();
        });
        http->setURL(address("/data/endless.dat"));
        http->setFileName(dir.filePath("endless.dat"));
        http->StartDownload();

        // The unique_ptr is empty once the handler has run.
        QTRY_VERIFY_WITH_TIMEOUT(!http, PatienceMs);
        QVERIFY(m_server.waitForOpenConnections(0, PatienceMs));
        QTRY_VERIFY_WITH_TIMEOUT(worker.isNull(), PatienceMs);  // the worker ends and goes by itself
        QCOMPARE(events.reports(), 0);
    }

    void secondStartWhileBusyIgnored()
    {
        // While the first transfer holds a silent connection, a second fetch changes the URL and
        // file and starts again. That start must be ignored, so the only report is the first
        // transfer's cancellation error.
        m_server.setReply("/data/slow-first.dat", reply(Mode::Silent, {}));
        m_server.setReply("/data/second.dat", reply(Mode::Complete, "second"));
        TempDataDir dir;
        THTTPGet http;
        Events events;
        events.watch(http);
        http.setURL(address("/data/slow-first.dat"));
        http.setFileName(dir.filePath("first.dat"));
        http.StartDownload();
        QVERIFY(m_server.waitForOpenConnections(1, PatienceMs));

        fetch(http, dir, "/data/second.dat");
        http.CancelDownload();
        QTRY_COMPARE_WITH_TIMEOUT(events.reports(), 1, PatienceMs);

        QCOMPARE(events.errors, 1);
        QVERIFY(events.doneFiles.isEmpty());
        QVERIFY(!dir.exists("second.dat"));
        QVERIFY(m_server.requestsFor("/data/second.dat").isEmpty());
    }

    void startFromOwnDoneFile()
    {
        m_server.setReply("/data/own.dat", reply(Mode::Complete, "own"));
        m_server.setReply("/data/other.dat", reply(Mode::Complete, "other"));
        TempDataDir dir;
        THTTPGet own;
        THTTPGet other;
        Events ownEvents;
        Events otherEvents;
        ownEvents.watch(own);
        otherEvents.watch(other);
        own.setURL(address("/data/own.dat"));
        own.setFileName(dir.filePath("own.dat"));
        other.setURL(address("/data/other.dat"));
        other.setFileName(dir.filePath("other.dat"));
        // A second start of own from inside its own done-file handler must not send a request,
        // while other, a separate component, starts normally from the same handler.
        connect(&own, &THTTPGet::OnDoneFile, this, [&] {
            own.StartDownload();
            other.StartDownload();
        });
        own.StartDownload();
        QTRY_COMPARE_WITH_TIMEOUT(otherEvents.reports(), 1, PatienceMs);

        QCOMPARE(otherEvents.doneFiles.size(), 1);
        QCOMPARE(ownEvents.reports(), 1);
        QVERIFY(!own.isBusy());
        QCOMPARE(m_server.requestsFor("/data/own.dat").size(), 1);
    }

    void waitThreadReturnsAfterReport()
    {
        m_server.setReply("/data/wait.dat", reply(Mode::Complete, patternedBody(2000)));
        TempDataDir dir;
        THTTPGet http;
        Events events;
        events.watch(http);
        // With WaitThread set, StartDownload is expected to return only after the report, so the
        // checks follow fetch with no waiting.
        http.setWaitThread(true);
        fetch(http, dir, "/data/wait.dat");

        QCOMPARE(events.doneFiles.size(), 1);
        QVERIFY(!http.isBusy());
    }

    void toMemory_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("with a body") << patternedBody(3000);
        QTest::newRow("empty body fails") << QByteArray();
    }

    void toMemory()
    {
        QFETCH(QByteArray, body);
        m_server.setReply("/data/memory.dat", reply(Mode::Complete, body));
        TempDataDir dir;
        THTTPGet http;
        Events events;
        events.watch(http);
        http.setURL(address("/data/memory.dat"));
        http.setFileName(dir.filePath("memory.dat"));
        // The body is kept in memory, so a file name is set but no file may appear; an empty body
        // is reported as an error rather than as an empty string.
        http.StartDownloadToString();
        QTRY_COMPARE_WITH_TIMEOUT(events.reports(), 1, PatienceMs);

        QCOMPARE(events.doneStrings, body.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{body});
        QCOMPARE(events.errors, body.isEmpty() ? 1 : 0);
        QVERIFY(!dir.exists("memory.dat"));
    }

    void splitHostAndPath_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");

        // The scheme is matched without regard to case and removed only for http and https. The
        // host runs up to the first slash and keeps any port.
        QTest::newRow("http://") << "http://cat.example/data/tv.dat" << "cat.example" << "/data/tv.dat";
        QTest::newRow("https://") << "hTTps://cat.example/data/tv.dat" << "cat.example" << "/data/tv.dat";
        QTest::newRow("HTTP://") << "HTTP://cat.example/data/tv.dat" << "cat.example" << "/data/tv.dat";
        QTest::newRow("Http://") << "Http://cat.example/data/tv.dat" << "cat.example" << "/data/tv.dat";
        QTest::newRow("no scheme") << "cat.example/data/tv.dat" << "cat.example" << "/data/tv.dat";
        // Without a slash after the scheme, the host is empty and the rest becomes the path.
        QTest::newRow("no slash") << "http://cat.example" << "" << "cat.example";
        QTest::newRow("host only root") << "http://cat.example/" << "cat.example" << "/";
        QTest::newRow("port stays in host") << "http://cat.example:8080/x" << "cat.example:8080" << "/x";
        // For a scheme other than http or https, everything before the first slash, ftp:, is taken
        // as the host.
        QTest::newRow("other scheme") << "ftp://cat.example/x" << "ftp:" << "//cat.example/x";
        QTest::newRow("empty") << "" << "" << "";
    }

    void splitHostAndPath()
    {
        QFETCH(QString, url);
        QFETCH(QString, host);
        QFETCH(QString, path);
        const HostAndPath split = SplitHostAndPath(url);
        QCOMPARE(split.host, host);
        QCOMPARE(split.path, path);
        QCOMPARE(split.secure, url.startsWith("https://", Qt::CaseInsensitive));
    }
};

QTEST_GUILESS_MAIN(TestHttpGet)
#include "test_http_get.moc"
