/*
 * Drives the playlist window TfrmPlaylist with real mouse and keyboard events and checks what
 * reaches the player and the favourite files. For each test, init builds an OrderRecordingPlayer,
 * a temporary data directory, a StationLibrary on it and the window. It fills the TV, radio and
 * cams lists and five favourites f0 to f4, then shows the window; cleanup deletes them again. Most
 * mouse input goes to the window's handle at points mapped from a list's viewport. Results are
 * read from the player's recorded fields, from each list's selected row, and from favourites read
 * back with ReadFavouriteFiles.
 */
#include "CatalogueFiles.h"
#include "StationLibrary.h"
#include "LinkCodec.h"
#include "RecordingPlayer.h"
#include "StationListView.h"
#include "TempDataDir.h"
#include "TfrmPlaylist.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <tuple>

namespace {

// Copies the byte arrays into a LineList, one per line, in order.
LineList lines(const QList<QByteArray> &items)
{
    LineList list;
    for (const QByteArray &item : items)
        list.append(item);
    return list;
}

LineList linksOf(const QList<QByteArray> &names)
{
    QList<QByteArray> links;
    for (const QByteArray &name : names)
        links.append(EncodeLinkForStorage("http://127.0.0.1/" + name));
    return lines(links);
}

// Links and names go in at the same indexes, so row i has the link made from name i.
void fill(StationList &stations, const QList<QByteArray> &names)
{
    stations.setLinks(linksOf(names));
    stations.setNames(lines(names));
}

QPoint centreOf(StationListView &view, int row)
{
    // Centre of the row's rectangle, in the viewport's coordinates.
    return view.visualRect(view.model()->index(row, 0)).center();
}

// Keeps the order in which stations are made current and played.
class OrderRecordingPlayer : public RecordingPlayer
{
public:
    void setCurrentStation(const Station &station) override
    {
        // Recording after the base call puts each entry in after RecordingPlayer has taken the
        // station.
        RecordingPlayer::setCurrentStation(station);
        order.append(QStringLiteral("select ") + QString::fromUtf8(station.name));
    }
    void butPlayClick() override
    {
        RecordingPlayer::butPlayClick();
        // name is the player's current station when Play runs, so the entry shows which station
        // was played.
        order.append(QStringLiteral("play ") + QString::fromUtf8(name));
    }

    QStringList order;
};

} // namespace

class TestPlaylistWindow : public QObject
{
    Q_OBJECT

private:
    // Each pointer is made fresh in init and deleted in cleanup, so no test sees another test's
    // state.
    OrderRecordingPlayer *player = nullptr;
    TempDataDir *dir = nullptr;
    StationLibrary *library = nullptr;
    // Not owned: it points into the library's favourites store.
    FavouritesStore *favourites = nullptr;
    TfrmPlaylist *window = nullptr;

    StationListView &list(Category category) { return window->namesList(category); }

    // Mouse input goes through the window, as the window system delivers it: a double click
    // is told from two clicks there, and a release reaches the list that had the press.
    QPoint inWindow(StationListView &view, int row)
    {
        // Events go to the window handle, so the row's centre is mapped from viewport coordinates
        // to window coordinates.
        return view.viewport()->mapTo(window, centreOf(view, row));
    }
    void press(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(window->windowHandle(), button, modifiers, at);
    }
    void release(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseRelease(window->windowHandle(), button, modifiers, at);
    }
    // Clicks that follow each other make no double click: the test clock moves on between.
    void click(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(window->windowHandle(), button, modifiers, at);
    }

private slots:
    void init()
    {
        player = new OrderRecordingPlayer;
        dir = new TempDataDir;
        library = new StationLibrary(dir->path());
        favourites = &library->favourites();
        // The window is built on references to the player and the library, and cleanup deletes it
        // before either of them.
        window = new TfrmPlaylist(*player, *library);
        // TV rows: 0 ABC, 1 BBC One, 2 CNN; the tests below rely on these indexes.
        fill(window->stations(TvCategory), {"ABC", "BBC One", "CNN"});
        fill(window->stations(RadioCategory), {"Radio 1", "Radio 2"});
        fill(window->stations(CamsCategory), {"Harbour"});
        const QList<QByteArray> favouriteNames{"f0", "f1", "f2", "f3", "f4"};
        // Goes through the store, so the favourites page and the store share one list.
        favourites->show(lines(favouriteNames), linksOf(favouriteNames));
        window->show();
        // Mouse events at mapped points need the window laid out and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanup()
    {
        delete window;
        delete library;
        delete dir;
        delete player;
    }

    void clickSelectsTheStation()
    {
        window->setActivePage(TvCategory);
        // The program's selection on the favourites page must be cleared by the click on another
        // page.
        list(FavouritesCategory).setSelectedRow(2);
        // Unlike most tests here, this click goes straight to the viewport.
        QTest::mouseClick(list(TvCategory).viewport(), Qt::LeftButton, {}, centreOf(list(TvCategory), 0));

        QCOMPARE(player->name, QByteArray("ABC"));
        QCOMPARE(player->link, QByteArray("http://127.0.0.1/ABC"));
        // The number label counts from 1.
        QCOMPARE(window->nrLabel().text(), QStringLiteral("Nr. 1"));
        QCOMPARE(player->status, QStringLiteral("  Status: ABC selected."));
        QCOMPARE(list(TvCategory).selectedRow(), 0);
        QCOMPARE(list(RadioCategory).selectedRow(), -1);
        QCOMPARE(list(FavouritesCategory).selectedRow(), -1);
    }

    void selectingOnAnotherPageClearsTheFirst()
    {
        // Selected by the program, then made current by calling the list's handler directly.
        list(TvCategory).setSelectedRow(1);
        window->lbTvClick();
        window->setActivePage(RadioCategory);
        QTest::mouseClick(list(RadioCategory).viewport(), Qt::LeftButton, {}, centreOf(list(RadioCategory), 1));
        QCOMPARE(player->name, QByteArray("Radio 2"));
        // Selecting on the radio page clears the TV selection.
        QCOMPARE(list(TvCategory).selectedRow(), -1);
        QCOMPARE(window->nrLabel().text(), QStringLiteral("Nr. 2"));
    }

    void keyboardSelectionSelectsTheStation()
    {
        window->setActivePage(TvCategory);
        list(TvCategory).setSelectedRow(0);
        list(TvCategory).setFocus();
        // The arrow key moves the selection, and that makes the station current just as a click
        // does.
        QTest::keyClick(&list(TvCategory), Qt::Key_Down);
        QCOMPARE(list(TvCategory).selectedRow(), 1);
        QCOMPARE(player->name, QByteArray("BBC One"));
        QCOMPARE(player->status, QStringLiteral("  Status: BBC One selected."));
    }

    void selectionByTheProgramDoesNotSelectTheStation()
    {
        // Rows set by the program make nothing current and leave the label without a number.
        list(RadioCategory).setSelectedRow(1);
        list(TvCategory).setSelectedRow(2);
        QCOMPARE(player->selections, 0);
        QCOMPARE(list(RadioCategory).selectedRow(), 1);
        QCOMPARE(window->nrLabel().text(), QStringLiteral("Nr."));
    }

    void handlerWithoutSelectionChangesNothing()
    {
        // No row is selected on the cams page, so the handler does nothing and sets no status.
        window->lbCamsClick();
        QCOMPARE(player->selections, 0);
        QVERIFY(player->status.isEmpty());
    }

    // Whatever the mouse or the keyboard does in a list, the entry it shows highlighted is the
    // current station, and no other list has a selection. Before each row the current station
    // is favourite f2, selected on its page; the TV page is open.
    void userInputLeavesTheHighlightedEntryCurrent_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("current");
        // A left click makes BBC One current.
        QTest::newRow("left click") << "left click" << QByteArray("BBC One");
        // Other buttons leave f2 current.
        QTest::newRow("right click") << "right click" << QByteArray("f2");
        QTest::newRow("middle click") << "middle click" << QByteArray("f2");
        // The left click makes BBC One current; the right click on CNN does not change that.
        QTest::newRow("right click on the selected entry") << "click, right click" << QByteArray("BBC One");
        // Press on ABC, release on CNN: the entry under the release wins.
        QTest::newRow("dragged to another entry") << "drag to entry" << QByteArray("CNN");
        QTest::newRow("released below the entries") << "drag below" << QByteArray("CNN");
        // Dragged out of the window, the entry under the press, ABC, stays.
        QTest::newRow("released outside the window") << "drag outside" << QByteArray("ABC");
        // A Ctrl+click on the selected entry must not deselect it.
        QTest::newRow("Ctrl+click on the selected entry") << "click, Ctrl+click" << QByteArray("BBC One");
        QTest::newRow("Ctrl+click on another entry") << "click, Ctrl+click another" << QByteArray("CNN");
        QTest::newRow("click on an entry highlighted by the program") << "highlighted, click" << QByteArray("CNN");
        // Empty space below the rows changes nothing.
        QTest::newRow("click below the entries") << "click below" << QByteArray("f2");
        QTest::newRow("key Down") << "click, Down" << QByteArray("CNN");
        QTest::newRow("key End") << "click, End" << QByteArray("CNN");
        QTest::newRow("Ctrl+Space on the selected entry") << "click, Ctrl+Space" << QByteArray("BBC One");
        // Typing C jumps to the first entry that starts with it, CNN.
        QTest::newRow("typed first letter") << "click, C" << QByteArray("CNN");
    }

    void userInputLeavesTheHighlightedEntryCurrent()
    {
        QFETCH(QString, input);
        QFETCH(QByteArray, current);
        // f2 becomes current through the favourites handler, as the data's comment sets out.
        list(FavouritesCategory).setSelectedRow(2);
        window->lbFavouritesClick();
        window->setActivePage(TvCategory);
        StationListView &tv = list(TvCategory);
        // 100 pixels below the last row, under all three entries.
        const QPoint below = inWindow(tv, 2) + QPoint(0, 100);

        if (input == QLatin1String("left click")) {
            click(Qt::LeftButton, inWindow(tv, 1));
        } else if (input == QLatin1String("right click")) {
            click(Qt::RightButton, inWindow(tv, 1));
        } else if (input == QLatin1String("middle click")) {
            click(Qt::MiddleButton, inWindow(tv, 1));
        } else if (input == QLatin1String("click, right click")) {
            click(Qt::LeftButton, inWindow(tv, 1));
            click(Qt::RightButton, inWindow(tv, 2));
        } else if (input.startsWith(QLatin1String("drag"))) {
            // "entry" ends on CNN, "below" ends below the rows, and anything else ends at (-40,
            // -40), outside the window.
            const QPoint end = input.endsWith(QLatin1String("entry"))   ? inWindow(tv, 2)
                               : input.endsWith(QLatin1String("below")) ? below
                                                                        : QPoint(-40, -40);
            press(Qt::LeftButton, inWindow(tv, 0));
            // The pointer passes over CNN before going below, so the drag has an entry under it
            // first.
            if (input.endsWith(QLatin1String("below")))
                QTest::mouseMove(window->windowHandle(), inWindow(tv, 2));
            QTest::mouseMove(window->windowHandle(), end);
            release(Qt::LeftButton, end);
        } else if (input == QLatin1String("click, Ctrl+click")) {
            click(Qt::LeftButton, inWindow(tv, 1));
            click(Qt::LeftButton, inWindow(tv, 1), Qt::ControlModifier);
        } else if (input == QLatin1String("click, Ctrl+click another")) {
            click(Qt::LeftButton, inWindow(tv, 1));
            click(Qt::LeftButton, inWindow(tv, 2), Qt::ControlModifier);
        } else if (input == QLatin1String("highlighted, click")) {
            tv.setSelectedRow(2);
            click(Qt::LeftButton, inWindow(tv, 2));
        } else if (input == QLatin1String("click below")) {
            click(Qt::LeftButton, below);
        } else {
            click(Qt::LeftButton, inWindow(tv, 1));
            // The part after ", " names the key; a name not matched below is typed as text, here
            // the letter C.
            const QString key = input.section(QStringLiteral(", "), 1);
            if (key == QLatin1String("Down"))
                QTest::keyClick(&tv, Qt::Key_Down);
            else if (key == QLatin1String("End"))
                QTest::keyClick(&tv, Qt::Key_End);
            else if (key == QLatin1String("Ctrl+Space"))
                QTest::keyClick(&tv, Qt::Key_Space, Qt::ControlModifier);
            else
                QTest::keyClicks(&tv, key);
        }

        QCOMPARE(player->name, current);
        // Counts the lists with a selection: exactly one may have one, and its selected name must
        // be the current station.
        int listsWithSelection = 0;
        for (int category = 0; category < CategoryCount; ++category) {
            const int row = list(Category(category)).selectedRow();
            if (row < 0)
                continue;
            ++listsWithSelection;
            QCOMPARE(window->stations(Category(category)).name(row), current);
        }
        QCOMPARE(listsWithSelection, 1);
    }

    // The pointer resting on an entry, or the press of a click on one (the first of a double
    // click), tells that a play may follow: the player gets ready before the button comes up.
    // Other buttons and the space below the entries leave it alone.
    void handOnAnEntryPreparesToPlay_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("prepared");
        QTest::newRow("left press on an entry") << "press" << Qt::LeftButton << 1 << true;
        QTest::newRow("right press below the entries") << "press" << Qt::RightButton << -1 << false;
        QTest::newRow("left press below the entries") << "press" << Qt::LeftButton << -1 << false;
        QTest::newRow("pointer onto an entry") << "move" << Qt::NoButton << 1 << true;
        QTest::newRow("pointer below the entries") << "move" << Qt::NoButton << -1 << false;
    }

    void handOnAnEntryPreparesToPlay()
    {
        QFETCH(QString, gesture);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, row);
        QFETCH(bool, prepared);
        window->setActivePage(TvCategory);
        StationListView &tv = list(TvCategory);
        // Row -1 means a point 100 pixels below the last TV row.
        const QPoint at = row >= 0 ? inWindow(tv, row) : inWindow(tv, 2) + QPoint(0, 100);
        // The player is told which station the hand is on, its link as Play would get it.
        const QByteArrayList pointedAt =
            prepared ? QByteArrayList{DecodeStoredLink(window->stations(TvCategory).link(row).value())} : QByteArrayList{};
        if (gesture == QLatin1String("move")) {
            const int selectedBefore = tv.selectedRow();
            QTest::mouseMove(window->windowHandle(), at);
            // Delivers the hover before the check.
            QCoreApplication::processEvents();
            QCOMPARE(player->preparations > 0, prepared);
            // Which station it is on is told once the pointer rests there.
            QCOMPARE(player->pointedAt, QByteArrayList{});
            // After 400 ms of rest the station under the pointer is named, and resting there
            // selects nothing.
            QTest::qWait(400);
            QCOMPARE(player->pointedAt, pointedAt);
            QCOMPARE(tv.selectedRow(), selectedBefore);
            return;
        }
        // For a press the station is named at once, before the release.
        press(button, at);
        QCOMPARE(player->preparations > 0, prepared);
        QCOMPARE(player->pointedAt, pointedAt);
        release(button, at);
    }

    // A pointer swept over the entries and on below them rests on none of them.
    void pointerSweptOverTheEntriesNamesNone()
    {
        window->setActivePage(TvCategory);
        StationListView &tv = list(TvCategory);
        // Passes over every row without a pause, then rests below them.
        for (int row = 0; row < 3; ++row) {
            QTest::mouseMove(window->windowHandle(), inWindow(tv, row));
            QCoreApplication::processEvents();
        }
        QTest::mouseMove(window->windowHandle(), inWindow(tv, 2) + QPoint(0, 100));
        QCoreApplication::processEvents();
        QTest::qWait(400);
        // The pointer was on entries, so preparation started, yet after resting below them no
        // station is named.
        QVERIFY(player->preparations > 0);
        QCOMPARE(player->pointedAt, QByteArrayList{});
    }

    // The first click makes the entry current, the second plays it, and nothing selects it
    // again afterwards to put "selected." over the engine's first report.
    void doubleClickPlaysTheEntryOnce()
    {
        window->setActivePage(TvCategory);
        player->order.clear();
        // QTest sends the whole sequence of a double click to the window handle.
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, inWindow(list(TvCategory), 2));
        // Exactly one select, then one play, in that order.
        QCOMPARE(player->order, (QStringList{"select CNN", "play CNN"}));
    }

    // A right click on any list offers the directories' window, with its key shown; the menu
    // comes up over an entry without making it current.
    void listMenuOpensFindStations_data()
    {
        QTest::addColumn<int>("category");
        QTest::newRow("TV") << int(TvCategory);
        QTest::newRow("radio") << int(RadioCategory);
        QTest::newRow("cams") << int(CamsCategory);
        QTest::newRow("favourites") << int(FavouritesCategory);
    }

    void listMenuOpensFindStations()
    {
        QFETCH(int, category);
        // f2 is made current first, so the test can see that the right click leaves it current.
        list(FavouritesCategory).setSelectedRow(2);
        window->lbFavouritesClick();
        window->setActivePage(category);
        StationListView &view = list(Category(category));
        click(Qt::RightButton, inWindow(view, 0));

        // The TV page's menu leads to the guide besides.
        QMenu *tvMenu = window->findChild<QMenu *>(QStringLiteral("popTvStations"));
        QVERIFY(tvMenu);
        // The TV page's menu is found by object name; the other menus come from the window's
        // accessors.
        QMenu &menu = category == FavouritesCategory ? window->favouritesMenu()
            : category == TvCategory                 ? *tvMenu
                                                     : window->stationsMenu();
        // Polls until the popup has shown.
        QTRY_VERIFY(menu.isVisible());
        QAction *guide = window->findChild<QAction *>(QStringLiteral("Guide2"));
        QVERIFY(guide);
        // The guide action is only on the TV menu.
        QCOMPARE(menu.actions().contains(guide), category == TvCategory);
        QAction *find = window->findChild<QAction *>(QStringLiteral("FindStations2"));
        QVERIFY(find && menu.actions().contains(find));
        QCOMPARE(find->text(), QStringLiteral("Find stations..."));
        QCOMPARE(find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(player->name, QByteArray("f2"));
        // The right click left each list's selection alone: only the favourites list keeps row 2.
        QCOMPARE(view.selectedRow(), category == FavouritesCategory ? 2 : -1);

        // Clicking the action opens the directories' window once, closes the menu and leaves the
        // current station as it was.
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(find).center());
        QCOMPARE(player->findStationsOpenings, 1);
        QVERIFY(!menu.isVisible());
        QCOMPARE(player->name, QByteArray("f2"));
    }

    // After a search, Enter plays the station found, not the one current before.
    void enterPlaysTheHighlightedEntry()
    {
        // Radio 1 is current, so Enter must not play it.
        list(RadioCategory).setSelectedRow(0);
        window->lbRadioClick();
        window->setActivePage(TvCategory);
        window->searchBox().setText(QStringLiteral("cnn"));
        // A lower-case search finds CNN and highlights row 2 by the program.
        window->sBitBtn1Click();
        QCOMPARE(list(TvCategory).selectedRow(), 2);
        player->order.clear();
        list(TvCategory).setFocus();
        // Enter makes the highlighted entry current and plays it, and the radio selection goes.
        QTest::keyClick(&list(TvCategory), Qt::Key_Return);
        QCOMPARE(player->order, (QStringList{"select CNN", "play CNN"}));
        QCOMPARE(list(RadioCategory).selectedRow(), -1);
    }

    void nameWithoutLinkBecomesCurrentWithAnEmptyLink_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("past the end of the links") << "short links";
        QTest::newRow("empty line of the links") << "empty line";
        QTest::newRow("links padded for a new favourite") << "padded";
    }

    void nameWithoutLinkBecomesCurrentWithAnEmptyLink()
    {
        QFETCH(QString, cause);
        // init gave cams a single link, Harbour's. With two names, Bridge has none in the "short
        // links" row. "empty line" gives Bridge an empty link line, and "padded" appends Pier with
        // its link while the names outnumber the links.
        StationList &cams = window->stations(CamsCategory);
        if (cause == QLatin1String("empty line")) {
            cams.setLinks(lines({EncodeLinkForStorage("http://127.0.0.1/Harbour"), QByteArray()}));
            cams.setNames(lines({"Harbour", "Bridge"}));
        } else {
            cams.setNames(lines({"Harbour", "Bridge"}));
            if (cause == QLatin1String("padded"))
                cams.append("Pier", EncodeLinkForStorage("http://127.0.0.1/Pier"));
        }
        // Bridge is row 1 in every case.
        list(CamsCategory).setSelectedRow(1);
        window->lbCamsClick();
        QCOMPARE(player->name, QByteArray("Bridge"));
        QCOMPARE(player->link, QByteArray());
        QCOMPARE(player->status, QStringLiteral("  Status: Bridge has no link."));
    }

    // The number of the last entry of a list of 200,000 stations shows whole, clear of the
    // size grip in the bottom right corner of the window.
    void numberLabelAndSizeGripFit()
    {
        // 200,000 names with no links; only the number label matters here.
        QList<QByteArray> names(200000, QByteArray("station"));
        window->stations(TvCategory).setNames(lines(names));
        // The last row, 199,999, shows as Nr. 200000.
        list(TvCategory).setSelectedRow(199999);
        window->lbTvClick();
        QLabel &label = window->nrLabel();
        QCOMPARE(label.text(), QStringLiteral("Nr. 200000"));
        // The label is at least as wide as its text in its own font.
        QVERIFY(label.width() >= label.fontMetrics().horizontalAdvance(label.text()));

        auto *grip = window->findChild<QSizeGrip *>();
        QVERIFY(grip && grip->isVisible());
        const QRect gripInWindow(grip->mapTo(window, QPoint(0, 0)), grip->size());
        // The grip sits flush in the window's bottom-right corner.
        QCOMPARE(gripInWindow.bottomRight(), window->rect().bottomRight());
        // The label's and the grip's rectangles, both in window coordinates, may not overlap.
        QVERIFY(!QRect(label.mapTo(window, QPoint(0, 0)), label.size()).intersects(gripInWindow));
    }

    // The favourites page shows the store's list, and the remove button changes it through the
    // store, which writes it at once; a store that may not write keeps every entry, and the
    // entry stays selected.
    void removeFavourite_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<QByteArray>>("remaining");
        QTest::addColumn<int>("selectedAfter");

        // Removing entry 3 selects the entry above it, 2.
        QTest::newRow("entry 3 of five") << true << 3 << QList<QByteArray>{"f0", "f1", "f2", "f4"} << 2;
        // Removing entry 0 leaves nothing selected.
        QTest::newRow("entry 0") << true << 0 << QList<QByteArray>{"f1", "f2", "f3", "f4"} << -1;
        // Removing the last entry selects the new last one, 3.
        QTest::newRow("last entry") << true << 4 << QList<QByteArray>{"f0", "f1", "f2", "f3"} << 3;
        // A store that may not write removes nothing and keeps the selection.
        QTest::newRow("store that may not write") << false << 3 << QList<QByteArray>{"f0", "f1", "f2", "f3", "f4"} << 3;
    }

    void removeFavourite()
    {
        QFETCH(bool, writable);
        QFETCH(int, selected);
        QFETCH(QList<QByteArray>, remaining);
        QFETCH(int, selectedAfter);

        // The window shows the store's own list object.
        QCOMPARE(&window->stations(FavouritesCategory), &favourites->stations());
        favourites->setWritable(writable);
        list(FavouritesCategory).setSelectedRow(selected);
        window->lbFavouritesClick();
        const QByteArray current = player->name;
        const int selectionsBefore = player->selections;
        // Cleared, so only the removal's status remains to check.
        player->status.clear();
        window->butRemoveClick();

        StationList onDisk;
        // Read back from the directory; in the unwritable case no favourite file was written, so
        // nothing is read.
        ReadFavouriteFiles(dir->path(), onDisk);
        QCOMPARE(onDisk.count(), writable ? remaining.size() : 0);
        const StationList &shown = window->stations(FavouritesCategory);
        QCOMPARE(shown.count(), remaining.size());
        for (qsizetype i = 0; i < remaining.size(); ++i) {
            QCOMPARE(shown.name(i), remaining[i]);
            QCOMPARE(DecodeStoredLink(*shown.link(i)), "http://127.0.0.1/" + remaining[i]);
            // On disk the stored links match the shown ones byte for byte.
            if (writable)
                QCOMPARE(onDisk.links().at(i), *shown.link(i));
        }
        QCOMPARE(list(FavouritesCategory).selectedRow(), selectedAfter);
        // Removing neither selects nor changes the current station.
        QCOMPARE(player->selections, selectionsBefore);
        QCOMPARE(player->name, current);
        // The status names the removed favourite; the f-names match their rows, so row 3 is f3.
        if (writable)
            QCOMPARE(player->status, QStringLiteral("  Status: f%1 removed from your favorites: Ctrl+Z puts it back.").arg(selected));
        else
            QVERIFY(player->status.isEmpty());
    }

    // With the favourites list in hand, Delete removes the selected favourite, Ctrl+Z puts
    // the last removed back, and Alt+Up / Alt+Down move the selected one, the selection
    // following it; each change is on disk at once.
    void favouritesListKeysEditIt_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<QByteArray>>("after");
        QTest::addColumn<int>("selectedAfter");

        const QList<QByteArray> all{"f0", "f1", "f2", "f3", "f4"};
        // Removing row 3 selects row 2.
        QTest::newRow("Delete") << "Del" << 3 << QList<QByteArray>{"f0", "f1", "f2", "f4"} << 2;
        QTest::newRow("Delete, undo") << "Del, Ctrl+Z" << 3 << all << 3;
        // Del at row 1 removes f1 and selects f0, and the second Del removes f0. Ctrl+Z then puts
        // back only f0, at row 0, selected.
        QTest::newRow("Delete twice, undo") << "Del, Del, Ctrl+Z" << 1 << QList<QByteArray>{"f0", "f2", "f3", "f4"} << 0;
        QTest::newRow("undo with nothing removed") << "Ctrl+Z" << 2 << all << 2;
        // f2 moves from row 2 to row 1, and the selection goes with it.
        QTest::newRow("up") << "Alt+Up" << 2 << QList<QByteArray>{"f0", "f2", "f1", "f3", "f4"} << 1;
        // f1 moves from row 1 to row 2, then to row 3.
        QTest::newRow("down twice") << "Alt+Down, Alt+Down" << 1 << QList<QByteArray>{"f0", "f2", "f3", "f1", "f4"} << 3;
        // A move past either end changes nothing.
        QTest::newRow("up from the first") << "Alt+Up" << 0 << all << 0;
        QTest::newRow("down from the last") << "Alt+Down" << 4 << all << 4;
    }

    void favouritesListKeysEditIt()
    {
        QFETCH(QString, keys);
        QFETCH(int, selected);
        QFETCH(QList<QByteArray>, after);
        QFETCH(int, selectedAfter);
        // Saves the five entries first, so rows where the keys change nothing still find the list
        // on disk.
        QVERIFY(favourites->save());
        StationListView &view = list(FavouritesCategory);
        // The shortcuts need the window to be active.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        view.setFocus();
        view.setSelectedRow(selected);

        // Parses the comma-separated text into its key combinations; each goes to the list as one
        // key click.
        const QKeySequence sequence(keys);
        for (int i = 0; i < sequence.count(); ++i)
            QTest::keyClick(&view, sequence[i].key(), sequence[i].keyboardModifiers());

        StationList onDisk;
        ReadFavouriteFiles(dir->path(), onDisk);
        // Compared as serialized lines, so both order and count must match.
        QCOMPARE(onDisk.names().serialize(), lines(after).serialize());
        QCOMPARE(window->stations(FavouritesCategory).names().serialize(), lines(after).serialize());
        for (qsizetype row = 0; row < after.size(); ++row)
            QCOMPARE(DecodeStoredLink(*onDisk.link(row)), "http://127.0.0.1/" + after[row]);
        QCOMPARE(view.selectedRow(), selectedAfter);
    }

    // The favourites menu holds the same, each item enabled only where it can act.
    void favouritesMenuOffersTheEdits()
    {
        QVERIFY(favourites->save());
        StationListView &view = list(FavouritesCategory);
        const auto action = [this](const char *name) {
            return window->findChild<QAction *>(QLatin1String(name));
        };
        // States in order: Remove, Undo remove, Move up, Move down.
        const auto enabled = [&] {
            QList<bool> states;
            for (const char *name : {"RemoveStation1", "UndoRemove1", "MoveUp1", "MoveDown1"})
                states.append(action(name)->isEnabled());
            return states;
        };
        // Each action sits on the favourites menu with its caption and shortcut.
        for (const auto &[name, caption, keys] :
             {std::tuple{"RemoveStation1", "Remove", QKeySequence(Qt::Key_Delete)},
              std::tuple{"UndoRemove1", "Undo remove", QKeySequence(Qt::CTRL | Qt::Key_Z)},
              std::tuple{"MoveUp1", "Move up", QKeySequence(Qt::ALT | Qt::Key_Up)},
              std::tuple{"MoveDown1", "Move down", QKeySequence(Qt::ALT | Qt::Key_Down)}}) {
            QVERIFY(action(name) && window->favouritesMenu().actions().contains(action(name)));
            QCOMPARE(action(name)->text(), QLatin1String(caption));
            QCOMPARE(action(name)->shortcut(), keys);
        }
        // No selection and nothing removed yet: every action is off.
        QCOMPARE(enabled(), (QList<bool>{false, false, false, false}));
        view.setSelectedRow(0);
        // First row: no move up.
        QCOMPARE(enabled(), (QList<bool>{true, false, false, true}));
        // A selection that keeps the current row, as the one restored at start may.
        view.selectionModel()->clearSelection();
        // Without a selection every action is off again, even with a current row.
        QCOMPARE(enabled(), (QList<bool>{false, false, false, false}));
        view.setSelectedRow(0);
        QCOMPARE(enabled(), (QList<bool>{true, false, false, true}));
        view.setSelectedRow(4);
        // Last row: no move down.
        QCOMPARE(enabled(), (QList<bool>{true, false, true, false}));

        action("RemoveStation1")->trigger();
        QCOMPARE(window->stations(FavouritesCategory).count(), 4);
        // After f4 is removed, the selection moves to the new last row, 3, and undo becomes
        // possible.
        QCOMPARE(enabled(), (QList<bool>{true, true, true, false}));
        action("UndoRemove1")->trigger();
        QCOMPARE(window->stations(FavouritesCategory).count(), 5);
        // Undo puts f4 back at row 4 and selects it; with nothing left to undo, its action goes
        // off.
        QCOMPARE(view.selectedRow(), 4);
        QCOMPARE(enabled(), (QList<bool>{true, false, true, false}));
        action("MoveUp1")->trigger();
        // Move up swaps f4 with f3.
        QCOMPARE(window->stations(FavouritesCategory).name(3), QByteArray("f4"));
        QCOMPARE(view.selectedRow(), 3);
    }

    void removingTheOnlyFavouriteEmptiesBothLists()
    {
        // Replaces the five favourites with one.
        favourites->show(lines({"only"}), linksOf({"only"}));
        list(FavouritesCategory).setSelectedRow(0);
        window->butRemoveClick();
        QCOMPARE(window->stations(FavouritesCategory).count(), 0);
        // The link goes too, not just the name.
        QCOMPARE(window->stations(FavouritesCategory).links().size(), 0);
    }

    void removeWithoutSelectionAsksForOne()
    {
        // No favourite is selected, so the status asks for one and the list keeps all five.
        window->butRemoveClick();
        QCOMPARE(player->status, QStringLiteral("Status: Please select station first"));
        QCOMPARE(window->stations(FavouritesCategory).count(), 5);
    }

    void removeButtonShowsOnlyOnTheFavouritesPage()
    {
        // The window starts on the favourites page.
        QVERIFY(window->removeButton().isVisible());
        window->setActivePage(TvCategory);
        QVERIFY2(window->removeButton().isVisible(), "a page set by the program runs no page change");
        // Running the page-change handler by hand while the TV page is shown hides the button.
        window->PageControl1Change();
        QVERIFY(!window->removeButton().isVisible());

        auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        // Clicking a tab runs the page change as the user would.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(FavouritesCategory).center());
        QCOMPARE(window->activePage(), int(FavouritesCategory));
        QVERIFY(window->removeButton().isVisible());
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(RadioCategory).center());
        QVERIFY(!window->removeButton().isVisible());
    }
};

QTEST_MAIN(TestPlaylistWindow)
#include "test_playlist_window.moc"
