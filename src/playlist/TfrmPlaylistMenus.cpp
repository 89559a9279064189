#include "TfrmPlaylist.h"

#include "PlayerWindowAccess.h"
#include "StationListView.h"

#include <QAction>
#include <QMenu>

// The lists' menus: every list's leads to the directories' window; the favourites page's
// has stations of the listener's own, and playlists in and out, besides.
void TfrmPlaylist::buildListMenus()
{
    actFindStations = new QAction(QStringLiteral("Find stations..."), this);
    actFindStations->setObjectName(QStringLiteral("FindStations2"));
    // Shown beside the item; the windows' own shortcut does the work outside the menu.
    actFindStations->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    actFindStations->setShortcutContext(Qt::WidgetShortcut);
    connect(actFindStations, &QAction::triggered, this, [this] { m_player.openFindStations(); });

    popStations = new QMenu(this);
    popStations->setObjectName(QStringLiteral("popStations"));
    popStations->addAction(actFindStations);
    for (const Category category : {TvCategory, RadioCategory, CamsCategory}) {
        StationListView &list = *m_lists[category];
        list.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&list, &QWidget::customContextMenuRequested, this,
                [this, &list](const QPoint &where) { popStations->popup(list.viewport()->mapToGlobal(where)); });
    }

    StationListView &list = *m_lists[FavouritesCategory];
    popFavourites = new QMenu(this);
    popFavourites->setObjectName(QStringLiteral("popFavourites"));
    popFavourites->addAction(QStringLiteral("Add station..."), this, &TfrmPlaylist::AddStationClick)
        ->setObjectName(QStringLiteral("AddStation1"));
    actEditStation = popFavourites->addAction(QStringLiteral("Edit..."), this, &TfrmPlaylist::EditStationClick);
    actEditStation->setObjectName(QStringLiteral("EditStation1"));
    popFavourites->addSeparator();
    popFavourites->addAction(QStringLiteral("Import playlist..."), this, &TfrmPlaylist::ImportPlaylistClick)
        ->setObjectName(QStringLiteral("ImportPlaylist1"));
    popFavourites->addAction(QStringLiteral("Export favourites..."), this, &TfrmPlaylist::ExportFavouritesClick)
        ->setObjectName(QStringLiteral("ExportFavourites1"));
    popFavourites->addSeparator();
    popFavourites->addAction(actFindStations);
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&list, &QWidget::customContextMenuRequested, this, [this, &list](const QPoint &where) {
        actEditStation->setEnabled(list.selectedRow() >= 0);
        popFavourites->popup(list.viewport()->mapToGlobal(where));
    });
}
