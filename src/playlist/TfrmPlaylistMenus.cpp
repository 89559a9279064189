#include "TfrmPlaylist.h"

#include "FavouritesStore.h"
#include "PlayerWindowAccess.h"
#include "StationListView.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>

// The lists' menus: every list's leads to the directories' window; the favourites page's
// has stations of the listener's own, and playlists in and out, besides.
void TfrmPlaylist::buildListMenus()
{
    actFindStations = new QAction(tr("Find stations..."), this);
    actFindStations->setObjectName(QStringLiteral("FindStations2"));
    // Shown beside the item; the windows' own shortcut does the work outside the menu.
    actFindStations->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    actFindStations->setShortcutContext(Qt::WidgetShortcut);
    connect(actFindStations, &QAction::triggered, this, [this] { m_player.openFindStations(); });

    popStations = new QMenu(this);
    popStations->setObjectName(QStringLiteral("popStations"));
    popStations->addAction(actFindStations);
    // The TV page's menu leads to the guide besides.
    auto *popTvStations = new QMenu(this);
    popTvStations->setObjectName(QStringLiteral("popTvStations"));
    popTvStations->addAction(actFindStations);
    QAction *guide = popTvStations->addAction(tr("TV guide..."), this, [this] { m_player.openGuide(); });
    guide->setObjectName(QStringLiteral("Guide2"));
    guide->setShortcut(QKeySequence(Qt::Key_G));
    guide->setShortcutContext(Qt::WidgetShortcut);
    for (const Category category : {TvCategory, RadioCategory, CamsCategory}) {
        StationListView &list = *m_lists[category];
        QMenu *menu = category == TvCategory ? popTvStations : popStations;
        list.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&list, &QWidget::customContextMenuRequested, this,
                [menu, &list](const QPoint &where) { menu->popup(list.viewport()->mapToGlobal(where)); });
    }

    StationListView &list = *m_lists[FavouritesCategory];
    popFavourites = new QMenu(this);
    popFavourites->setObjectName(QStringLiteral("popFavourites"));
    popFavourites->addAction(tr("Add station..."), this, &TfrmPlaylist::AddStationClick)
        ->setObjectName(QStringLiteral("AddStation1"));
    actEditStation = popFavourites->addAction(tr("Edit..."), this, &TfrmPlaylist::EditStationClick);
    actEditStation->setObjectName(QStringLiteral("EditStation1"));
    // The list's keys work while it has the focus; the menu shows them beside the items.
    const auto listAction = [this, &list](const QString &caption, const QString &name, const QKeySequence &keys,
                                          auto handler) {
        QAction *action = popFavourites->addAction(caption, this, handler);
        action->setObjectName(name);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        list.addAction(action);
        return action;
    };
    actRemoveStation = listAction(tr("Remove"), QStringLiteral("RemoveStation1"),
                                  QKeySequence(Qt::Key_Delete), &TfrmPlaylist::butRemoveClick);
    actUndoRemove = listAction(tr("Undo remove"), QStringLiteral("UndoRemove1"),
                               QKeySequence(Qt::CTRL | Qt::Key_Z), &TfrmPlaylist::UndoRemoveClick);
    actMoveUp = listAction(tr("Move up"), QStringLiteral("MoveUp1"), QKeySequence(Qt::ALT | Qt::Key_Up),
                           [this] { MoveFavourite(-1); });
    actMoveDown = listAction(tr("Move down"), QStringLiteral("MoveDown1"),
                             QKeySequence(Qt::ALT | Qt::Key_Down), [this] { MoveFavourite(1); });
    popFavourites->addSeparator();
    popFavourites->addAction(tr("Import playlist..."), this, &TfrmPlaylist::ImportPlaylistClick)
        ->setObjectName(QStringLiteral("ImportPlaylist1"));
    popFavourites->addAction(tr("Export favorites..."), this, &TfrmPlaylist::ExportFavouritesClick)
        ->setObjectName(QStringLiteral("ExportFavourites1"));
    popFavourites->addSeparator();
    popFavourites->addAction(actFindStations);
    // A disabled item's keys do nothing either, so the items follow the list as it changes;
    // the selection restored at start may keep the current row, and changes only what is
    // selected.
    connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmPlaylist::updateFavouriteActions);
    const StationList *favouriteStations = &favourites().stations();
    connect(favouriteStations, &QAbstractItemModel::rowsInserted, this, &TfrmPlaylist::updateFavouriteActions);
    connect(favouriteStations, &QAbstractItemModel::rowsRemoved, this, &TfrmPlaylist::updateFavouriteActions);
    connect(favouriteStations, &QAbstractItemModel::modelReset, this, &TfrmPlaylist::updateFavouriteActions);
    updateFavouriteActions();
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&list, &QWidget::customContextMenuRequested, this, [this, &list](const QPoint &where) {
        popFavourites->popup(list.viewport()->mapToGlobal(where));
    });
}

void TfrmPlaylist::updateFavouriteActions()
{
    const int row = m_lists[FavouritesCategory]->selectedRow();
    const qsizetype count = favourites().stations().count();
    actEditStation->setEnabled(row >= 0);
    actRemoveStation->setEnabled(row >= 0);
    actUndoRemove->setEnabled(favourites().canUndoRemove());
    actMoveUp->setEnabled(row > 0);
    actMoveDown->setEnabled(row >= 0 && row + 1 < count);
}
