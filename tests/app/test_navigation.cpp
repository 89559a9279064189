/*
 * Drives the player's next and previous buttons and its tray menu items over four station lists.
 * It checks which rows end up selected, which station becomes current and what the status and
 * playing lines say. init gives each test a fresh PlayerFixture whose lists hold predictable
 * names, such as s1-2 for row 2 of list 1, and cleanup destroys it. move is table-driven: it sets
 * the selections and the random box, marks a station named before as current, performs one action,
 * then compares the selections list by list.
 */
#include "PlayerFixture.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QTest>

namespace {

// What the listener does: "butNext" or "butPrev" press the window's buttons, any other name
// chooses that item of the tray menu.
using Action = QString;

// The named action must exist in the tray menu, where findChild looks it up by object name.
void act(TForm1 &player, const Action &action)
{
    if (action == u"butNext")
        player.butNextClick();
    else if (action == u"butPrev")
        player.butPrevClick();
    else
        player.trayMenu().findChild<QAction *>(action)->trigger();
}

struct Selection {
    int list;
    int row;
};

// Builds numbered lines from 0: lines(3, "s0-") gives s0-0, s0-1 and s0-2.
LineList lines(int count, const QByteArray &stem)
{
    LineList list;
    for (int i = 0; i < count; ++i)
        list.append(stem + QByteArray::number(i));
    return list;
}

} // namespace

Q_DECLARE_METATYPE(Selection)
Q_DECLARE_METATYPE(QList<Selection>)

class TestNavigation : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlayerFixture> fixture;

    TfrmPlaylist &playlist() { return fixture->player()->playlist(); }
    StationListView &list(int category) { return playlist().namesList(Category(category)); }

    // The lists are scanned in category order, so the result is ordered by category with at most
    // one entry per list. An empty result means nothing is selected anywhere.
    QList<Selection> selections()
    {
        QList<Selection> result;
        for (int category = 0; category < CategoryCount; ++category) {
            if (list(category).selectedRow() >= 0)
                result.append({category, list(category).selectedRow()});
        }
        return result;
    }

    // The counts are indexed by category, so the argument order must follow the category order.
    // Links and names are built from the same count, so each row gets one of each.
    void fillLists(int tv, int radio, int cams, int favourites)
    {
        const int counts[CategoryCount] = {tv, radio, cams, favourites};
        for (int category = 0; category < CategoryCount; ++category) {
            const LineList links = lines(counts[category], "link-" + QByteArray::number(category) + "-");
            const LineList names = lines(counts[category], "s" + QByteArray::number(category) + "-");
            // The favourites change only through their store, which keeps each row's station.
            if (category == FavouritesCategory) {
                fixture->player()->application().library().favourites().show(names, links);
                continue;
            }
            StationList &stations = playlist().stations(Category(category));
            stations.setLinks(links);
            stations.setNames(names);
        }
    }

private slots:
    void init()
    {
        fixture = std::make_unique<PlayerFixture>();
        fixture->open();
        // Five TV and five radio stations, one in list 2 and two in the favourites (list 3): the
        // sizes the rows of move depend on.
        fillLists(5, 5, 1, 2);
    }

    void cleanup() { fixture.reset(); }

    void move_data()
    {
        QTest::addColumn<QList<Selection>>("before");
        QTest::addColumn<bool>("random");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QList<Selection>>("after");
        QTest::addColumn<QByteArray>("current");

        const Action next = QStringLiteral("butNext");
        const Action prev = QStringLiteral("butPrev");
        // The expected current name is the chosen row's name; before means the current station was
        // left alone.
        QTest::newRow("next") << QList<Selection>{{0, 1}} << false << next << QList<Selection>{{0, 2}}
                              << QByteArray("s0-2");
        QTest::newRow("next wraps to the first") << QList<Selection>{{1, 4}} << false << next
                                                 << QList<Selection>{{1, 0}} << QByteArray("s1-0");
        QTest::newRow("previous wraps to the last") << QList<Selection>{{0, 0}} << false << prev
                                                    << QList<Selection>{{0, 4}} << QByteArray("s0-4");
        QTest::newRow("one entry reselects itself") << QList<Selection>{{2, 0}} << false << next
                                                    << QList<Selection>{{2, 0}} << QByteArray("s2-0");
        // With rows selected in two lists, the move happens in list 0 and the selection in list 1
        // is dropped.
        QTest::newRow("the earlier list wins") << QList<Selection>{{0, 3}, {1, 1}} << false << next
                                               << QList<Selection>{{0, 4}} << QByteArray("s0-4");
        // The test expects the first random draw to land on entry 0, whatever the selection.
        QTest::newRow("random: the first draw is entry 0") << QList<Selection>{{1, 3}} << true << next
                                                          << QList<Selection>{{1, 0}} << QByteArray("s1-0");
        QTest::newRow("random on two entries") << QList<Selection>{{3, 1}} << true << prev
                                               << QList<Selection>{{3, 0}} << QByteArray("s3-0");
        // The tray item switches to row 1 of list 1 and moves on from there, so NEXT1 ends on row
        // 2 and PREV1, below, on row 0. The selection in list 0 is dropped.
        QTest::newRow("radio NEXT switches to entry 1, then moves")
            << QList<Selection>{{0, 3}} << false << Action(QStringLiteral("NEXT1")) << QList<Selection>{{1, 2}}
            << QByteArray("s1-2");
        QTest::newRow("radio PREV") << QList<Selection>{{0, 3}} << false << Action(QStringLiteral("PREV1"))
                                    << QList<Selection>{{1, 0}} << QByteArray("s1-0");
        // When that list already has a selected row, the move starts from it: 3 becomes 4.
        QTest::newRow("radio with a selection does not switch")
            << QList<Selection>{{1, 3}} << false << Action(QStringLiteral("NEXT1")) << QList<Selection>{{1, 4}}
            << QByteArray("s1-4");
        // NEXT2 acts on list 3: row 1 of two is the last one, so next wraps to 0.
        QTest::newRow("favourites NEXT on two entries wraps to 0")
            << QList<Selection>{{2, 0}} << false << Action(QStringLiteral("NEXT2")) << QList<Selection>{{3, 0}}
            << QByteArray("s3-0");
        // STOP1 keeps both the selection and the current station. STOP2 still moves the selection
        // to row 1 of list 3, and PLAY1 does the same in list 1; both keep before as current.
        QTest::newRow("radio STOP does not switch") << QList<Selection>{{0, 3}} << false
                                                   << Action(QStringLiteral("STOP1")) << QList<Selection>{{0, 3}}
                                                   << QByteArray("before");
        QTest::newRow("favourites STOP switches without a selection")
            << QList<Selection>{{0, 3}} << false << Action(QStringLiteral("STOP2")) << QList<Selection>{{3, 1}}
            << QByteArray("before");
        QTest::newRow("radio PLAY switches and keeps the station")
            << QList<Selection>{{2, 0}} << false << Action(QStringLiteral("PLAY1")) << QList<Selection>{{1, 1}}
            << QByteArray("before");
    }

    void move()
    {
        QFETCH(QList<Selection>, before);
        QFETCH(bool, random);
        QFETCH(Action, action);
        QFETCH(QList<Selection>, after);
        QFETCH(QByteArray, current);

        for (const Selection &selection : before)
            list(selection.list).setSelectedRow(selection.row);
        playlist().setRandomChecked(random);
        // Sets a known current station, so that actions which choose no station leave its name as
        // before.
        fixture->player()->application().setCurrentStation({"before", "http://127.0.0.1/before"});
        act(*fixture->player(), action);

        QCOMPARE(selections().size(), after.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            QCOMPARE(selections()[i].list, after[i].list);
            QCOMPARE(selections()[i].row, after[i].row);
        }
        QCOMPARE(fixture->player()->session().current().name, current);
        // The status line is rewritten only when a station was chosen.
        if (current != "before")
            QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: ") + current + QStringLiteral(" selected."));
        const bool playItem = action == u"PLAY1";
        // Only PLAY1 is expected to start playing, and it plays the current station, not the
        // selected one.
        QCOMPARE(fixture->player()->playingText(), playItem ? QStringLiteral("Actual Playing: before") : QString());
    }

    void withoutSelectionAsksForOne_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("random");
        QTest::newRow("next") << Action(QStringLiteral("butNext")) << false;
        QTest::newRow("previous") << Action(QStringLiteral("butPrev")) << false;
        QTest::newRow("random") << Action(QStringLiteral("butNext")) << true;
    }

    // init fills the lists without selecting anything, so each action finds no row to move from.
    void withoutSelectionAsksForOne()
    {
        QFETCH(Action, action);
        QFETCH(bool, random);
        playlist().setRandomChecked(random);
        act(*fixture->player(), action);
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Select..."));
        QVERIFY(fixture->player()->session().current().name.isEmpty());
    }

    void switchToAShortListLeavesNothingSelected()
    {
        // Here the favourites hold a single row. NEXT2 would switch to row 1, which does not
        // exist, so nothing ends up selected and the player asks for a choice.
        fillLists(5, 1, 1, 1);
        list(0).setSelectedRow(2);
        act(*fixture->player(), QStringLiteral("NEXT2"));
        QVERIFY(selections().isEmpty());
        QCOMPARE(fixture->player()->statusText(), QStringLiteral("  Status: Select..."));
    }

    void trayRandomItemAndCheckBoxFollowEachOther()
    {
        QAction *randomize = fixture->player()->trayMenu().findChild<QAction *>(QStringLiteral("randomize1"));
        // Triggering the tray item checks the box at once. Clicking the box changes the tray item
        // only when the menu is about to show, which the emitted signal brings about.
        randomize->trigger();
        QVERIFY(playlist().isRandomChecked());
        playlist().randomCheckBox().click();
        QVERIFY(randomize->isChecked());
        emit fixture->player()->trayMenu().aboutToShow();
        QVERIFY(!randomize->isChecked());
    }
};

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
