/*
 * Tests the playlist window's search box. Each case loads names into the station pages, sets the
 * box text and starts a search through the Enter handler, the search button or real key clicks. It
 * then checks the selected row of the page's list and the status text the window sends to a
 * RecordingPlayer. The search must never select or play through the player. ScanStations, the scan
 * underneath, is also checked on its own.
 */
#include "StationLibrary.h"
#include "RecordingPlayer.h"
#include "StationListView.h"
#include "StationSearch.h"
#include "TempDataDir.h"
#include "TfrmPlaylist.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// One search in a sequence, with the page searched, the box text, and the expected selected row
// and status afterwards.
struct Step {
    int page;
    QString text;
    // -1 means no row is selected, as on a page with no entries.
    int selectedAfter;
    QString status;
};

Step found(int page, const QString &text, int index)
{
    return {page, text, index, QStringLiteral("  Status: Found at %1 position.").arg(index)};
}

// The caller gives the selection expected afterwards, since a miss can leave the previous one in
// place.
Step notFound(int page, const QString &text, int selectedAfter)
{
    return {page, text, selectedAfter, QStringLiteral("  Status: Not found.")};
}

LineList lines(const QList<QByteArray> &items)
{
    LineList list;
    for (const QByteArray &item : items)
        list.append(item);
    return list;
}

} // namespace

// The metatype declaration lets QList<Step> be used as a QTest data column.
Q_DECLARE_METATYPE(QList<Step>)

class TestStationSearch : public QObject
{
    Q_OBJECT

private slots:
    void search_data()
    {
        QTest::addColumn<QList<Step>>("steps");

        // "news" matches "News 24" at 2 and "World News" at 7. A third search goes on past 7 and
        // wraps back to 2.
        QTest::newRow("two matches, then the wrap")
            << QList<Step>{found(TvCategory, "news", 2), found(TvCategory, "news", 7), found(TvCategory, "news", 2)};
        QTest::newRow("one match keeps its place")
            << QList<Step>{found(TvCategory, "sports", 1), found(TvCategory, "sports", 1)};
        QTest::newRow("entry 0 is found first") << QList<Step>{found(TvCategory, "ab", 0)};
        // Text that differs only in case counts as the same search, so it continues from 2 to 7.
        QTest::newRow("a change of case only repeats")
            << QList<Step>{found(TvCategory, "news", 2), found(TvCategory, "News", 7)};
        // "new" is a different text, so the scan restarts at entry 0 and finds 2 again.
        QTest::newRow("another text starts again from entry 0")
            << QList<Step>{found(TvCategory, "news", 2), found(TvCategory, "news", 7), found(TvCategory, "new", 2)};
        QTest::newRow("substring, not prefix") << QList<Step>{found(TvCategory, "ather", 5)};
        // "CNN" finds "cnn daily" at 8. Case folding covers only A-Z, so "CAFÉ" misses entry 9 and
        // the selection stays at 8.
        QTest::newRow("only A-Z are folded") << QList<Step>{found(TvCategory, "CNN", 8),
                                                            notFound(TvCategory, "CAF\u00c9", 8)};
        QTest::newRow("Windows-1252 name") << QList<Step>{found(TvCategory, "caf\u00e9", 9)};
        QTest::newRow("UTF-8 name") << QList<Step>{found(TvCategory, "Z\u00fcrich", 10)};
        QTest::newRow("nothing matches: entry 0 selected") << QList<Step>{notFound(TvCategory, "opera", 0)};
        QTest::newRow("empty box") << QList<Step>{notFound(TvCategory, "", 0)};
        // The position carries across pages. The radio search continues after 2, skipping "News
        // Radio" at 0 and landing on "news talk" at 2.
        QTest::newRow("another page continues the search")
            << QList<Step>{found(TvCategory, "news", 2), found(RadioCategory, "news", 2)};
        // The cams page has no entries, so nothing is selected there and the status keeps its
        // previous text. The next TV search still continues to 7.
        QTest::newRow("empty page does nothing")
            << QList<Step>{found(TvCategory, "news", 2), {CamsCategory, "news", -1, "  Status: Found at 2 position."},
                           found(TvCategory, "news", 7)};
    }

    void search()
    {
        QFETCH(QList<Step>, steps);

        RecordingPlayer player;
        TempDataDir dir;
        StationLibrary library(dir.path());
        TfrmPlaylist window(player, library);
        window.stations(TvCategory)
            .setNames(lines({"ABC", "Sports", "News 24", "Kids", "Music", "Weather", "Films", "World News",
                             "cnn daily", "Caf\xe9 \xc9t\xe9", "Z\xc3\xbcrich"}));
        window.stations(RadioCategory).setNames(lines({"News Radio", "Jazz", "news talk"}));

        for (const Step &step : steps) {
            window.setActivePage(step.page);
            window.searchBox().setText(step.text);
            // Passing '\r' to the key handler stands for Enter in the box.
            window.edtSearchKeyPress(u'\r');
            QCOMPARE(window.namesList(Category(step.page)).selectedRow(), step.selectedAfter);
            QCOMPARE(player.status, step.status);
        }
        // Searching only moves list selections and the status. The player must see no selection or
        // playback.
        QCOMPARE(player.selections, 0);
        QCOMPARE(player.plays, 0);
    }

    void searchLeavesOtherListsAndTheStationAlone()
    {
        RecordingPlayer player;
        TempDataDir dir;
        StationLibrary library(dir.path());
        TfrmPlaylist window(player, library);
        window.stations(TvCategory).setNames(lines({"One", "Two"}));
        window.stations(RadioCategory).setNames(lines({"Radio One", "Radio Two"}));
        window.namesList(TvCategory).setSelectedRow(1);
        window.setActivePage(RadioCategory);
        window.searchBox().setText("two");
        // The button runs the same search as Enter and must touch only the active page's list.
        window.sBitBtn1Click();
        QCOMPARE(window.namesList(RadioCategory).selectedRow(), 1);
        QCOMPARE(window.namesList(TvCategory).selectedRow(), 1);
        // The number label keeps its default text, so a search does not count as choosing a
        // station.
        QCOMPARE(window.nrLabel().text(), QStringLiteral("Nr."));
        QCOMPARE(player.selections, 0);
    }

    void enterInTheBoxSearches()
    {
        RecordingPlayer player;
        TempDataDir dir;
        StationLibrary library(dir.path());
        TfrmPlaylist window(player, library);
        // The favourites page is filled through the library, not the window, yet the search must
        // still reach it.
        library.favourites().show(lines({"a", "b", "target"}), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.searchBox().setFocus();
        // Upper-case "TARGET" finds "target" through A-Z folding.
        QTest::keyClicks(&window.searchBox(), "TARGET");
        QTest::keyClick(&window.searchBox(), Qt::Key_Return);
        QCOMPARE(window.namesList(FavouritesCategory).selectedRow(), 2);
        QCOMPARE(player.status, QStringLiteral("  Status: Found at 2 position."));
    }

    void scanExaminesEveryEntryOnce()
    {
        const LineList names = lines({"x", "match", "y"});
        // The scan starts at entry 1 and examines that entry itself, so the match there is
        // returned.
        QCOMPARE(ScanStations(names, {"match"}, 1, true).index, 1);
        QVERIFY(ScanStations(names, {"match"}, 1, true).found);
        // Both an empty text list and an empty name list report no match.
        QVERIFY(!ScanStations(names, {}, 0, false).found);
        QVERIFY(!ScanStations(LineList(), {"x"}, 0, false).found);
    }
};

QTEST_MAIN(TestStationSearch)
#include "test_station_search.moc"
