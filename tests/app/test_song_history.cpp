/*
 * Tests SongHistory on its own, through files written into a temporary data directory, and inside
 * a running player, through titles reported by the engine the fixture records and through the What
 * played window. The history keeps entries newest first and is bounded three ways, by MaxEntries,
 * by MaxFileBytes of file and by MaxFieldLength per field; the tests build files that hit each
 * bound and read them back with a second SongHistory, as a new run would. The window tests share
 * fillHistory's three entries and a RecordingDialogs that records each dialog shown and answers
 * questions with answerYes.
 */
#include "FileFaults.h"
#include "PlayerExtras.h"
#include "PlayerFixture.h"
#include "RecordingDialogs.h"
#include "SongHistory.h"
#include "StationListView.h"
#include "TempDataDir.h"
#include "TfrmPlaylist.h"
#include "WhatPlayedWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Builds one file line of time, station and title separated by tabs; the minute is number modulo
// 60, zero-padded, so 75 gives 10:15:00 with "Station 75" and "Title 75". Times repeat after 60
// numbers, so the order checks depend on a line's place in the file, not on its time.
QByteArray historyLine(int number)
{
    return QStringLiteral("2026-12-13T10:%1:00\tStation %2\tTitle %2\n")
        .arg(number % 60, 2, 10, QChar(u'0'))
        .arg(number)
        .toUtf8();
}

// As long as an entry may be, in characters of three bytes each: the bound of the file is
// reached long before MaxEntries such lines.
SongHistory::Entry longEntry(int number)
{
    // The filler is MaxFieldLength copies of a three-byte character and serves as the station; the
    // title puts the number first and is cut back to the same length, so titles stay distinct. The
    // time is a base time plus number seconds.
    const QString filler(SongHistory::MaxFieldLength, QChar(0x20ac));
    const QString title = (QStringLiteral("Title %1 ").arg(number) + filler).left(SongHistory::MaxFieldLength);
    return {QDateTime(QDate(2026, 12, 13), QTime(0, 0)).addSecs(number), filler, title};
}

} // namespace

// The song history: its file in the data directory, the titles the player hears, and the
// "What played" window.
class TestSongHistory : public QObject
{
    Q_OBJECT

private slots:
    // Only the newest entries are kept, and the file holds exactly what a new run reads.
    void keepsTheLastThousandNewestFirst()
    {
        TempDataDir dir;
        QByteArray full;
        // Written from MaxEntries − 1 down to 0, so the file begins with the highest number and
        // ends with Title 0, the oldest.
        for (int i = SongHistory::MaxEntries - 1; i >= 0; --i)
            full += historyLine(i);
        dir.write(SongHistory::FileName, full);
        {
            SongHistory history(dir.path());
            QCOMPARE(history.entries().size(), SongHistory::MaxEntries);
            const QDateTime now(QDate(2026, 12, 13), QTime(11, 0));
            QVERIFY(history.add({now, QStringLiteral("Station"), QStringLiteral("Newer")}));
            QVERIFY(history.add({now.addSecs(1), QStringLiteral("Station"), QStringLiteral("Newest")}));
            // Each add to a full history drops the oldest, so after two adds Title 1 and Title 0
            // are gone and Title 2 is last.
            QCOMPARE(history.entries().size(), SongHistory::MaxEntries);
            QCOMPARE(history.entries().first().title, QStringLiteral("Newest"));
            QCOMPARE(history.entries().last().title, QStringLiteral("Title 2"));
        }
        const QByteArray file = dir.read(SongHistory::FileName);
        // One newline per entry: the file has exactly as many lines as are kept.
        QCOMPARE(file.count('\n'), SongHistory::MaxEntries);
        QVERIFY(file.startsWith("2026-12-13T11:00:01\tStation\tNewest\n2026-12-13T11:00:00\tStation\tNewer\n"));
        QVERIFY(file.endsWith(historyLine(2)));
        // A fresh SongHistory on the same folder reads back what the first one wrote, times
        // included to the second.
        const SongHistory again(dir.path());
        QCOMPARE(again.entries().size(), SongHistory::MaxEntries);
        QCOMPARE(again.entries().first().title, QStringLiteral("Newest"));
        QCOMPARE(again.entries().first().time, QDateTime(QDate(2026, 12, 13), QTime(11, 0, 1)));
    }

    // Titles that fill the file up to its bound, and past it: the file stays readable, with
    // the newest entries in it and the oldest ones gone.
    void longTitlesKeepTheFileReadable_data()
    {
        QTest::addColumn<int>("added");
        QTest::newRow("up to the bound") << 0;
        QTest::newRow("one past it") << 1;
        QTest::newRow("many past it") << 40;
    }

    void longTitlesKeepTheFileReadable()
    {
        QFETCH(int, added);
        // Dividing the file bound by the byte size of one long entry gives how many such lines
        // fit; the next check makes sure this is below MaxEntries, so the byte bound is the one
        // under test.
        const qint64 lineSize = SongHistory::toFileBytes({longEntry(0)}).size();
        const int fitting = int(SongHistory::MaxFileBytes / lineSize);
        QVERIFY(fitting < SongHistory::MaxEntries);
        QList<SongHistory::Entry> newestFirst;
        // Built newest first: longEntry(fitting − 1) leads and longEntry(0) ends the list, as in
        // the file.
        for (int i = fitting - 1; i >= 0; --i)
            newestFirst.append(longEntry(i));
        TempDataDir dir;
        dir.write(SongHistory::FileName, SongHistory::toFileBytes(newestFirst));
        {
            SongHistory history(dir.path());
            QCOMPARE(history.entries().size(), fitting);
            // New numbers continue from fitting, each one newer than every entry already present.
            for (int i = fitting; i < fitting + added; ++i)
                QVERIFY(history.add(longEntry(i)));
            // The count stays at fitting because each added line must push out the oldest to keep
            // the file within its bound.
            QCOMPARE(history.entries().size(), fitting);
        }
        QVERIFY(dir.read(SongHistory::FileName).size() <= SongHistory::MaxFileBytes);
        const SongHistory again(dir.path());
        QCOMPARE(again.entries().size(), fitting);
        // With added = 1 the kept entries run from longEntry(1) to longEntry(fitting):
        // longEntry(0) has gone. With added = 0 the file is unchanged.
        QCOMPARE(again.entries().first().title, longEntry(fitting + added - 1).title);
        QCOMPARE(again.entries().last().title, longEntry(added).title);
    }

    // Whatever a station sends, each entry stays one line of three fields.
    void titlesCannotBreakTheFile()
    {
        TempDataDir dir;
        {
            SongHistory history(dir.path());
            // A tab in the station, or a line feed or carriage return in the title, would split
            // the line or add fields; each is read back as a single space.
            history.add({QDateTime::currentDateTime(), QStringLiteral("Tab\tStation"), QStringLiteral("Line\nBreak\rTitle")});
        }
        const SongHistory again(dir.path());
        QCOMPARE(again.entries().size(), 1);
        QCOMPARE(again.entries().first().station, QStringLiteral("Tab Station"));
        QCOMPARE(again.entries().first().title, QStringLiteral("Line Break Title"));
    }

    void readingIsBounded_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("entries");
        QByteArray many;
        // 1500 lines, of which the row expects only MaxEntries to be read.
        for (int i = 0; i < 1500; ++i)
            many += historyLine(i);
        QTest::newRow("more lines than kept") << many << SongHistory::MaxEntries;
        // Three bad lines, one without tabs, one with an empty time and one whose time does not
        // parse; only the two good lines around them count.
        QTest::newRow("damaged lines skipped") << historyLine(1) + "no tabs\n\tonly\ttabs\nnot-a-time\ta\tb\n" + historyLine(2)
                                               << 2;
        // Earlier versions wrote files past the bound: their newest entries that lie within it
        // are read, not the whole history lost.
        const QByteArray longField = QByteArray("\xe2\x82\xac").repeated(SongHistory::MaxFieldLength);
        const QByteArray longLine = "2026-12-13T10:00:00\t" + longField + '\t' + longField + '\n';
        // Counts how many long lines fit in MaxFileBytes; the file written is 100 lines longer,
        // and only that many entries are expected.
        const int fitting = int(SongHistory::MaxFileBytes / longLine.size());
        QTest::newRow("larger than the bound") << longLine.repeated(fitting + 100) << fitting;
        // A file at the bound made only of empty lines gives no entries.
        QTest::newRow("line breaks only") << QByteArray(SongHistory::MaxFileBytes, '\n') << 0;
    }

    void readingIsBounded()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, entries);
        TempDataDir dir;
        dir.write(SongHistory::FileName, content);
        const SongHistory history(dir.path());
        QCOMPARE(history.entries().size(), entries);
    }

    // A write that fails on a full disk leaves the file as it was.
    void aFailedWriteLeavesTheFileWhole()
    {
        TempDataDir dir;
        SongHistory history(dir.path());
        QVERIFY(history.add({QDateTime::currentDateTime(), QStringLiteral("Station"), QStringLiteral("Kept")}));
        const QByteArray before = dir.read(SongHistory::FileName);
        {
            // While this object lives, writes are held to the current file's size plus 10 bytes;
            // the new file, holding both entries, is larger, so add returns false.
            const FileSizeLimit fullDisk(before.size() + 10);
            QVERIFY(!history.add({QDateTime::currentDateTime(), QStringLiteral("Station"), QStringLiteral("A longer title")}));
        }
        QCOMPARE(dir.read(SongHistory::FileName), before);
        // Only the history file is in the folder afterwards: the failed write left no other file
        // behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{SongHistory::FileName});
    }

    // Each title the playing station sends is heard once, with the station's name.
    void theTitlesThePlayerHearsGoToTheHistory()
    {
        PlayerFixture fixture;
        fixture.dir.writeRadioCatalogue({{"Radio Loopback", "http://127.0.0.1:9/live"}, {"Other", "http://127.0.0.1:9/other"}});
        TForm1 *player = fixture.start();
        selectAndPlay(*player, 0);
        RecordingEngine &engine = fixture.mediaPlayer();
        // Status reports, even one that carries the title, add no entry; only reported titles
        // count.
        engine.reportStatus(QStringLiteral("Playing"));
        engine.reportStreamTitle(QStringLiteral("Artist - One"));
        engine.reportStatus(QStringLiteral("Playing - Artist - One"));
        engine.reportStreamTitle(QStringLiteral("Artist - Two"));
        // An empty title between two reports of the same title neither adds an entry nor makes the
        // second report count as new.
        engine.reportStreamTitle(QString());
        engine.reportStreamTitle(QStringLiteral("Artist - Two"));
        selectAndPlay(*player, 1);
        // The same title on another station is a new entry, under that station's name.
        engine.reportStreamTitle(QStringLiteral("Artist - Two"));

        const QList<SongHistory::Entry> &entries = player->application().extras().history().entries();
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0].station, QStringLiteral("Other"));
        QCOMPARE(entries[0].title, QStringLiteral("Artist - Two"));
        QCOMPARE(entries[1].station, QStringLiteral("Radio Loopback"));
        QCOMPARE(entries[1].title, QStringLiteral("Artist - Two"));
        QCOMPARE(entries[2].title, QStringLiteral("Artist - One"));
        // Entry times come from the clock when the title is heard; 60 s of slack covers a slow
        // run.
        QVERIFY(qAbs(entries[0].time.secsTo(QDateTime::currentDateTime())) < 60);
        QVERIFY(fixture.dir.read(SongHistory::FileName).contains("Other\tArtist - Two\n"));
    }

    // Two players on one folder: only the one holding it writes the history. The other keeps
    // what it hears for itself, and its "Clear history" says why the file stays.
    void aSecondPlayerLeavesTheHistoryAlone()
    {
        PlayerFixture fixture;
        fixture.dir.writeRadioCatalogue({{"First", "http://127.0.0.1:9/first"}, {"Second", "http://127.0.0.1:9/second"}});
        // A yes lets the second player's Clear history go on to the point where it reports why the
        // file stays.
        fixture.dialogs.answerYes = true;
        TForm1 *first = fixture.start();
        PlayerTestSetup secondEngines;
        // The second player shares the folder and the dialogs but has engines of its own, so its
        // titles come from secondEngines.
        const std::unique_ptr<PlayerApplication> secondPlayer = startPlayer(secondEngines.make(fixture.dir.path(), fixture.dialogs));
        TForm1 *second = &secondPlayer->playerWindow();
        QVERIFY(first->application().writesDataDirectory());
        QVERIFY(!second->application().writesDataDirectory());
        selectAndPlay(*first, 0);
        hear(fixture.mediaPlayer(), QStringLiteral("Artist - One"));
        const QByteArray written = fixture.dir.read(SongHistory::FileName);
        QVERIFY(written.contains("First\tArtist - One\n"));

        selectAndPlay(*second, 1);
        hear(secondEngines.mediaPlayer(), QStringLiteral("Artist - Two"));
        QCOMPARE(second->application().extras().history().entries().first().title, QStringLiteral("Artist - Two"));
        // The file is byte for byte what the first player wrote, though the second player's own
        // list has the new title.
        QCOMPARE(fixture.dir.read(SongHistory::FileName), written);

        second->application().extras().showWhatPlayed();
        second->application().extras().whatPlayedWindow()->findChild<QPushButton *>(QStringLiteral("historyClear"))->click();
        QCOMPARE(fixture.dialogs.shown.size(), 2);
        // The second dialog recorded is the error that names the history file.
        QCOMPARE(fixture.dialogs.shown[1].kind, RecordingDialogs::Shown::Error);
        QCOMPARE(fixture.dialogs.shown[1].text,
                 QStringLiteral("Another player uses this folder: %1 was left as it is.").arg(second->application().extras().history().filePath()));
        QCOMPARE(fixture.dir.read(SongHistory::FileName), written);

        hear(fixture.mediaPlayer(), QStringLiteral("Artist - Three"));
        const QByteArray after = fixture.dir.read(SongHistory::FileName);
        // The first player's write keeps its earlier line and puts the new one in front, and only
        // these two lines are there: nothing the second player heard got in.
        QVERIFY(after.endsWith(written));
        QCOMPARE(after.count('\n'), 2);
        QVERIFY(after.contains("First\tArtist - Three\n"));
    }

    // H opens the window from either window of the player.
    void theKeyOpensTheWindow()
    {
        PlayerFixture fixture;
        TForm1 *player = fixture.start();
        player->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(player));
        // H reaches the window only when it is active, hence the wait before the key press.
        QTest::keyClick(player, Qt::Key_H);
        QVERIFY(player->application().extras().whatPlayedWindow());
        QTRY_VERIFY(player->application().extras().whatPlayedWindow()->isVisible());
        QCOMPARE(player->application().extras().whatPlayedWindow()->windowTitle(), QStringLiteral("What played"));
    }

    void searchKeepsMatchingEntries_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        // With nothing typed every entry shows, newest first.
        QTest::newRow("nothing typed") << "" << QStringList{"Queen - Bohemian Rhapsody", "Abba - Waterloo", "News"};
        QTest::newRow("part of a title, any case") << "WATER" << QStringList{"Abba - Waterloo"};
        // Matches a station name, so the title heard on Jazz Radio shows.
        QTest::newRow("a station's name") << "jazz" << QStringList{"News"};
        QTest::newRow("blanks around") << "  queen " << QStringList{"Queen - Bohemian Rhapsody"};
        QTest::newRow("no match") << "polka" << QStringList{};
    }

    void searchKeepsMatchingEntries()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        TempDataDir dir;
        SongHistory history(dir.path());
        RecordingDialogs dialogs;
        fillHistory(history);
        WhatPlayedWindow window(history, dialogs);
        // Typed key by key, as a user would, so the window sees each edit of the box.
        QTest::keyClicks(&window.searchBox(), search);
        QCOMPARE(window.shownTitles(), shown);
    }

    // An entry added while the window is open shows at the top, under the same search.
    void newTitlesShowWhileOpen()
    {
        TempDataDir dir;
        SongHistory history(dir.path());
        RecordingDialogs dialogs;
        fillHistory(history);
        WhatPlayedWindow window(history, dialogs);
        // Set before the adds, so the search is in place when the new entries arrive.
        window.searchBox().setText(QStringLiteral("abba"));
        history.add({QDateTime::currentDateTime(), QStringLiteral("Pop"), QStringLiteral("Abba - SOS")});
        history.add({QDateTime::currentDateTime(), QStringLiteral("Pop"), QStringLiteral("Other")});
        // "Other" is added too but fails the search; the new match comes first.
        QCOMPARE(window.shownTitles(), (QStringList{"Abba - SOS", "Abba - Waterloo"}));
    }

    void copyPutsTheTitleOnTheClipboard()
    {
        TempDataDir dir;
        SongHistory history(dir.path());
        RecordingDialogs dialogs;
        fillHistory(history);
        WhatPlayedWindow window(history, dialogs);
        // Row 1 is the middle entry, since the list runs Queen, Waterloo, News.
        window.list().setCurrentItem(window.list().topLevelItem(1));
        window.findChild<QPushButton *>(QStringLiteral("historyCopy"))->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Abba - Waterloo"));
    }

    void clearingAsksFirst_data()
    {
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }

    void clearingAsksFirst()
    {
        QFETCH(bool, answerYes);
        TempDataDir dir;
        SongHistory history(dir.path());
        RecordingDialogs dialogs;
        dialogs.answerYes = answerYes;
        fillHistory(history);
        WhatPlayedWindow window(history, dialogs);
        window.findChild<QPushButton *>(QStringLiteral("historyClear"))->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].kind, RecordingDialogs::Shown::Question);
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Clear history"));
        QCOMPARE(window.shownTitles().isEmpty(), answerYes);
        // A fresh SongHistory reads the file, so a yes must empty the file as well as the window.
        QCOMPARE(SongHistory(dir.path()).entries().isEmpty(), answerYes);
    }

private:
    static void fillHistory(SongHistory &history)
    {
        // Three entries 200 s apart, with News the oldest and the Queen title the newest.
        const QDateTime start(QDate(2026, 12, 13), QTime(9, 0));
        history.add({start, QStringLiteral("Jazz Radio"), QStringLiteral("News")});
        history.add({start.addSecs(200), QStringLiteral("Pop"), QStringLiteral("Abba - Waterloo")});
        history.add({start.addSecs(400), QStringLiteral("Pop"), QStringLiteral("Queen - Bohemian Rhapsody")});
    }

    static void hear(RecordingEngine &engine, const QString &title)
    {
        engine.reportStatus(QStringLiteral("Playing"));
        engine.reportStreamTitle(title);
    }

    static void selectAndPlay(TForm1 &player, int row)
    {
        player.playlist().setActivePage(RadioCategory);
        player.playlist().namesList(RadioCategory).setSelectedRow(row);
        player.playlist().SelectStation(RadioCategory);
        // The row is selected and the station chosen before play, so play starts that row's
        // station.
        player.butPlayClick();
    }
};

QTEST_MAIN(TestSongHistory)
#include "test_song_history.moc"
