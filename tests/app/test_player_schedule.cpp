/*
 * Exercises PlayerSchedule inside a running player: scheduling and cancelling with the guide
 * grid's keys, guide refreshes moving scheduled entries, the Scheduled window's list, deletion and
 * alarms, recordings written from a loopback tone stream, reminder notifications over a private
 * session bus, missed recordings and rising alarms. init starts a player whose settings name a
 * three-programme guide around the current minute and a records folder, adds a Guide TV favourite
 * and builds a FakeScheduleClock at that minute. Each test then calls makeSchedule, with or
 * without a notifier, and moves the clock with advanceTo, advanceBy, jumpTo or setMsecs to make
 * the schedule act. cleanup resets the schedule before the fixture and clock it was built from.
 */
#include "FakeNotificationServer.h"
#include "FakeScheduleClock.h"
#include "FilesUnder.h"
#include "PlayerFixture.h"
#include "PrivateSessionBus.h"
#include "WaveTone.h"
#include "XmltvTime.h"

#include "GuideGrid.h"
#include "GuideShelf.h"
#include "GuideWindow.h"
#include "PlaybackSession.h"
#include "PlayerExtras.h"
#include "PlayerGuide.h"
#include "PlayerMenu.h"
#include "PlayerSchedule.h"
#include "ReminderNotifier.h"
#include "ScheduledWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimeEdit>
#include <QTimeZone>
#include <QTreeWidget>

#include <memory>

namespace {

// Link of the Guide TV favourite; entries made from the guide are expected to carry it as their
// station link.
const QByteArray GuideLink = "http://127.0.0.1:9/guide-tv";

// One XMLTV programme element on channel g, with start and stop written as XmltvTime stamps.
QByteArray programme(qint64 start, qint64 stop, const char *title)
{
    return "<programme start=\"" + XmltvTime(start) + "\" stop=\"" + XmltvTime(stop) + "\" channel=\"g\"><title>"
        + title + "</title></programme>";
}

// Every column's text of one top-level row, in column order; the row has to exist, since
// topLevelItem's result is used unchecked.
QStringList rowTexts(const QTreeWidget &list, int row)
{
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column)
        texts.append(list.topLevelItem(row)->text(column));
    return texts;
}

} // namespace

// The schedule in the player: R and Shift+R in the guide window, the "Scheduled..." window
// and its menu items, a run recording a loopback station while another plays, a reminder's
// "Watch" and an alarm. The schedule's clock is one the test moves.
class TestPlayerSchedule : public QObject
{
    Q_OBJECT

private:
    // The player under test, rebuilt by init.
    std::unique_ptr<PlayerFixture> m_fixture;
    // The clock the schedule reads; it starts at m_now, and only the test moves it.
    std::unique_ptr<FakeScheduleClock> m_clock;
    // Built by makeSchedule rather than init, so a test can pass a notifier, or drop and rebuild
    // it after moving the clock.
    std::unique_ptr<PlayerSchedule> m_schedule;
    // Seconds since the epoch, rounded down to the minute; every guide and schedule time here is
    // an offset from it.
    qint64 m_now = 0;
    // The records folder named in the settings; recordings go into a subfolder per station.
    QString m_records;

    TForm1 &player() { return *m_fixture->player(); }

    // Builds the schedule from the player's application and the fake clock, adds its items to the
    // tray and window menus, then starts it; the notifier defaults to null.
    void makeSchedule(ReminderNotifier *notifier = nullptr)
    {
        PlayerSchedule::Setup setup = ScheduleSetupOf(player().application(), *m_clock);
        setup.notifier = notifier;
        m_schedule = std::make_unique<PlayerSchedule>(std::move(setup));
        m_schedule->addMenuItems(player().trayMenu(), player().windowMenu());
        m_schedule->start();
    }

    // Opened again until the guide has been read.
    GuideGrid &openGuide()
    {
        // Each try reopens the window and checks the grid for rows; after 20 seconds without any
        // it only warns and returns the empty grid, leaving the caller's checks to fail.
        if (!QTest::qWaitFor([this] {
                player().application().guide().openWindow();
                return !player().application().guide().window()->grid().rows().isEmpty();
            }, 20000))
            qWarning("the guide was never read");
        return player().application().guide().window()->grid();
    }

    // Returns the first programme entry with the given title, or null when none has it.
    const ProgrammeEntry *entryTitled(const QString &title)
    {
        for (const ProgrammeEntry &entry : m_schedule->schedule().entries().programmes) {
            if (entry.programme.title == title)
                return &entry;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // Registered once for the whole run, as QSignalSpy and queued signals carrying a Station
        // require.
        qRegisterMetaType<Station>();
    }

    void init()
    {
        // At 10:37:42 this is 10:37:00; Ended Show then runs from two hours to ten minutes before
        // it, Evening News ten minutes either side, and Late Film from ten to thirty minutes
        // after.
        m_now = QDateTime::currentSecsSinceEpoch() / 60 * 60;
        m_fixture = std::make_unique<PlayerFixture>();
        m_fixture->dir.writeRadioCatalogue({{"Other Radio", "http://127.0.0.1:9/other"}});
        m_fixture->dir.write(QStringLiteral("guide.xml"),
                             "<?xml version=\"1.0\"?><tv><channel id=\"g\"><display-name>Guide TV</display-name></channel>"
                                 + programme(m_now - 7200, m_now - 600, "Ended Show")
                                 + programme(m_now - 600, m_now + 600, "Evening News")
                                 + programme(m_now + 600, m_now + 1800, "Late Film") + "</tv>");
        m_records = m_fixture->dir.filePath(QStringLiteral("records"));
        // Settings lines are CRLF-ended; one names the guide file and one the records folder.
        TForm1 *started = m_fixture->start("GuideSources=" + m_fixture->dir.filePath(QStringLiteral("guide.xml")).toUtf8()
                                           + "\r\nRecordFolder=" + m_records.toUtf8() + "\r\n");
        QVERIFY(started->application().library().favourites().add({"Guide TV", GuideLink, {}}));
        m_clock = std::make_unique<FakeScheduleClock>(m_now);
    }

    void cleanup()
    {
        // The schedule goes first, as it was set up from the player's application and the clock.
        m_schedule.reset();
        m_fixture.reset();
        m_clock.reset();
    }

    // R schedules the recording of the programme selected with the margins of the settings,
    // marks it and says so; R again calls it off. Shift+R asks for a reminder the same way.
    void rInTheGuideSchedulesAndCancels()
    {
        makeSchedule();
        GuideGrid &grid = openGuide();
        QCOMPARE(grid.rows().size(), 1);
        // Left and Right from the first selection reach Ended Show and Late Film in these tests,
        // so it starts on Evening News, the programme on now.
        QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(grid.rows()[0].programmes[*grid.currentProgramme()].title, QStringLiteral("Late Film"));

        QTest::keyClick(&grid, Qt::Key_R);
        const ProgrammeEntry *film = entryTitled(QStringLiteral("Late Film"));
        QVERIFY(film);
        QCOMPARE(film->kind, ProgrammeEntry::Kind::Recording);
        QCOMPARE(film->state, EntryState::Scheduled);
        QCOMPARE(film->station.link, GuideLink);
        // The entry keeps the guide's own start and stop, m_now+600 and m_now+1800; the margins
        // are stored apart rather than added to them.
        QCOMPARE(film->programme, (ScheduledProgramme{QStringLiteral("g"), QStringLiteral("Late Film"), m_now + 600, m_now + 1800}));
        QCOMPARE(film->margins, (RecordMargins{2, 5}));
        // Marks are keyed by station link and programme start.
        QVERIFY(grid.marks().recordings.contains({GuideLink, m_now + 600}));
        QVERIFY(player().application().guide().window()->details().contains(QStringLiteral("Recording scheduled")));
        QCOMPARE(player().statusText(), QStringLiteral("  Status: \"Late Film\" will be recorded"));

        QTest::keyClick(&grid, Qt::Key_R);
        // R on a scheduled programme leaves the entry in the list in the Cancelled state, and its
        // mark goes.
        QCOMPARE(entryTitled(QStringLiteral("Late Film"))->state, EntryState::Cancelled);
        QVERIFY(grid.marks().recordings.isEmpty());
        QVERIFY(!player().application().guide().window()->details().contains(QStringLiteral("Recording scheduled")));

        // After the cancel, Shift+R leaves a reminder mark and no recording mark.
        QTest::keyClick(&grid, Qt::Key_R, Qt::ShiftModifier);
        QVERIFY(grid.marks().reminders.contains({GuideLink, m_now + 600}));
        QVERIFY(grid.marks().recordings.isEmpty());
        QVERIFY(player().application().guide().window()->details().contains(QStringLiteral("Reminder set")));
        QTest::keyClick(&grid, Qt::Key_R, Qt::ShiftModifier);
        QVERIFY(grid.marks().reminders.isEmpty());
    }

    // A refreshed guide moves what is scheduled with its programme, and says when the programme
    // is gone.
    void aRefreshedGuideMovesWhatIsScheduled()
    {
        makeSchedule();
        GuideGrid &grid = openGuide();
        QTest::keyClick(&grid, Qt::Key_Right);
        QTest::keyClick(&grid, Qt::Key_R);
        QVERIFY(entryTitled(QStringLiteral("Late Film")));
        GuideShelf &shelf = player().application().guide().shelf();
        // A copy of the shelf's book with Late Film moved 15 minutes later, from m_now+600..1800
        // to m_now+1500..2700.
        GuideBook moved = shelf.book();
        QCOMPARE(moved.channels.size(), 1);
        for (GuideProgramme &programme : moved.channels[0].programmes) {
            if (programme.title == QLatin1String("Late Film")) {
                programme.start += 900;
                programme.stop += 900;
            }
        }
        // setBook alone carries the change into the schedule: the entry follows to m_now+1500 and
        // stays Scheduled.
        shelf.setBook(moved);
        QCOMPARE(entryTitled(QStringLiteral("Late Film"))->programme.start, m_now + 1500);
        QCOMPARE(entryTitled(QStringLiteral("Late Film"))->state, EntryState::Scheduled);

        // Another programme where it was: the guide covers its time, and it is not there.
        GuideBook without = moved;
        // Late Film is renamed, so no programme of that title is left, and Other Film's span
        // m_now+600..2400 holds the entry's start at m_now+1500.
        for (GuideProgramme &programme : without.channels[0].programmes) {
            if (programme.title == QLatin1String("Late Film")) {
                programme.title = QStringLiteral("Other Film");
                programme.start = m_now + 600;
                programme.stop = m_now + 2400;
            }
        }
        shelf.setBook(without);
        QCOMPARE(entryTitled(QStringLiteral("Late Film"))->state, EntryState::Vanished);
    }

    // A programme that has ended is not scheduled; one that is on is, at once recording.
    void onlyWhatHasNotEndedIsScheduled()
    {
        makeSchedule();
        GuideGrid &grid = openGuide();
        QTest::keyClick(&grid, Qt::Key_Left);
        QCOMPARE(grid.rows()[0].programmes[*grid.currentProgramme()].title, QStringLiteral("Ended Show"));
        QTest::keyClick(&grid, Qt::Key_R);
        QVERIFY(m_schedule->schedule().entries().programmes.isEmpty());
        QCOMPARE(player().statusText(), QStringLiteral("  Status: \"Ended Show\" has ended"));

        // Right from Ended Show lands on Evening News, which began ten minutes ago, so its entry
        // starts in the Recording state at once.
        QTest::keyClick(&grid, Qt::Key_Right);
        QTest::keyClick(&grid, Qt::Key_R);
        QCOMPARE(entryTitled(QStringLiteral("Evening News"))->state, EntryState::Recording);
    }

    // The window and the tray menu both hold "Scheduled..." after their "TV guide...".
    void bothMenusOpenTheScheduledWindow_data()
    {
        QTest::addColumn<bool>("tray");
        QTest::newRow("tray menu") << true;
        QTest::newRow("window menu") << false;
    }

    void bothMenusOpenTheScheduledWindow()
    {
        QFETCH(bool, tray);
        makeSchedule();
        QMenu &menu = tray ? player().trayMenu() : static_cast<QMenu &>(player().windowMenu());
        const QStringList captions = MenuCaptions(menu);
        QCOMPARE(captions.at(captions.indexOf(QStringLiteral("TV guide...")) + 1), QStringLiteral("Scheduled..."));
        const QList<QAction *> items = menu.actions();
        // Found by its object name Scheduled1 rather than its caption, then triggered as a click
        // would be.
        const auto item = std::find_if(items.begin(), items.end(),
                                       [](const QAction *action) { return action->objectName() == QLatin1String("Scheduled1"); });
        QVERIFY(item != items.end());
        (*item)->trigger();
        // window() is non-null once the item has opened the window.
        QVERIFY(m_schedule->window());
        QVERIFY(QTest::qWaitForWindowExposed(m_schedule->window()));
    }

    // Recordings, reminders and alarms are listed with their station, programme, local times
    // and state; Delete calls off what is to come, then removes it; an alarm is added for the
    // station selected in the player.
    void scheduledWindowListsDeletesAndAddsAlarms()
    {
        makeSchedule();
        Schedule &schedule = m_schedule->schedule();
        const Station guideTv{"Guide TV", GuideLink, {}, {}};
        // Margins {1, 3} are minutes: the list shows one minute before and three after, m_now+540
        // and m_now+1980.
        QVERIFY(schedule.scheduleRecording(guideTv, {QStringLiteral("g"), QStringLiteral("Late Film"), m_now + 600, m_now + 1800}, {1, 3}));
        // A reminder for the programme on now; it lists after the recording.
        QVERIFY(schedule.scheduleReminder(guideTv, {QStringLiteral("g"), QStringLiteral("Evening News"), m_now - 600, m_now + 600}));
        m_schedule->openWindow();
        ScheduledWindow &window = *m_schedule->window();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTreeWidget &list = window.list();
        QCOMPARE(list.topLevelItemCount(), 2);
        // Times show in the local zone in the locale's short format, so the expected texts are
        // built the same way.
        const auto local = [](qint64 utc) { return QLocale().toString(QDateTime::fromSecsSinceEpoch(utc), QLocale::ShortFormat); };
        QCOMPARE(rowTexts(list, 0), (QStringList{"Recording", "Guide TV", "Late Film", local(m_now + 540), local(m_now + 1980), "scheduled"}));
        QCOMPARE(rowTexts(list, 1).first(3), (QStringList{"Reminder", "Guide TV", "Evening News"}));

        // Delete is the list's own key: it acts where the list has the focus, in the active window.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list.setFocus(Qt::OtherFocusReason);
        list.setCurrentItem(list.topLevelItem(0));
        // The first Delete on an entry still to come cancels it; the second removes the row.
        QTest::keyClick(&list, Qt::Key_Delete);
        QCOMPARE(rowTexts(list, 0).last(), QStringLiteral("cancelled"));
        QTest::keyClick(&list, Qt::Key_Delete);
        QCOMPARE(list.topLevelItemCount(), 1);
        QCOMPARE(rowTexts(list, 0).first(), QStringLiteral("Reminder"));

        // The alarm takes the player's current station, set here without playing it.
        player().session().setCurrentStation({"Other Radio", "http://127.0.0.1:9/other", {}, {}});
        window.alarmTime().setTime(QTime(6, 45));
        // Days 1 and 5 give bits 0 and 4, 0b10001: alarmDay(n) stands for bit n-1.
        window.alarmDay(1).setChecked(true);
        window.alarmDay(5).setChecked(true);
        window.findChild<QPushButton *>(QStringLiteral("AddAlarm"))->click();
        QCOMPARE(schedule.entries().alarms.size(), 1);
        const Alarm &alarm = schedule.entries().alarms.first();
        QCOMPARE(alarm.station.link, QByteArray("http://127.0.0.1:9/other"));
        QCOMPARE(alarm.minuteOfDay, 6 * 60 + 45);
        QCOMPARE(alarm.days, quint8(0b10001));
        QCOMPARE(rowTexts(list, 1).first(2), (QStringList{"Alarm", "Other Radio"}));
        // Column 3 holds the alarm time in the locale's short format.
        QCOMPARE(rowTexts(list, 1).at(3), QLocale().toString(QTime(6, 45), QLocale::ShortFormat));

        // Enter in the time adds one as well; none of the days ticked, it rings once.
        window.alarmDay(1).setChecked(false);
        window.alarmDay(5).setChecked(false);
        window.alarmTime().setTime(QTime(21, 5));
        QTest::keyClick(&window.alarmTime(), Qt::Key_Return);
        QCOMPARE(schedule.entries().alarms.size(), 2);
        QCOMPARE(schedule.entries().alarms.last().minuteOfDay, 21 * 60 + 5);
        // Column 2 holds the days; with no day bit set it reads once.
        QCOMPARE(rowTexts(list, 2).at(2), QStringLiteral("once"));
    }

    // At its time the run records the loopback station on a connection of its own into a file
    // named after the programme, while another station plays; the status line and the tray
    // tooltip say so meanwhile; at its end the recording is done and names its file.
    void scheduledRunRecordsWhileAnotherStationPlays()
    {
        // The loopback station stays up until this pointer goes at the end of the test.
        const std::unique_ptr<LoopbackStreamServer> station = EndlessToneStation({});
        makeSchedule();
        player().session().setCurrentStation({"Other Radio", "http://127.0.0.1:9/other", {}, {}});
        player().session().play();
        QTRY_VERIFY(player().session().isPlaying());
        const Station recorded{"Loopback FM", station->url(), {}, {}};
        const qint64 start = m_now + 60;
        // A 30-second programme on channel id l with zero margins, starting a minute from m_now.
        QVERIFY(m_schedule->schedule().scheduleRecording(recorded, {QStringLiteral("l"), QStringLiteral("Morning Show"), start, start + 30}, {0, 0}));

        // The recorder exists straight after advanceTo, with no waiting.
        m_clock->advanceTo(start);
        QCOMPARE(m_schedule->recorders().size(), 1);
        QVERIFY(player().statusText().endsWith(QStringLiteral(" - Recording \"Morning Show\"")));
        QCOMPARE(player().trayIcon().toolTip(), QStringLiteral("Quillo Vela\nRecording \"Morning Show\""));
        // Title, the local start with a dash between hour and minute, then .wav, inside a folder
        // named after the station.
        const QString name = QStringLiteral("Morning Show ") + QDateTime::fromSecsSinceEpoch(start).toString(QStringLiteral("yyyy-MM-dd HH-mm"))
            + QStringLiteral(".wav");
        const QString file = QDir(m_records).filePath(QStringLiteral("Loopback FM/") + name);
        // More than two seconds' worth of tone bytes shows audio is reaching the file.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(file).size() > 2 * ToneBytesPerSecond, 20000);
        QCOMPARE(entryTitled(QStringLiteral("Morning Show"))->file, file);
        QCOMPARE(player().session().playing().link, QByteArray("http://127.0.0.1:9/other"));
        QVERIFY(player().session().isPlaying());

        // At start+30 the programme has ended: no recorder is left and the entry is Done.
        m_clock->advanceTo(start + 30);
        QVERIFY(m_schedule->recorders().isEmpty());
        QCOMPARE(entryTitled(QStringLiteral("Morning Show"))->state, EntryState::Done);
        // FilesUnder gives paths relative to the records folder; this file must be the only one.
        QCOMPARE(FilesUnder(m_records), QStringList{QStringLiteral("Loopback FM/") + name});
        QVERIFY(QFile(file).open(QIODevice::ReadOnly));
        QVERIFY(!player().statusText().contains(QStringLiteral("Recording \"Morning Show\"")));
        // With no recording running, the tooltip is back to its first line alone.
        QCOMPARE(player().trayIcon().toolTip(), QStringLiteral("Quillo Vela"));
    }

    // A recording cut by the end of the player goes with the other cut recordings.
    void aRecordingCutByTheEndIsIncomplete()
    {
        const std::unique_ptr<LoopbackStreamServer> station = EndlessToneStation({});
        makeSchedule();
        const qint64 start = m_now + 60;
        QVERIFY(m_schedule->schedule().scheduleRecording({"Loopback FM", station->url(), {}, {}},
                                                         {QStringLiteral("l"), QStringLiteral("Cut Show"), start, start + 600}, {0, 0}));
        m_clock->advanceTo(start);
        // Waits until the recording has a file before the player is ended.
        QTRY_VERIFY_WITH_TIMEOUT(!entryTitled(QStringLiteral("Cut Show"))->file.isEmpty(), 20000);
        // Dropping the schedule mid-programme ends the run; the file is then expected under an
        // incomplete subfolder of the station's folder.
        m_schedule.reset();
        const QStringList files = FilesUnder(m_records);
        QCOMPARE(files.size(), 1);
        QVERIFY2(files[0].startsWith(QStringLiteral("Loopback FM/incomplete/Cut Show ")), qPrintable(files[0]));

        // Started again after the programme's end, the player tells the recording incomplete
        // and leaves its file where it is.
        m_clock->jumpTo(start + 700);
        makeSchedule();
        QCOMPARE(entryTitled(QStringLiteral("Cut Show"))->state, EntryState::Incomplete);
        // files holds relative paths, so it is joined to the records folder to match the entry's
        // path.
        QCOMPARE(entryTitled(QStringLiteral("Cut Show"))->file, QDir(m_records).filePath(files[0]));
        QCOMPARE(FilesUnder(m_records), files);
    }

    // The reminder's notification carries "Watch", which plays the programme's channel.
    void reminderWatchPlaysTheChannel()
    {
        // Notifications go over a private bus; the fake server and the notifier join it on
        // separate connections.
        PrivateSessionBus bus;
        QVERIFY(!bus.address().isEmpty());
        FakeNotificationServer server;
        QVERIFY(server.start(bus.connect(QStringLiteral("server"))));
        ReminderNotifier notifier(bus.connect(QStringLiteral("player")));
        QSignalSpy answered(&notifier, &ReminderNotifier::answered);
        makeSchedule(&notifier);
        QVERIFY(m_schedule->schedule().scheduleReminder({"Guide TV", GuideLink, {}, {}},
                                                        {QStringLiteral("g"), QStringLiteral("Late Film"), m_now + 600, m_now + 1800}));
        // The reminder fires at the programme's start, m_now+600.
        m_clock->advanceTo(m_now + 600);
        QTRY_COMPARE(answered.size(), 1);
        QCOMPARE(server.calls[0].summary, QStringLiteral("Late Film"));
        // Actions alternate key and label, as desktop notifications lay them out: key watch, label
        // Watch.
        QCOMPARE(server.calls[0].actions, (QStringList{QStringLiteral("watch"), QStringLiteral("Watch")}));
        QVERIFY(!player().session().isPlaying());
        // Invoking the action by key, on the id the server answered with, must start playing the
        // reminder's channel.
        server.invokeAction(server.calls[0].answeredId, QStringLiteral("watch"));
        QTRY_VERIFY(player().session().isPlaying());
        QCOMPARE(player().session().playing().link, GuideLink);
        QCOMPARE(player().session().playing().name, QByteArray("Guide TV"));
        // Reset while the bus and notifier, locals of this function, still exist, since the
        // schedule was given the notifier.
        m_schedule.reset();
    }

    // A recording whose time passed while the player did not run is told as missed, in a
    // notification and in the list.
    void whatWasMissedIsTold()
    {
        makeSchedule();
        QVERIFY(m_schedule->schedule().scheduleRecording({"Guide TV", GuideLink, {}, {}},
                                                         {QStringLiteral("g"), QStringLiteral("Late Film"), m_now + 600, m_now + 1800}, {0, 0}));
        // The first schedule is dropped while the recording is still ahead, as when the player is
        // not running.
        m_schedule.reset();
        PrivateSessionBus bus;
        QVERIFY(!bus.address().isEmpty());
        FakeNotificationServer server;
        QVERIFY(server.start(bus.connect(QStringLiteral("server"))));
        ReminderNotifier notifier(bus.connect(QStringLiteral("player")));
        QSignalSpy answered(&notifier, &ReminderNotifier::answered);
        // m_now+2000 is past the programme's end at m_now+1800, reached before the new schedule
        // starts.
        m_clock->jumpTo(m_now + 2000);
        makeSchedule(&notifier);
        QTRY_COMPARE(answered.size(), 1);
        QCOMPARE(server.calls[0].summary, QStringLiteral("Recording missed: Late Film"));
        QVERIFY(server.calls[0].body.startsWith(QStringLiteral("Guide TV, ")));
        // The missed notice carries no action, unlike a reminder's Watch.
        QVERIFY(server.calls[0].actions.isEmpty());
        m_schedule->openWindow();
        QCOMPARE(rowTexts(m_schedule->window()->list(), 0).last(), QStringLiteral("missed"));
        // Reset before the bus and notifier go, as in the reminder test.
        m_schedule.reset();
    }

    // An alarm plays its station at its time, from its start volume up to its own.
    void alarmPlaysItsStationRising()
    {
        makeSchedule();
        // Two minutes ahead, taken as local time, because an alarm holds a minute of the local
        // day.
        const QDateTime local = QDateTime::fromSecsSinceEpoch(m_now + 120);
        Alarm alarm;
        alarm.station = {"Other Radio", "http://127.0.0.1:9/other", {}, {}};
        alarm.minuteOfDay = local.time().hour() * 60 + local.time().minute();
        alarm.startVolume = 10;
        alarm.volume = 70;
        QVERIFY(m_schedule->schedule().addAlarm(alarm));
        // One minute on, the alarm is still ahead, so nothing plays yet.
        m_clock->advanceBy(60);
        QVERIFY(!player().session().isPlaying());
        m_clock->advanceTo(m_now + 120);
        QTRY_VERIFY(player().session().isPlaying());
        QCOMPARE(player().session().playing().link, alarm.station.link);
        QCOMPARE(player().session().volume(), 10);
        // The expected levels fit a rise of 2 per second from 10, capped at the alarm's 70: 10 + 2
        // × 15 = 40 after 15 seconds, and the cap by 40 seconds.
        m_clock->setMsecs((m_now + 120 + 15) * 1000);
        QTRY_COMPARE(player().session().volume(), 40);
        m_clock->setMsecs((m_now + 120 + 40) * 1000);
        QTRY_COMPARE(player().session().volume(), 70);
    }
};

QTEST_MAIN(TestPlayerSchedule)
#include "test_player_schedule.moc"
