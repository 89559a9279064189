#include "LinkCodec.h"
#include "RecordingPlayer.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

LineList lines(const QList<QByteArray> &items)
{
    LineList list;
    for (const QByteArray &item : items)
        list.append(item);
    return list;
}

void fill(StationList &stations, const QList<QByteArray> &names)
{
    QList<QByteArray> links;
    for (const QByteArray &name : names)
        links.append(EncodeLinkForStorage("http://127.0.0.1/" + name));
    stations.setLinks(lines(links));
    stations.setNames(lines(names));
}

QPoint centreOf(StationListView &view, int row)
{
    return view.visualRect(view.model()->index(row, 0)).center();
}

} // namespace

class TestPlaylistWindow : public QObject
{
    Q_OBJECT

private:
    RecordingPlayer *player = nullptr;
    TfrmPlaylist *window = nullptr;

    StationListView &list(Category category) { return window->namesList(category); }

private slots:
    void init()
    {
        player = new RecordingPlayer;
        window = new TfrmPlaylist(*player);
        fill(window->stations(TvCategory), {"ABC", "BBC One", "CNN"});
        fill(window->stations(RadioCategory), {"Radio 1", "Radio 2"});
        fill(window->stations(CamsCategory), {"Harbour"});
        fill(window->stations(FavouritesCategory), {"f0", "f1", "f2", "f3", "f4"});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanup()
    {
        delete window;
        delete player;
    }

    void clickSelectsTheStation()
    {
        window->setActivePage(TvCategory);
        list(FavouritesCategory).setSelectedRow(2);
        QTest::mouseClick(list(TvCategory).viewport(), Qt::LeftButton, {}, centreOf(list(TvCategory), 0));

        QCOMPARE(player->name, QByteArray("ABC"));
        QCOMPARE(player->link, QByteArray("http://127.0.0.1/ABC"));
        QCOMPARE(window->nrLabel().text(), QStringLiteral("Nr. 1"));
        QCOMPARE(player->status, QStringLiteral("  Status: ABC selected."));
        QCOMPARE(list(TvCategory).selectedRow(), 0);
        QCOMPARE(list(RadioCategory).selectedRow(), -1);
        QCOMPARE(list(FavouritesCategory).selectedRow(), -1);
    }

    void selectingOnAnotherPageClearsTheFirst()
    {
        list(TvCategory).setSelectedRow(1);
        window->lbTvClick();
        window->setActivePage(RadioCategory);
        QTest::mouseClick(list(RadioCategory).viewport(), Qt::LeftButton, {}, centreOf(list(RadioCategory), 1));
        QCOMPARE(player->name, QByteArray("Radio 2"));
        QCOMPARE(list(TvCategory).selectedRow(), -1);
        QCOMPARE(window->nrLabel().text(), QStringLiteral("Nr. 2"));
    }

    void keyboardSelectionSelectsTheStation()
    {
        window->setActivePage(TvCategory);
        list(TvCategory).setSelectedRow(0);
        list(TvCategory).setFocus();
        QTest::keyClick(&list(TvCategory), Qt::Key_Down);
        QCOMPARE(list(TvCategory).selectedRow(), 1);
        QCOMPARE(player->name, QByteArray("BBC One"));
        QCOMPARE(player->status, QStringLiteral("  Status: BBC One selected."));
    }

    void selectionByTheProgramDoesNotSelectTheStation()
    {
        list(RadioCategory).setSelectedRow(1);
        list(TvCategory).setSelectedRow(2);
        QCOMPARE(player->selections, 0);
        QCOMPARE(list(RadioCategory).selectedRow(), 1);
        QCOMPARE(window->nrLabel().text(), QStringLiteral("Nr."));
    }

    void handlerWithoutSelectionChangesNothing()
    {
        window->lbCamsClick();
        QCOMPARE(player->selections, 0);
        QVERIFY(player->status.isEmpty());
    }

    void doubleClickAndEnterPlay()
    {
        window->setActivePage(TvCategory);
        // A real double click starts with a click, which selects the entry.
        QTest::mouseClick(list(TvCategory).viewport(), Qt::LeftButton, {}, centreOf(list(TvCategory), 2));
        QTest::mouseDClick(list(TvCategory).viewport(), Qt::LeftButton, {}, centreOf(list(TvCategory), 2));
        QCOMPARE(player->plays, 1);
        QCOMPARE(player->name, QByteArray("CNN"));
        list(TvCategory).setFocus();
        QTest::keyClick(&list(TvCategory), Qt::Key_Return);
        QCOMPARE(player->plays, 2);
    }

    void nameWithoutLinkBecomesCurrentWithAnEmptyLink()
    {
        StationList &cams = window->stations(CamsCategory);
        cams.setNames(lines({"Harbour", "Bridge"}));
        list(CamsCategory).setSelectedRow(1);
        window->lbCamsClick();
        QCOMPARE(player->name, QByteArray("Bridge"));
        QCOMPARE(player->link, QByteArray());
        QCOMPARE(player->status, QStringLiteral("  Status: Bridge has no link."));
    }

    void removeFavourite_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<QByteArray>>("remaining");
        QTest::addColumn<int>("selectedAfter");

        QTest::newRow("entry 3 of five") << 3 << QList<QByteArray>{"f0", "f1", "f2", "f4"} << 2;
        QTest::newRow("entry 0") << 0 << QList<QByteArray>{"f1", "f2", "f3", "f4"} << -1;
        QTest::newRow("last entry") << 4 << QList<QByteArray>{"f0", "f1", "f2", "f3"} << 3;
    }

    void removeFavourite()
    {
        QFETCH(int, selected);
        QFETCH(QList<QByteArray>, remaining);
        QFETCH(int, selectedAfter);

        list(FavouritesCategory).setSelectedRow(selected);
        window->lbFavouritesClick();
        const QByteArray current = player->name;
        const int selectionsBefore = player->selections;
        player->status.clear();
        window->butRemoveClick();

        const StationList &favourites = window->stations(FavouritesCategory);
        QCOMPARE(favourites.count(), remaining.size());
        for (qsizetype i = 0; i < remaining.size(); ++i) {
            QCOMPARE(favourites.name(i), remaining[i]);
            QCOMPARE(DecodeStoredLink(*favourites.link(i)), "http://127.0.0.1/" + remaining[i]);
        }
        QCOMPARE(list(FavouritesCategory).selectedRow(), selectedAfter);
        QCOMPARE(player->selections, selectionsBefore);
        QCOMPARE(player->name, current);
        QVERIFY(player->status.isEmpty());
    }

    void removingTheOnlyFavouriteEmptiesBothLists()
    {
        fill(window->stations(FavouritesCategory), {"only"});
        list(FavouritesCategory).setSelectedRow(0);
        window->butRemoveClick();
        QCOMPARE(window->stations(FavouritesCategory).count(), 0);
        QCOMPARE(window->stations(FavouritesCategory).links().size(), 0);
    }

    void removeWithoutSelectionAsksForOne()
    {
        window->butRemoveClick();
        QCOMPARE(player->status, QStringLiteral("Status: Please select station first"));
        QCOMPARE(window->stations(FavouritesCategory).count(), 5);
    }

    void removeButtonShowsOnlyOnTheFavouritesPage()
    {
        QVERIFY(window->removeButton().isVisible());
        window->setActivePage(TvCategory);
        QVERIFY2(window->removeButton().isVisible(), "a page set by the program runs no page change");
        window->PageControl1Change();
        QVERIFY(!window->removeButton().isVisible());

        auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(FavouritesCategory).center());
        QCOMPARE(window->activePage(), int(FavouritesCategory));
        QVERIFY(window->removeButton().isVisible());
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(RadioCategory).center());
        QVERIFY(!window->removeButton().isVisible());
    }
};

QTEST_MAIN(TestPlaylistWindow)
#include "test_playlist_window.moc"
