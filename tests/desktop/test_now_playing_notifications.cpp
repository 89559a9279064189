/*
 * Tests NowPlayingNotifier against a FakeNotificationServer, with both on their own connections to
 * a PrivateSessionBus that init() creates for each test and cleanup() ends. Each test starts the
 * server, builds the notifier, and then waits on the notifier's answered signal before it reads
 * the calls the server recorded, because notify returns before the bus call completes. The
 * recorded calls are checked for summary, body, icon and hints, and for a chain in which each
 * replacesId is the id the server answered the previous call with. lastId() on the notifier
 * follows the newest answered id and stays 0 when no server gave one.
 */
#include "FakeNotificationServer.h"
#include "NowPlayingNotifier.h"
#include "PrivateSessionBus.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Now-playing notifications over a session bus of the test's own, to a recording stand-in of
// the desktop's notification server.
class TestNowPlayingNotifications : public QObject
{
    Q_OBJECT

private slots:
    // A fresh bus for each test keeps recorded calls and notification ids from carrying over
    // between tests. An empty address means no bus came up, and the test stops at once.
    void init()
    {
        m_bus = std::make_unique<PrivateSessionBus>();
        QVERIFY(!m_bus->address().isEmpty());
    }

    void cleanup()
    {
        // Each test's server and notifier are locals, so they are already destroyed when this ends
        // the bus.
        m_bus.reset();
    }

    // Each notification names the one it replaces by the id the server gave it.
    void eachTitleReplacesTheNotificationBefore()
    {
        FakeNotificationServer server;
        QVERIFY(server.start(m_bus->connect(QStringLiteral("server"))));
        NowPlayingNotifier notifier(m_bus->connect(QStringLiteral("player")));
        // answered fires once for each finished notify call, so waiting on its count tells when
        // the server's list is complete.
        QSignalSpy answered(&notifier, &NowPlayingNotifier::answered);

        const QStringList titles = {"Artist A - Song 1", "Artist B - Song 2", "Artist C - Song 3"};
        for (const QString &title : titles) {
            notifier.notify(title, QStringLiteral("Radio Loopback"));
            // Waiting after each title keeps exactly one call in flight. For the second title,
            // indexOf gives 1, so the loop waits for a count of 2. The titles are distinct, so
            // indexOf is exact.
            QTRY_COMPARE(answered.count(), int(titles.indexOf(title)) + 1);
        }

        QCOMPARE(server.calls.size(), titles.size());
        // The first notification has nothing to replace, so it carries id 0.
        QCOMPARE(server.calls[0].replacesId, 0u);
        for (qsizetype i = 0; i < server.calls.size(); ++i) {
            const FakeNotificationServer::Call &call = server.calls[i];
            QCOMPARE(call.summary, titles[i]);
            QCOMPARE(call.body, QStringLiteral("Radio Loopback"));
            // The icon and the desktop-entry hint carry the same name.
            QCOMPARE(call.appIcon, QStringLiteral("quillo-vela"));
            QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("quillo-vela"));
            // From the second call on, replacesId is the previous call's answered id. For example,
            // if call 0 was answered with 7, call 1 sends 7.
            if (i > 0)
                QCOMPARE(call.replacesId, server.calls[i - 1].answeredId);
        }
        // lastId() holds the id from the most recent answer.
        QCOMPARE(notifier.lastId(), server.calls.last().answeredId);
    }

    // The station's logo, a local PNG, goes as the image-path hint; without one there is none.
    void logoGoesAsTheImagePath()
    {
        FakeNotificationServer server;
        QVERIFY(server.start(m_bus->connect(QStringLiteral("server"))));
        NowPlayingNotifier notifier(m_bus->connect(QStringLiteral("player")));
        QSignalSpy answered(&notifier, &NowPlayingNotifier::answered);

        // The path contains a space, so the hint becomes a file URL with that space encoded as
        // %20.
        notifier.notify(QStringLiteral("Song"), QStringLiteral("Radio"), QStringLiteral("/tmp/logos/ab 12.png"));
        QTRY_COMPARE(answered.count(), 1);
        // The second notify leaves out the logo argument.
        notifier.notify(QStringLiteral("Next song"), QStringLiteral("Radio"));
        QTRY_COMPARE(answered.count(), 2);

        QCOMPARE(server.calls.size(), 2);
        QCOMPARE(server.calls[0].hints.value(QStringLiteral("image-path")).toString(), QStringLiteral("file:///tmp/logos/ab%2012.png"));
        // Without a logo the hint is left out entirely rather than sent empty.
        QVERIFY(!server.calls[1].hints.contains(QStringLiteral("image-path")));
    }

    // There are two rows. A server that lists only "body" gets the station name unchanged. One
    // that also lists "body-markup" gets &, < and > as entities.
    void stationNameIsEscapedForAServerThatReadsMarkup_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("body");
        QTest::newRow("plain body") << QStringList{"body"} << QStringLiteral("Rock & Roll <FM>");
        QTest::newRow("body markup") << QStringList{"body", "body-markup"}
                                     << QStringLiteral("Rock &amp; Roll &lt;FM&gt;");
    }

    // The summary is plain text for every server; the body is markup for those that say so.
    void stationNameIsEscapedForAServerThatReadsMarkup()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, body);
        FakeNotificationServer server;
        // The capabilities are set before start so the server reports them when the notifier asks.
        server.capabilities = capabilities;
        QVERIFY(server.start(m_bus->connect(QStringLiteral("server"))));
        NowPlayingNotifier notifier(m_bus->connect(QStringLiteral("player")));
        QSignalSpy answered(&notifier, &NowPlayingNotifier::answered);
        notifier.notify(QStringLiteral("Simon & Garfunkel - <Live>"), QStringLiteral("Rock & Roll <FM>"));
        QTRY_COMPARE(answered.count(), 1);
        QCOMPARE(server.calls.size(), 1);
        // The summary keeps & and < as they are, even for the markup row.
        QCOMPARE(server.calls[0].summary, QStringLiteral("Simon & Garfunkel - <Live>"));
        QCOMPARE(server.calls[0].body, body);
    }

    // Titles that come while the server has not answered yet: the newest one follows the
    // answer, replacing the notification just shown; those in between are never shown.
    void titlesComingFasterThanTheServerAnswersKeepTheChain()
    {
        FakeNotificationServer server;
        QVERIFY(server.start(m_bus->connect(QStringLiteral("server"))));
        NowPlayingNotifier notifier(m_bus->connect(QStringLiteral("player")));
        QSignalSpy answered(&notifier, &NowPlayingNotifier::answered);

        // The three notify calls go back to back. First is still unanswered when Second and Third
        // arrive.
        notifier.notify(QStringLiteral("First"), QStringLiteral("Station"));
        notifier.notify(QStringLiteral("Second"), QStringLiteral("Station"));
        notifier.notify(QStringLiteral("Third"), QStringLiteral("Station"));
        // Only two answers come, for First and Third. Second was overtaken by Third while the
        // notifier waited.
        QTRY_COMPARE(answered.count(), 2);
        // The pause gives any extra call time to reach the server, so a Second that had been sent
        // would be counted below.
        QTest::qWait(200);

        QCOMPARE(server.calls.size(), 2);
        QCOMPARE(server.calls[0].summary, QStringLiteral("First"));
        QCOMPARE(server.calls[1].summary, QStringLiteral("Third"));
        // Third goes out only after First's answer, which is how it can name First's id.
        QCOMPARE(server.calls[1].replacesId, server.calls[0].answeredId);
    }

    // A bus without a notification server: the calls fail quietly and the next title still
    // goes out, so a server that starts later is reached.
    void withoutAServerNothingHappens()
    {
        // No server has been started on this bus yet.
        NowPlayingNotifier notifier(m_bus->connect(QStringLiteral("player")));
        QSignalSpy answered(&notifier, &NowPlayingNotifier::answered);
        notifier.notify(QStringLiteral("Nobody listens"), QStringLiteral("Station"));
        // The failed call still emits answered, which is what the test waits on.
        QTRY_COMPARE(answered.count(), 1);
        // A failed call gives no id, so lastId() stays 0.
        QCOMPARE(notifier.lastId(), 0u);

        FakeNotificationServer server;
        QVERIFY(server.start(m_bus->connect(QStringLiteral("server"))));
        notifier.notify(QStringLiteral("Now somebody does"), QStringLiteral("Station"));
        QTRY_COMPARE(answered.count(), 2);
        QCOMPARE(server.calls.size(), 1);
        // Because no id was ever received, the first call that reaches a server replaces nothing.
        QCOMPARE(server.calls[0].replacesId, 0u);
    }

    void withoutABusNothingHappens()
    {
        // The socket path does not exist, so this connection is never connected.
        NowPlayingNotifier notifier(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"),
                                                                  QStringLiteral("nowhere")));
        QSignalSpy answered(&notifier, &NowPlayingNotifier::answered);
        notifier.notify(QStringLiteral("Title"), QStringLiteral("Station"));
        // With no bus at all, answered is never emitted, unlike the case where the server is
        // missing. A fixed wait is the only way to show that nothing arrives.
        QTest::qWait(100);
        QCOMPARE(answered.count(), 0);
        QCOMPARE(notifier.lastId(), 0u);
        // Removes the named connection so the name "nowhere" is free again.
        QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
    }

private:
    std::unique_ptr<PrivateSessionBus> m_bus;
};

// A QCoreApplication is enough here, since no widgets are created.
QTEST_GUILESS_MAIN(TestNowPlayingNotifications)
#include "test_now_playing_notifications.moc"
