/*
 * Drives a GuideWindow on a FakeGuideClock held ten minutes after Eight, shown in UTC, and checks
 * its GuideGrid: block geometry, painted pixels, which row and programme the keys select, the
 * details text, and the signals for playing, replaying, recording and reminding. Each test gets
 * its rows from one of two builders, so every expected index below refers to their fixed programme
 * order. Tests that read pixels or scroll bars first show the window and wait until it is exposed,
 * because layout and painting happen only then.
 */
#include "FakeGuideClock.h"
#include "GuideGrid.h"
#include "GuideWindow.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// Lets Qt::KeyboardModifiers serve as a QTest data column in the archive replay test.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

const qint64 Eight = 1797192000;  // Sunday 2026-12-13 20:00 UTC
const qint64 Now = Eight + 600;
const qint64 Day = 24 * 3600;

// Builds a programme lasting the given minutes from start; the other three fields stay empty.
GuideProgramme programme(qint64 start, qint64 minutes, const QString &title)
{
    return GuideProgramme{start, start + minutes * 60, title, {}, {}, {}};
}

// A channel with an archive of three days and one without, each with programmes from four
// days ago to tomorrow, as a guide shared with a deeper archive would hold them.
QList<GuideRow> pastOfTwoChannels()
{
    // The row fields in order are name, key, link, programmes and the playing flag; only the first
    // row gets catch-up facts, which this file treats as a three-day archive.
    QList<GuideRow> rows{
        {"Archive", "Archive", "http://127.0.0.1/archive", {}, false, {CatchupFacts::Mode::Shift, {}, 3, 0}},
        {"Plain", "Plain", "http://127.0.0.1/plain", {}, false},
    };
    for (GuideRow &row : rows) {
        row.programmes = {programme(Eight - 4 * Day, 60, "Four days ago"), programme(Eight - 2 * Day, 60, "Two days ago"),
                          programme(Eight - Day, 60, "Yesterday"), programme(Eight - 3 * 3600, 60, "Three hours ago"),
                          programme(Eight - 3600, 60, "An hour ago"), programme(Eight, 60, "Now"),
                          programme(Eight + Day, 60, "Tomorrow")};
    }
    return rows;
}

QList<GuideRow> threeChannels()
{
    // News is the one programme with a subtitle, a description and categories, so the details text
    // can be checked in full on it.
    GuideProgramme news = programme(Eight, 60, "News");
    news.subTitle = "Evening";
    news.description = "The day's news.";
    news.categories = QStringList{"News", "Current affairs"};
    return {
        {"One", "One", "http://127.0.0.1/one", {programme(Eight - 3600, 60, "Before"), news, programme(Eight + 3600, 30, "Film")}, false},
        {"Two", "Two", "http://127.0.0.1/two", {programme(Eight - 1800, 45, "Cartoons"), programme(Eight + 900, 60, "Quiz")}, true},
        {"Three", "Three", "http://127.0.0.1/three", {programme(Eight + 1800, 60, "Late")}, false},
    };
}

} // namespace

// The guide window's table on a clock that stands still at 20:10 UTC, shown in UTC.
class TestGuideWindow : public QObject
{
    Q_OBJECT

private:
    // Every test reads this clock, and none moves it, so the time is always ten minutes into News
    // and into Cartoons.
    FakeGuideClock clock{Now};

private slots:
    void laysOutTheTimeline()
    {
        GuideWindow window(clock, QTimeZone::utc());
        window.setRows(threeChannels());
        const GuideGrid &grid = window.grid();
        // The timeline starts 30 minutes ago, four pixels a minute after the names.
        QCOMPARE(grid.origin(), Now - 1800);
        QCOMPARE(grid.xOf(Now), GuideGrid::NameWidth + 30 * GuideGrid::PixelsPerMinute);
        QCOMPARE(grid.blockRect(0, 1), QRect(GuideGrid::NameWidth + 20 * 4, GuideGrid::HeaderHeight, 60 * 4, GuideGrid::RowHeight));
        // What began before the timeline is cut at its start.
        QCOMPARE(grid.blockRect(0, 0).left(), GuideGrid::NameWidth);
        // Before runs until Eight, so only its last 20 minutes, 80 pixels, fall on the timeline.
        QCOMPARE(grid.blockRect(0, 0).width(), 20 * 4);
        QCOMPARE(grid.blockRect(2, 0).top(), GuideGrid::HeaderHeight + 2 * GuideGrid::RowHeight);
        // The table is as wide as 24 and a half hours.
        window.resize(800, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int viewport = grid.viewport()->width();
        // The content is 30 minutes back plus 24 hours ahead at four pixels a minute, after the
        // names; the scroll bar's maximum is that width minus what the viewport shows.
        QCOMPARE(grid.horizontalScrollBar()->maximum(), GuideGrid::NameWidth + (24 * 60 + 30) * 4 - viewport);
    }

    void drawsTheLineAtNow()
    {
        GuideWindow window(clock, QTimeZone::utc());
        window.resize(800, 500);
        window.setRows(threeChannels());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = window.grid().viewport()->grab().toImage();
        const int x = window.grid().xOf(Now);
        // Four rows down is below the three channels, where no block is painted, so a red pixel
        // there can only come from the now line; twenty pixels to its right must not be red, so
        // the line is narrow.
        QCOMPARE(QColor(shown.pixel(x, GuideGrid::HeaderHeight + 4 * GuideGrid::RowHeight)), QColor(Qt::red));
        QVERIFY(QColor(shown.pixel(x + 20, GuideGrid::HeaderHeight + 4 * GuideGrid::RowHeight)) != QColor(Qt::red));
    }

    void opensOnThePlayingChannelAndShowsDetails()
    {
        GuideWindow window(clock, QTimeZone::utc());
        window.setRows(threeChannels());
        // Row 1 is the only row flagged playing, and its programme 0, Cartoons, is on air at ten
        // past eight, so that is where the window opens.
        QCOMPARE(window.grid().currentRow(), 1);
        QCOMPARE(window.grid().currentProgramme(), std::optional<int>(0));
        window.grid().select(0, 1);
        // The details give title and subtitle, then weekday and times with the categories in
        // brackets, then the description.
        QCOMPARE(window.details(), QStringLiteral("News - Evening\nSun 20:00-21:00  (News, Current affairs)\nThe day's news."));
    }

    void keysMoveAndPlay_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("programme");  // -1 for none
        // Every case starts on row 1, programme 0; Three has nothing on at ten past eight, so
        // keeping the moment lands on its first programme, Late.
        QTest::newRow("down keeps the moment") << QList<int>{Qt::Key_Down} << 2 << 0;
        // Moving up to row 0 lands on News, index 1, because that is on air at the moment kept.
        QTest::newRow("up to a row on air") << QList<int>{Qt::Key_Up} << 0 << 1;
        QTest::newRow("right to the next programme") << QList<int>{Qt::Key_Right} << 1 << 1;
        QTest::newRow("left stops at the first") << QList<int>{Qt::Key_Left} << 1 << 0;
        QTest::newRow("page down stops at the last row") << QList<int>{Qt::Key_PageDown} << 2 << 0;
        QTest::newRow("up stops at the first row") << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up} << 0 << 1;
        QTest::newRow("home back to now") << QList<int>{Qt::Key_Right, Qt::Key_Home} << 1 << 0;
        // T looks for the programme on at 20:15: on row 1 that is Quiz, which starts at exactly
        // that time.
        QTest::newRow("T to tonight at 20:15") << QList<int>{Qt::Key_T} << 1 << 1;
        // Up and Left put the selection on Before, and T then moves it forward to News, which
        // covers 20:15.
        QTest::newRow("T on a row with a later evening") << QList<int>{Qt::Key_Up, Qt::Key_Left, Qt::Key_T} << 0 << 1;
    }
    void keysMoveAndPlay()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, row);
        QFETCH(int, programme);
        GuideWindow window(clock, QTimeZone::utc());
        window.setRows(threeChannels());
        for (const int key : keys)
            QTest::keyClick(&window.grid(), Qt::Key(key));
        QCOMPARE(window.grid().currentRow(), row);
        QCOMPARE(window.grid().currentProgramme().value_or(-1), programme);
        QSignalSpy play(&window, &GuideWindow::playRequested);
        QTest::keyClick(&window.grid(), Qt::Key_Return);
        QCOMPARE(play.size(), 1);
        // The second argument of playRequested is the row's link, not a programme.
        QCOMPARE(play[0][1].toByteArray(), threeChannels()[row].link);
    }

    // A channel with an archive reaches back as far as its archive; Enter on a
    // programme that has ended replays it, on the one on now plays the channel (Shift+Enter:
    // from the programme's start). Without an archive, Enter always plays the channel.
    void pastProgrammesOfAnArchiveReplay_data()
    {
        QTest::addColumn<bool>("archive");
        QTest::addColumn<int>("lefts");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("asked");  // "replay TITLE" or "play"
        QTest::newRow("ended an hour ago") << true << 1 << Qt::KeyboardModifiers() << "replay Before";
        QTest::newRow("on now") << true << 0 << Qt::KeyboardModifiers() << "play";
        QTest::newRow("on now, from its start") << true << 0 << Qt::KeyboardModifiers(Qt::ShiftModifier) << "replay News";
        QTest::newRow("without an archive") << false << 1 << Qt::KeyboardModifiers() << "play";
    }

    void pastProgrammesOfAnArchiveReplay()
    {
        QFETCH(bool, archive);
        QFETCH(int, lefts);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, asked);
        QList<GuideRow> rows = threeChannels();
        // No row is flagged playing, so the selection starts on row 0, where Left steps from News
        // back to Before.
        for (GuideRow &row : rows)
            row.playing = false;
        if (archive)
            rows[0].catchup = {CatchupFacts::Mode::Shift, {}, 3, 0};
        GuideWindow window(clock, QTimeZone::utc());
        window.setRows(rows);
        // With an archive the timeline reaches back as many days as the archive keeps; without one
        // it starts GuideGrid::ShownBefore before now.
        QCOMPARE(window.grid().origin(), archive ? Now - 3 * Day : Now - GuideGrid::ShownBefore);
        for (int i = 0; i < lefts; ++i)
            QTest::keyClick(&window.grid(), Qt::Key_Left);
        QSignalSpy play(&window, &GuideWindow::playRequested);
        QSignalSpy replay(&window, &GuideWindow::replayRequested);
        QTest::keyClick(&window.grid(), Qt::Key_Return, modifiers);
        if (asked == QLatin1String("play")) {
            QCOMPARE(play.size(), 1);
            QCOMPARE(replay.size(), 0);
        } else {
            QCOMPARE(play.size(), 0);
            QCOMPARE(replay.size(), 1);
            QCOMPARE(QStringLiteral("replay ") + replay[0][1].value<GuideProgramme>().title, asked);
        }
        // The hint to replay from the archive only appears when the selected programme has ended
        // and its row has an archive.
        QCOMPARE(window.details().contains(QStringLiteral("replay it from the archive")), archive && lefts > 0);
    }

    // Each row shows what its channel keeps: the archive's three days, or two hours without
    // one, on a timeline that reaches back three days and that the scroll bar goes all along.
    void rowsReachBackAsFarAsTheirArchives()
    {
        GuideWindow window(clock, QTimeZone::utc());
        window.resize(800, 500);
        window.setRows(pastOfTwoChannels());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const GuideGrid &grid = window.grid();
        const auto titlesShown = [&grid](int row) {
            QStringList titles;
            for (const int i : grid.shownProgrammes(row))
                titles.append(grid.rows()[row].programmes[i].title);
            return titles;
        };
        // Row 0 keeps three days, so Four days ago, which ends before the origin, is not shown,
        // and Two days ago is.
        QCOMPARE(titlesShown(0), (QStringList{"Two days ago", "Yesterday", "Three hours ago", "An hour ago", "Now", "Tomorrow"}));
        // The row without an archive shows about two hours back: Three hours ago ends at 18:00,
        // before ten past six, and is dropped, while An hour ago is kept.
        QCOMPARE(titlesShown(1), (QStringList{"An hour ago", "Now", "Tomorrow"}));
        QCOMPARE(grid.origin(), Now - 3 * Day);
        QCOMPARE(grid.horizontalScrollBar()->minimum(), 0);
        QCOMPARE(grid.horizontalScrollBar()->maximum(), grid.xOf(Now + GuideGrid::ShownAhead) - grid.viewport()->width());
        // Two days ago starts after the origin, which lies ten minutes past three days back, so
        // its block begins to the right of the names.
        QVERIFY(grid.blockRect(0, 1).left() > GuideGrid::NameWidth);
        // It opens at now.
        QVERIFY(grid.horizontalScrollBar()->value() > grid.xOf(Now - 3600) - grid.viewport()->width());
    }

    // Ctrl+Left and Ctrl+Right go a day back and ahead at the time the programme selected
    // starts; arrows one programme; Enter on a programme of the archive's days replays it.
    void keysReachTheArchivesDays_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("replayed");
        QTest::newRow("a day back") << QStringList{"Ctrl+Left"} << 0 << "Yesterday" << true;
        QTest::newRow("two days back") << QStringList{"Ctrl+Left", "Ctrl+Left"} << 0 << "Two days ago" << true;
        // Each step keeps the start time of Now; three days back from it is ten minutes before the
        // origin, outside the archive, so the selection stays on Two days ago.
        QTest::newRow("no further than the archive") << QStringList{"Ctrl+Left", "Ctrl+Left", "Ctrl+Left", "Ctrl+Left"} << 0 << "Two days ago" << true;
        QTest::newRow("and ahead again") << QStringList{"Ctrl+Left", "Ctrl+Left", "Ctrl+Right"} << 0 << "Yesterday" << true;
        // Tomorrow has not ended, so Enter on it does not ask for a replay.
        QTest::newRow("ahead to tomorrow") << QStringList{"Ctrl+Right"} << 0 << "Tomorrow" << false;
        // Left walks one programme at a time: An hour ago, Three hours ago, Yesterday, then Two
        // days ago.
        QTest::newRow("arrows reach back too") << QStringList{"Left", "Left", "Left", "Left"} << 0 << "Two days ago" << true;
        // On the row without an archive neither Ctrl+Left nor Left goes past An hour ago, and
        // Enter there does not replay, since the row has no archive.
        QTest::newRow("not past two hours without an archive") << QStringList{"Down", "Ctrl+Left", "Left", "Left"} << 1 << "An hour ago" << false;
    }

    void keysReachTheArchivesDays()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, row);
        QFETCH(QString, selected);
        QFETCH(bool, replayed);
        GuideWindow window(clock, QTimeZone::utc());
        window.setRows(pastOfTwoChannels());
        for (const QString &key : keys) {
            // The key text is parsed into a key and its modifiers so that a combination such as
            // Ctrl+Left reaches keyClick as two parts.
            const QKeyCombination pressed = QKeySequence::fromString(key)[0];
            QTest::keyClick(&window.grid(), pressed.key(), pressed.keyboardModifiers());
        }
        const GuideGrid &grid = window.grid();
        QCOMPARE(grid.currentRow(), row);
        QVERIFY(grid.currentProgramme());
        QCOMPARE(grid.rows()[row].programmes[*grid.currentProgramme()].title, selected);
        QSignalSpy replay(&window, &GuideWindow::replayRequested);
        QTest::keyClick(&window.grid(), Qt::Key_Return);
        QCOMPARE(replay.size(), replayed ? 1 : 0);
        if (replayed)
            QCOMPARE(replay[0][1].value<GuideProgramme>().title, selected);
    }

    // Another channel played from anywhere moves the mark; what is selected stays, and the
    // search keeps the mark where it is.
    void markFollowsWhatPlays()
    {
        GuideWindow window(clock, QTimeZone::utc());
        window.setRows(threeChannels());
        window.grid().select(2, 0);
        // Marking by link flags only the row with that link and clears the flag on Two, which the
        // builder set.
        window.markPlaying("http://127.0.0.1/three");
        const auto marked = [&window] {
            QStringList names;
            for (const GuideRow &row : window.grid().rows()) {
                if (row.playing)
                    names.append(row.name);
            }
            return names;
        };
        QCOMPARE(marked(), QStringList{"Three"});
        QCOMPARE(window.grid().currentRow(), 2);
        // The search narrows the rows shown but leaves the playing flag where markPlaying put it.
        window.searchBox().setText(QStringLiteral("T"));
        QCOMPARE(marked(), QStringList{"Three"});
        // An empty link clears the mark from every row.
        window.markPlaying({});
        QCOMPARE(marked(), QStringList{});
    }

    void searchKeepsMatchingChannels()
    {
        GuideWindow window(clock, QTimeZone::utc());
        window.setRows(threeChannels());
        // The lowercase text keeps Three, so the search ignores case; One and Two do not contain
        // the letters.
        window.searchBox().setText(QStringLiteral("th"));
        QCOMPARE(window.grid().rows().size(), 1);
        QCOMPARE(window.grid().rows()[0].name, QStringLiteral("Three"));
        // Off the air now: the next programme is the one selected.
        QCOMPARE(window.details().section(u'\n', 0, 0), QStringLiteral("Late"));
        window.searchBox().clear();
        QCOMPARE(window.grid().rows().size(), 3);
    }

    // R asks to record the programme selected, Shift+R to be reminded of it; the row without
    // a programme selected asks for nothing.
    void rAsksToRecordAndShiftRToRemind()
    {
        GuideWindow window(clock, QTimeZone::utc());
        window.setRows(threeChannels());
        QSignalSpy record(&window, &GuideWindow::recordRequested);
        QSignalSpy remind(&window, &GuideWindow::remindRequested);
        // The selection starts on Cartoons in row 1, and Right moves it to Quiz.
        QTest::keyClick(&window.grid(), Qt::Key_Right);
        QTest::keyClick(&window.grid(), Qt::Key_R);
        QCOMPARE(record.size(), 1);
        // recordRequested carries the row first and the programme second.
        QCOMPARE(record[0][0].value<GuideRow>().link, QByteArray("http://127.0.0.1/two"));
        QCOMPARE(record[0][1].value<GuideProgramme>().title, QStringLiteral("Quiz"));
        QTest::keyClick(&window.grid(), Qt::Key_R, Qt::ShiftModifier);
        QCOMPARE(remind.size(), 1);
        // Shift+R asks only for a reminder, and the record count stays at one.
        QCOMPARE(record.size(), 1);
        QCOMPARE(remind[0][1].value<GuideProgramme>().title, QStringLiteral("Quiz"));
        // Row 0 with no programme selected, so R has nothing to record.
        window.grid().select(0, std::nullopt);
        QTest::keyClick(&window.grid(), Qt::Key_R);
        QCOMPARE(record.size(), 1);
    }

    // A programme to be recorded carries a red dot at its block's left and says so in the
    // details; one to be reminded of a ring.
    void marksWhatIsScheduled()
    {
        GuideWindow window(clock, QTimeZone::utc());
        window.resize(800, 500);
        window.setRows(threeChannels());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        GuideGrid &grid = window.grid();
        // blockRect is in content coordinates, so each block is shifted by the scroll position to
        // find it in the grabbed viewport.
        const QRect quiz = grid.blockRect(1, 1).translated(-grid.horizontalScrollBar()->value(), 0);
        const QRect film = grid.blockRect(0, 2).translated(-grid.horizontalScrollBar()->value(), 0);
        // The point eight pixels in from a block's left edge, at its vertical middle, is where the
        // dot is painted.
        const auto dotCentre = [](const QRect &block) { return QPoint(block.left() + 8, block.center().y()); };
        QVERIFY(QColor(grid.viewport()->grab().toImage().pixel(dotCentre(quiz))) != QColor(Qt::red));

        // The first list holds recordings and the second holds reminders, each as a link with a
        // start time; this records Quiz and sets a reminder for Film.
        window.setMarks({{{"http://127.0.0.1/two", Eight + 900}}, {{"http://127.0.0.1/one", Eight + 3600}}});
        const QImage shown = grid.viewport()->grab().toImage();
        QCOMPARE(QColor(shown.pixel(dotCentre(quiz))), QColor(Qt::red));
        // Film only has a reminder, and its ring must not paint this spot red the way a
        // recording's dot does.
        QVERIFY(QColor(shown.pixel(dotCentre(film))) != QColor(Qt::red));
        grid.select(1, 1);
        QVERIFY(window.details().contains(QStringLiteral("Recording scheduled")));
        QVERIFY(!window.details().contains(QStringLiteral("Reminder set")));
        grid.select(0, 2);
        QVERIFY(window.details().contains(QStringLiteral("Reminder set")));
        // Clearing the marks clears the details text at once, without selecting the programme
        // again.
        window.setMarks({});
        QVERIFY(!window.details().contains(QStringLiteral("Reminder set")));
    }

    void escapeClosesIt()
    {
        GuideWindow window(clock, QTimeZone::utc());
        window.setRows(threeChannels());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window is made active first so that the key press goes to it before the check that
        // it has been hidden.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window.grid(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestGuideWindow)
#include "test_guide_window.moc"
