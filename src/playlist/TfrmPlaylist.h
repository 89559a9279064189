#pragma once

#include "CatalogueFiles.h"
#include "StationList.h"

#include <QTimer>
#include <QWidget>

#include <array>

class FavouritesStore;
class OpenedListPage;
class PlayerWindowAccess;
class StationLibrary;
class StationListView;
class QAction;
class QCheckBox;
class QMenu;
class QLabel;
class QLineEdit;
class QPushButton;
class QSizeGrip;
class QTabWidget;
class QToolButton;

// The playlist window: the four category pages with their station lists, where the user
// picks a station, plays it with a double click and manages the favourites, and the page of
// a playlist opened in this run (OpenedListPage) once there is one. It shows the
// station library's lists, and changes the favourites only through their store.
class TfrmPlaylist : public QWidget
{
    Q_OBJECT

public:
    TfrmPlaylist(PlayerWindowAccess &player, StationLibrary &library, QWidget *parent = nullptr);

    // The library's list that a page shows.
    StationList &stations(Category category);
    StationListView &namesList(Category category) { return *m_lists[category]; }

    int activePage() const;
    // The page the settings keep: one of the four categories, never the opened list's.
    int pageToSave() const;
    // Sets the active page as the program does: PageControl1Change does not run by itself.
    void setActivePage(int page);

    bool isRandomChecked() const;
    void setRandomChecked(bool checked);

    // Selection handlers, one per list; run by user selections and by callers that move a
    // selection themselves.
    void lbTvClick() { SelectStation(TvCategory); }
    void lbRadioClick() { SelectStation(RadioCategory); }
    void lbCamsClick() { SelectStation(CamsCategory); }
    void lbFavouritesClick() { SelectStation(FavouritesCategory); }
    void SelectStation(Category category);

    void PageControl1Change();
    void butRemoveClick();

    // The favourites page's menu (TfrmPlaylistFavourites.cpp): each asks the store once its
    // dialog has answered, as the "remove" button and a drop on the list do.
    void AddStationClick();
    void EditStationClick();
    void ImportPlaylistClick();
    void ExportFavouritesClick();
    // Puts the favourite last removed back where it was, and selects it.
    void UndoRemoveClick();
    // The selected favourite one row up (-1) or down (1), the selection with it.
    void MoveFavourite(int step);
    QMenu &favouritesMenu() { return *popFavourites; }
    // The menu of the TV, radio and cams lists; the favourites list has its own above.
    QMenu &stationsMenu() { return *popStations; }
    // The menu of the opened list.
    QMenu &openedMenu();

    // The station search: Enter in the search box, or the button beside it, highlights the
    // next station on the active page whose name holds the typed text.
    void edtSearchKeyPress(QChar key);
    void sBitBtn1Click();
    QLineEdit &searchBox() { return *edtSearch; }

    // The window whose edges this one snaps to when it is moved or resized near them.
    void setPlayerWindow(const QWidget *player) { m_playerWindow = player; }

    QLabel &nrLabel() { return *lblNr; }
    QPushButton &removeButton() { return *butRemove; }
    QCheckBox &randomCheckBox() { return *chkRandom; }

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void snapToPlayerWindow();
    void buildPages();
    void buildBottomPanel();
    void PlayOnDoubleClick();
    void buildListMenus();
    // The favourites menu's items that need a selection or a removed favourite.
    void updateFavouriteActions();

    FavouritesStore &favourites();

    PlayerWindowAccess &m_player;
    StationLibrary &m_library;
    // The pointer rests on an entry once it has stayed this long: only then is the player told
    // which station it is on, so that a pointer swept over a list does not reach for them all.
    static constexpr int PointerRestMs = 150;
    QTimer m_pointerRest;
    QByteArray m_pointedLink;
    bool m_settingPage = false;
    bool m_snapping = false;
    const QWidget *m_playerWindow = nullptr;
    // Shared by all pages: the same text searched on another page continues as a repeated
    // search there.
    QString LastSearchText;
    std::array<StationListView *, ListCount> m_lists{};
    OpenedListPage *m_openedPage = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QWidget *sPanel1 = nullptr;
    QCheckBox *chkRandom = nullptr;
    QLabel *sLabel1 = nullptr;
    QLineEdit *edtSearch = nullptr;
    QToolButton *sBitBtn1 = nullptr;
    QPushButton *butRemove = nullptr;
    QLabel *lblNr = nullptr;
    QSizeGrip *sizeGrip = nullptr;
    QMenu *popFavourites = nullptr;
    QMenu *popStations = nullptr;
    QAction *actEditStation = nullptr;
    QAction *actRemoveStation = nullptr;
    QAction *actUndoRemove = nullptr;
    QAction *actMoveUp = nullptr;
    QAction *actMoveDown = nullptr;
    QAction *actFindStations = nullptr;
};
