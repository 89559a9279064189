/*
 * Checks that ReminderNotifier shows reminders through a fake notification server and turns the
 * server's "watch" action into a watchAsked signal that carries the reminder's station. Each test
 * gets a fresh private session bus. The fake server and the notifier join it as separate clients.
 * Every notify call is followed by one answered signal, which is emitted even when no server is
 * present. The tests wait for those signals before invoking actions on the server. The last test
 * feeds the notifier from a SchedulerBench through Scheduler::remind.
 */
#include "FakeNotificationServer.h"
#include "PrivateSessionBus.h"
#include "ReminderNotifier.h"
#include "SchedulerBench.h"

#include <QTest>

#include <ctime>
#include <memory>

namespace {

// Every reminder is given the channel "one.tv" and lasts an hour. Only the station, title and
// start vary, and these are what the tests read back.
ProgrammeEntry reminderOf(const Station &station, const QString &title, qint64 start)
{
    ProgrammeEntry reminder;
    reminder.kind = ProgrammeEntry::Kind::Reminder;
    reminder.station = station;
    reminder.programme = {QStringLiteral("one.tv"), title, start, start + Hour};
    return reminder;
}

} // namespace

// Reminders reach the desktop's notification server with a "Watch" action; choosing it asks
// for the programme's station.
class TestReminderNotifications : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fixing the zone to UTC and calling tzset, which makes the C library reread TZ, pins the
        // time in the body: Noon + Hour reads as "13:00" on any machine.
        qputenv("TZ", "UTC");
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    void init()
    {
        // A bus per test keeps registered names and open notifications from leaking into the next
        // test. An empty address means the bus did not come up.
        m_bus = std::make_unique<PrivateSessionBus>();
        QVERIFY(!m_bus->address().isEmpty());
    }

    // The locals of each test are destroyed before cleanup runs, so the bus goes down only after
    // every client on it has gone.
    void cleanup() { m_bus.reset(); }

    void watchPlaysTheProgrammesStation()
    {
        FakeNotificationServer server;
        QVERIFY(server.start(m_bus->connect(QStringLiteral("server"))));
        ReminderNotifier notifier(m_bus->connect(QStringLiteral("player")));
        QSignalSpy answered(&notifier, &ReminderNotifier::answered);
        QSignalSpy watch(&notifier, &ReminderNotifier::watchAsked);
        // This station has every field set, so the == check on the returned station covers the
        // whole value and not just the name.
        const Station one{"TV One", "http://127.0.0.1:8000/one", {"http://127.0.0.1/page", "Agent"}, {}};
        const Station two = StationNamed("TV Two");
        notifier.notify(reminderOf(one, QStringLiteral("News"), Noon + Hour));
        notifier.notify(reminderOf(two, QStringLiteral("Film"), Noon + 2 * Hour));
        // D-Bus calls return asynchronously, so QTRY waits until both notifications have been
        // answered.
        QTRY_COMPARE(answered.size(), 2);

        QCOMPARE(server.calls.size(), 2);
        const FakeNotificationServer::Call &call = server.calls[0];
        QCOMPARE(call.summary, QStringLiteral("News"));
        QCOMPARE(call.body, QStringLiteral("TV One at 13:00"));
        QCOMPARE(call.actions, (QStringList{QStringLiteral("watch"), QStringLiteral("Watch")}));
        // A replacesId of zero asks the server for a new notification instead of replacing an
        // earlier one.
        QCOMPARE(call.replacesId, 0u);
        QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("quillo-vela"));
        QVERIFY(server.calls[1].answeredId != call.answeredId);

        // The second notification's action is invoked first, which shows that actions are matched
        // by notification id and not by the order of the calls.
        server.invokeAction(server.calls[1].answeredId, QStringLiteral("watch"));
        QTRY_COMPARE(watch.size(), 1);
        QCOMPARE(watch[0][0].value<Station>(), two);
        server.invokeAction(call.answeredId, QStringLiteral("watch"));
        QTRY_COMPARE(watch.size(), 2);
        QCOMPARE(watch[1][0].value<Station>(), one);
    }

    // Another action, a notification that is not a reminder, or one closed already: nothing.
    void otherActionsAskForNothing()
    {
        FakeNotificationServer server;
        QVERIFY(server.start(m_bus->connect(QStringLiteral("server"))));
        ReminderNotifier notifier(m_bus->connect(QStringLiteral("player")));
        QSignalSpy answered(&notifier, &ReminderNotifier::answered);
        QSignalSpy watch(&notifier, &ReminderNotifier::watchAsked);
        notifier.notify(reminderOf(StationNamed("TV One"), QStringLiteral("News"), Noon));
        QTRY_COMPARE(answered.size(), 1);
        const uint id = server.calls[0].answeredId;
        // Three wrong cases follow: the default action, an id the server never gave out, and the
        // right action on a notification that has already been closed.
        server.invokeAction(id, QStringLiteral("default"));
        server.invokeAction(id + 1, QStringLiteral("watch"));
        server.close(id);
        server.invokeAction(id, QStringLiteral("watch"));
        // A fixed wait is used because QTRY cannot wait for something that should never happen.
        QTest::qWait(200);
        QCOMPARE(watch.size(), 0);
    }

    void stationNameIsEscapedForAServerThatReadsMarkup_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("body");
        // Without the "body-markup" capability the body is sent raw. With it, "&", "<" and ">" in
        // the station name are escaped. The summary stays raw in both cases.
        QTest::newRow("plain body") << QStringList{"body", "actions"} << QStringLiteral("Rock & Roll <TV> at 12:00");
        QTest::newRow("body markup") << QStringList{"body", "body-markup", "actions"}
                                     << QStringLiteral("Rock &amp; Roll &lt;TV&gt; at 12:00");
    }

    void stationNameIsEscapedForAServerThatReadsMarkup()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, body);
        FakeNotificationServer server;
        server.capabilities = capabilities;
        QVERIFY(server.start(m_bus->connect(QStringLiteral("server"))));
        ReminderNotifier notifier(m_bus->connect(QStringLiteral("player")));
        QSignalSpy answered(&notifier, &ReminderNotifier::answered);
        notifier.notify(reminderOf(StationNamed("Rock & Roll <TV>"), QStringLiteral("Simon & Garfunkel"), Noon));
        QTRY_COMPARE(answered.size(), 1);
        QCOMPARE(server.calls[0].summary, QStringLiteral("Simon & Garfunkel"));
        QCOMPARE(server.calls[0].body, body);
    }

    // From the schedule to the desktop and back: the reminder is shown at the programme's
    // start, and its action asks for the station it was set for.
    void scheduledReminderLeadsToItsStation()
    {
        FakeNotificationServer server;
        QVERIFY(server.start(m_bus->connect(QStringLiteral("server"))));
        ReminderNotifier notifier(m_bus->connect(QStringLiteral("player")));
        QSignalSpy watch(&notifier, &ReminderNotifier::watchAsked);
        SchedulerBench bench;
        connect(bench.scheduler.get(), &Scheduler::remind, &notifier, &ReminderNotifier::notify);
        const Station one = StationNamed("TV One");
        bench.remindOf(one, QStringLiteral("News"), Noon + Hour, Noon + 2 * Hour);
        bench.scheduler->start();
        // One millisecond before the start no call may reach the server. The short wait gives any
        // stray asynchronous call time to arrive.
        bench.clock.advanceTo(Noon + Hour - 1);
        QTest::qWait(100);
        QCOMPARE(server.calls.size(), 0);
        bench.clock.advanceTo(Noon + Hour);
        QTRY_COMPARE(server.calls.size(), 1);
        QCOMPARE(server.calls[0].summary, QStringLiteral("News"));
        server.invokeAction(server.calls[0].answeredId, QStringLiteral("watch"));
        QTRY_COMPARE(watch.size(), 1);
        QCOMPARE(watch[0][0].value<Station>(), one);
    }

    void withoutAServerNothingHappens()
    {
        // No server is started on this bus, yet notify must still answer.
        ReminderNotifier notifier(m_bus->connect(QStringLiteral("player")));
        QSignalSpy answered(&notifier, &ReminderNotifier::answered);
        notifier.notify(reminderOf(StationNamed("TV One"), QStringLiteral("News"), Noon));
        QTRY_COMPARE(answered.size(), 1);
    }

private:
    std::unique_ptr<PrivateSessionBus> m_bus;
};

QTEST_GUILESS_MAIN(TestReminderNotifications)
#include "test_reminder_notifications.moc"
