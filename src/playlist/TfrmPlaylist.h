#pragma once

#include "CatalogueFiles.h"
#include "PlaylistStation.h"
#include "StationList.h"

#include <QByteArrayList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class PlayerWindowAccess;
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
// picks a station, plays it with a double click and manages the favourites.
class TfrmPlaylist : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmPlaylist(PlayerWindowAccess &player, QWidget *parent = nullptr);

    StationList &stations(Category category) { return *m_stations[category]; }
    StationLists allStations();
    // The referrer and user agent that favourites' links are played with, saved with them;
    // set after the favourites are read, it keeps only those of their links.
    const StreamRequests &favouriteRequests() const { return m_favouriteRequests; }
    void setFavouriteRequests(const StreamRequests &requests);
    StationListView &namesList(Category category) { return *m_lists[category]; }

    int activePage() const;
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

    // The favourites page's menu (TfrmPlaylistFavourites.cpp). Each change of the favourites,
    // these and the "remove" button alike, is written at once through the player's
    // SaveFavourites; when that fails nothing changes.
    void AddStationClick();
    void EditStationClick();
    void ImportPlaylistClick();
    void ExportFavouritesClick();
    // What those do once their dialog has answered. A station added with a request keeps it
    // for its link; added without one, it leaves a favourite of the same link its own.
    bool addStation(const QByteArray &name, const QByteArray &link, const StreamRequest &request = {});
    bool editStation(int row, const QByteArray &name, const QByteArray &link);
    void importPlaylist(const QString &path);
    void importDropped(const QByteArrayList &links);
    // M3U, or PLS when the file name ends in ".pls"; written atomically.
    void exportFavourites(const QString &path);
    QMenu &favouritesMenu() { return *popFavourites; }
    // The menu of the TV, radio and cams lists; the favourites list has its own above.
    QMenu &stationsMenu() { return *popStations; }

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
    void importStations(const QList<PlaylistStation> &stations, int notRead);
    bool changeFavourites(const std::function<bool(StationList &)> &change);

    PlayerWindowAccess &m_player;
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
    std::array<StationList *, CategoryCount> m_stations{};
    // Only ever for links among the favourites.
    StreamRequests m_favouriteRequests;
    std::array<StationListView *, CategoryCount> m_lists{};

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
    QAction *actFindStations = nullptr;
};
