/*
 * Exercises CurlRequest against a LoopbackHttpServer on the loopback interface. Each test sets the
 * server's reply for a path, performs one request, then checks the result code, what the server
 * recorded and the head the request kept. perform takes three handlers in order: a head handler
 * that receives how a head ended, a body handler that receives each piece, and a progress handler.
 * An unused slot is given as {}. A false return from any handler ends the transfer with the code
 * the rows below expect.
 */
#include "CurlRequest.h"
#include "CurlSetup.h"
#include "LoopbackHttpServer.h"
#include "UserAgent.h"

#include <QTest>

namespace {

// Only status and body are set; tests that need a Location or extra headers fill them in on the
// returned value.
LoopbackHttpServer::Reply reply(int status, const QByteArray &body = {})
{
    LoopbackHttpServer::Reply made;
    made.status = status;
    made.body = body;
    return made;
}

} // namespace

// The one way requests go out through libcurl: what every request carries, what is read of
// the response heads, and how the caller's handlers end a transfer.
class TestCurlRequest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test function, so library setup comes before any CurlRequest is made
    // below.
    void initTestCase() { CurlSetup::initialiseLibrary(); }

    void carriesTheProgramsNameAndItsHeaders()
    {
        LoopbackHttpServer server;
        server.setReply("/a", reply(200, "body"));
        CurlRequest request(server.url("/a"));
        request.addHeader("If-None-Match: \"v1\"");
        QByteArray body;
        // Only the body handler is given. Pieces are appended in arrival order, so the next
        // comparison checks that the whole body arrived exactly once and unchanged.
        QCOMPARE(request.perform({{}, [&](QByteArrayView piece) { body += piece; return true; }, {}}), CURLE_OK);
        QCOMPARE(body, QByteArray("body"));
        QCOMPARE(server.requests().size(), 1);
        // The agent comes from UserAgent(), not from the test, so the request carries it without
        // the caller adding it; the caller's own header travels alongside.
        QCOMPARE(server.requests().first().header("User-Agent"), QByteArray(UserAgent()));
        QCOMPARE(server.requests().first().header("If-None-Match"), QByteArray("\"v1\""));
        // answered() and head() are read after perform returns; head holds the status of the
        // response that produced the body.
        QVERIFY(request.answered());
        QCOMPARE(request.head().status(), 200);
    }

    // A redirect's own validators are not the copy's: only the last head counts.
    void readsTheLastHeadOfARedirectChain()
    {
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply moved = reply(302);
        // The 302 carries its own ETag and Last-Modified, so if either leaked from the first head
        // into the final one, the checks below would catch it.
        moved.location = server.url("/b");
        moved.extraHeaders = "ETag: \"moved\"\r\nLast-Modified: Sat, 12 Dec 2026 08:00:00 GMT\r\n";
        server.setReply("/a", moved);
        LoopbackHttpServer::Reply found = reply(200, "guide");
        found.extraHeaders = "ETag: \"final\"\r\n";
        server.setReply("/b", found);
        CurlRequest request(server.url("/a"));
        QList<ResponseHead::End> ends;
        // The head handler is called once per head: once for the redirect and once for the final
        // response, in that order.
        const CURLcode code = request.perform({[&](ResponseHead::End end) { ends.append(end); return true; },
                                              [](QByteArrayView) { return true; }, {}});
        QCOMPARE(code, CURLE_OK);
        QCOMPARE(ends, (QList<ResponseHead::End>{ResponseHead::End::Redirect, ResponseHead::End::Body}));
        QCOMPARE(request.head().status(), 200);
        QCOMPARE(request.head().entityTag(), QByteArray("\"final\""));
        // The final reply sent no Last-Modified, so an empty value shows the redirect's value was
        // dropped rather than carried over.
        QVERIFY(request.head().lastModified().isEmpty());
    }

    void handlersEndTheTransfer_data()
    {
        QTest::addColumn<QString>("refusing");
        QTest::addColumn<int>("expected");
        // A refusal in the head or body handler is reported as a write error, and a refusal from
        // progress as aborted by callback.
        QTest::newRow("the head") << QStringLiteral("head") << int(CURLE_WRITE_ERROR);
        QTest::newRow("the body") << QStringLiteral("body") << int(CURLE_WRITE_ERROR);
        QTest::newRow("a silent server, cancelled") << QStringLiteral("progress") << int(CURLE_ABORTED_BY_CALLBACK);
    }

    void handlersEndTheTransfer()
    {
        QFETCH(QString, refusing);
        QFETCH(int, expected);
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply answer = reply(200, "body");
        // Only the progress row needs a silent server, so that no head or body ever arrives and
        // only the progress handler can refuse.
        if (refusing == u"progress")
            answer.mode = LoopbackHttpServer::Mode::Silent;
        server.setReply("/a", answer);
        CurlRequest request(server.url("/a"));
        bool bodyCame = false;
        const CURLcode code = request.perform({
            [&](ResponseHead::End) { return refusing != u"head"; },
            [&](QByteArrayView) { bodyCame = true; return refusing != u"body"; },
            [&] { return refusing != u"progress"; },
        });
        QCOMPARE(int(code), expected);
        // The body handler is reached only in the body row: a refused head stops the transfer
        // before any body arrives, and a silent server never sends one.
        QCOMPARE(bodyCame, refusing == u"body");
    }

    void aStatusThatIsNoSuccessEndsTheHeadAsRefused()
    {
        LoopbackHttpServer server;
        CurlRequest request(server.url("/missing"));
        std::optional<ResponseHead::End> end;
        // No reply is set for /missing, and the test expects the server to answer it with 404,
        // which the head reports as Refused.
        const CURLcode code = request.perform({[&](ResponseHead::End e) { end = e; return false; },
                                              [](QByteArrayView) { return true; }, {}});
        // It is the handler's false return that ends the transfer, so the code matches the
        // refused-head row of handlersEndTheTransfer.
        QCOMPARE(code, CURLE_WRITE_ERROR);
        QCOMPARE(end, std::optional(ResponseHead::End::Refused));
        QCOMPARE(request.head().status(), 404);
    }

    void aClosedPortIsTold()
    {
        // A loopback port the test expects nothing to listen on, so the connection is refused
        // before any response.
        CurlRequest request("http://127.0.0.1:9/");
        const CURLcode code = request.perform({{}, [](QByteArrayView) { return true; }, {}});
        QCOMPARE(code, CURLE_COULDNT_CONNECT);
        QVERIFY(!request.answered());
        // With no response, answered() stays false, and the failure is described through the
        // system's error number and the library's text for the code.
        QVERIFY(request.systemError() != 0);
        QVERIFY(!request.libraryText(code).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCurlRequest)
#include "test_curl_request.moc"
