#include "TfrmPlaylist.h"

#include "DisplayText.h"
#include "DroppedLinks.h"
#include "OpenedListPage.h"
#include "PlayerWindowAccess.h"
#include "StationLibrary.h"
#include "StationListView.h"
#include "StationSearch.h"
#include "StatusLine.h"
#include "WindowFrame.h"
#include "WindowSnapping.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSizeGrip>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int BottomPanelHeight = 39;

struct PageDescription {
    const char *objectName;
    const char *caption;
    const char *listName;
};

constexpr std::array<PageDescription, ListCount> Pages = {{
    {"list", QT_TRANSLATE_NOOP("TfrmPlaylist", "TV"), "lbTv"},
    {"ulub", QT_TRANSLATE_NOOP("TfrmPlaylist", "RADIO"), "lbRadio"},
    {"tabCam", QT_TRANSLATE_NOOP("TfrmPlaylist", "CAMERAS"), "lbCams"},
    {"tabFavourites", QT_TRANSLATE_NOOP("TfrmPlaylist", "FAVORITES"), "lbFavourites"},
    //: The page listing the entries of a playlist opened from outside in this run.
    {"tabOpened", QT_TRANSLATE_NOOP("TfrmPlaylist", "Opened"), "lbOpened"},
}};

QIcon magnifierIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    painter.drawEllipse(QRectF(2, 2, 8, 8));
    painter.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    return QIcon(picture);
}

} // namespace

TfrmPlaylist::TfrmPlaylist(PlayerWindowAccess &player, StationLibrary &library, QWidget *parent)
    : QWidget(parent)
    , m_player(player)
    , m_library(library)
{
    setObjectName(QStringLiteral("frmPlaylist"));
    setWindowTitle(tr("Playlist"));
    QFont smallFont = font();
    smallFont.setPointSize(8);
    setFont(smallFont);

    m_pointerRest.setSingleShot(true);
    m_pointerRest.setInterval(PointerRestMs);
    connect(&m_pointerRest, &QTimer::timeout, this, [this] { m_player.prepareToPlayLink(m_pointedLink); });
    buildPages();
    buildBottomPanel();
    buildListMenus();
    m_openedPage = new OpenedListPage(*PageControl1, *m_lists[OpenedCategory], m_library, this);
    setAcceptDrops(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(sPanel1);

    move(651, 140);
    resize(269, 480);

    // As created, the favourites page is open and its remove button shows; the saved
    // settings choose the page at start-up.
    setActivePage(FavouritesCategory);
    PageControl1Change();
}

void TfrmPlaylist::buildPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setAccessibleName(tr("Station lists"));
    QFont tabFont(QStringLiteral("Verdana"), 8, QFont::Bold);
    PageControl1->tabBar()->setFont(tabFont);
    // The four captions fit the narrow window side by side without scroll arrows.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 5px; margin-right: 1px; border: 1px solid #9a9a9a; border-bottom: none;"
        " background: #e2e2e2; }"
        "QTabBar::tab:selected { background: #ffffff; }"
        "QTabBar::tab:hover { background: #cfe3f6; }"));

    for (int category = 0; category < ListCount; ++category) {
        const PageDescription &page = Pages[category];
        auto *pageWidget = new QWidget(PageControl1);
        pageWidget->setObjectName(QLatin1String(page.objectName));
        auto *pageLayout = new QVBoxLayout(pageWidget);
        pageLayout->setContentsMargins(0, 0, 0, 0);

        auto *view = new StationListView(pageWidget);
        view->setObjectName(QLatin1String(page.listName));
        view->setModel(&m_library.stations(Category(category)));
        pageLayout->addWidget(view);
        m_lists[category] = view;

        const auto thisCategory = Category(category);
        connect(view, &StationListView::userSelected, this, [this, thisCategory] {
            SelectStation(thisCategory);
            m_player.prepareToPlay();
        });
        // A hand on its way to double-click a station rests on the entries a moment before it
        // presses, and the first press comes a tenth of a second before the second, which
        // plays: the player gets ready from the first of these on, so that the station's
        // request can leave at the second press. A player idling in the tray loads nothing.
        view->setMouseTracking(true);
        const auto linkAt = [this, thisCategory](const QModelIndex &index) {
            return m_library.stations(thisCategory).playableLink(index.row());
        };
        connect(view, &QAbstractItemView::entered, this, [this, linkAt](const QModelIndex &index) {
            m_player.prepareToPlay();
            m_pointedLink = linkAt(index);
            m_pointerRest.start();
        });
        connect(view, &QAbstractItemView::viewportEntered, &m_pointerRest, &QTimer::stop);
        connect(view, &QAbstractItemView::pressed, this, [this, linkAt](const QModelIndex &index) {
            m_pointerRest.stop();
            m_player.prepareToPlayLink(linkAt(index));
        });
        connect(view, &StationListView::playRequested, this, &TfrmPlaylist::PlayOnDoubleClick);
        PageControl1->addTab(pageWidget, tr(page.caption));
        // A screen reader names the list after its tab.
        view->setAccessibleName(PageControl1->tabText(PageControl1->count() - 1));
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!m_settingPage)
            PageControl1Change();
    });
}

void TfrmPlaylist::buildBottomPanel()
{
    sPanel1 = new QWidget(this);
    sPanel1->setObjectName(QStringLiteral("sPanel1"));
    sPanel1->setFixedHeight(BottomPanelHeight);

    chkRandom = new QCheckBox(tr("Random"), sPanel1);
    chkRandom->setObjectName(QStringLiteral("chkRandom"));
    chkRandom->setGeometry(15, 10, 65, 20);

    auto *bevel = new QFrame(sPanel1);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(83, 0, 2, 38);

    sLabel1 = new QLabel(tr("Search:"), sPanel1);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    sLabel1->move(97, 2);
    sLabel1->adjustSize();

    // The search box leaves room on its right: the number of any entry of a list of 200,000
    // ("Nr. 200000") fits whole at the window's font, clear of the size grip.
    edtSearch = new QLineEdit(sPanel1);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setGeometry(93, 15, 68, 21);
    sLabel1->setBuddy(edtSearch);

    sBitBtn1 = new QToolButton(sPanel1);
    sBitBtn1->setObjectName(QStringLiteral("sBitBtn1"));
    sBitBtn1->setIcon(magnifierIcon());
    sBitBtn1->setGeometry(162, 15, 24, 21);
    sBitBtn1->setAccessibleName(tr("Find"));
    sBitBtn1->setAccessibleDescription(tr("Selects the next station whose name holds the text searched for"));
    connect(edtSearch, &QLineEdit::returnPressed, this, [this] { edtSearchKeyPress(u'\r'); });
    connect(sBitBtn1, &QToolButton::clicked, this, &TfrmPlaylist::sBitBtn1Click);

    butRemove = new QPushButton(tr("remove"), sPanel1);
    butRemove->setObjectName(QStringLiteral("butRemove"));
    butRemove->setGeometry(189, 1, 43, 17);
    connect(butRemove, &QPushButton::clicked, this, &TfrmPlaylist::butRemoveClick);

    lblNr = new QLabel(tr("Nr."), sPanel1);
    lblNr->setObjectName(QStringLiteral("lblNr"));
    lblNr->setGeometry(189, 21, lblNr->fontMetrics().horizontalAdvance(QStringLiteral("Nr. 200000")), 13);

    // Kept in the bottom right corner as the window changes size.
    sizeGrip = new QSizeGrip(sPanel1);
    sizeGrip->setObjectName(QStringLiteral("sizeGrip"));
    sizeGrip->adjustSize();
    sizeGrip->setAccessibleName(tr("Resize the window"));
}

StationList &TfrmPlaylist::stations(Category category)
{
    return m_library.stations(category);
}

FavouritesStore &TfrmPlaylist::favourites()
{
    return m_library.favourites();
}

int TfrmPlaylist::activePage() const
{
    return PageControl1->currentIndex();
}

int TfrmPlaylist::pageToSave() const
{
    return m_openedPage->pageToSave();
}

QMenu &TfrmPlaylist::openedMenu()
{
    return m_openedPage->menu();
}

void TfrmPlaylist::setActivePage(int page)
{
    QScopedValueRollback guard(m_settingPage, true);
    if (page >= 0 && page < CategoryCount)
        PageControl1->setCurrentIndex(page);
}

bool TfrmPlaylist::isRandomChecked() const
{
    return chkRandom->isChecked();
}

void TfrmPlaylist::setRandomChecked(bool checked)
{
    chkRandom->setChecked(checked);
}

void TfrmPlaylist::SelectStation(Category category)
{
    const int row = m_lists[category]->selectedRow();
    if (row < 0)
        return;

    // A name past the end of its links file, on an empty line of it, or on the empty links
    // that adding a favourite fills a short list with, has no link: it becomes current with
    // an empty link, so Play does nothing, and the status line says why.
    const Station station = m_library.stationAt(category, row);
    m_player.setCurrentStation(station);
    //: The number of the selected station in its list.
    lblNr->setText(tr("Nr. %1").arg(row + 1));
    for (int other = 0; other < ListCount; ++other) {
        if (other != category)
            m_lists[other]->setSelectedRow(-1);
    }
    m_player.setStatusText((station.link.isEmpty() ? StatusLine(tr("%1 has no link.")) : tr("  Status: %1 selected."))
                               .arg(DisplayText(station.name)));
}

void TfrmPlaylist::PlayOnDoubleClick()
{
    m_player.butPlayClick();
}

void TfrmPlaylist::PageControl1Change()
{
    butRemove->setVisible(activePage() == FavouritesCategory);
}

void TfrmPlaylist::butRemoveClick()
{
    StationListView &favouritesList = *m_lists[FavouritesCategory];
    const int row = favouritesList.selectedRow();
    if (row < 0) {
        m_player.setStatusText(tr("Status: Please select station first"));
        return;
    }
    const QByteArray name = favourites().stations().name(row);
    const bool removed = favourites().remove(row);
    favouritesList.setSelectedRow(removed ? row - 1 : row);
    updateFavouriteActions();
    if (removed)
        m_player.setStatusText(StatusLine(tr("%1 removed from your favorites: Ctrl+Z puts it back.")).arg(DisplayText(name)));
}

void TfrmPlaylist::edtSearchKeyPress(QChar key)
{
    if (key != u'\r')
        return;
    StationListView &view = *m_lists[activePage()];
    const StationList &list = stations(Category(activePage()));
    if (list.count() == 0)
        return;
    if (view.selectedRow() < 0)
        view.setSelectedRow(0);

    const QString text = LowerAsciiLetters(edtSearch->text());
    const SearchResult result =
        ScanStations(list.loweredNames(), SearchPatterns(text), view.selectedRow(), text == LastSearchText);
    if (result.found) {
        view.setSelectedRow(result.index);
        m_player.setStatusText(tr("  Status: Found at %1 position.").arg(result.index));
    } else {
        m_player.setStatusText(tr("  Status: Not found."));
    }
    LastSearchText = text;
}

void TfrmPlaylist::sBitBtn1Click()
{
    edtSearchKeyPress(u'\r');
}

void TfrmPlaylist::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DroppedLinks(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// Dropped on the favourites list, links and playlists are added there; anywhere else on the
// window, a link or a playlist plays as it would from the command line.
void TfrmPlaylist::dropEvent(QDropEvent *event)
{
    const QByteArrayList links = DroppedLinks(*event->mimeData());
    if (links.isEmpty())
        return;
    event->acceptProposedAction();
    const StationListView &favouritesList = *m_lists[FavouritesCategory];
    const QPoint onFavourites = favouritesList.mapFrom(this, event->position().toPoint());
    if (favouritesList.isVisible() && favouritesList.rect().contains(onFavourites))
        favourites().importDropped(links);
    else
        m_player.openFromOutside(links.first(), {});
}

void TfrmPlaylist::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    snapToPlayerWindow();
}

void TfrmPlaylist::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    sizeGrip->move(width() - sizeGrip->width(), BottomPanelHeight - sizeGrip->height());
    snapToPlayerWindow();
}

// The window system gives no notice before a window moves, so the position is corrected
// right after each move or resize. Wayland lets no client place its windows: nothing to do.
// The window is placed through its client area: the window manager may not have told the
// frame yet when it is first shown, and a frame position would then be taken as the client's.
void TfrmPlaylist::snapToPlayerWindow()
{
    if (m_snapping || !m_playerWindow || QGuiApplication::platformName() == QLatin1String("wayland"))
        return;
    const QMargins frame = FrameMargins(*this, FrameMargins(*m_playerWindow));
    const QRect proposed = geometry().marginsAdded(frame);
    const QPoint snapped = SnapToPlayer(m_playerWindow->frameGeometry(), m_playerWindow->isVisible(), proposed);
    if (snapped == proposed.topLeft())
        return;
    QScopedValueRollback guard(m_snapping, true);
    setGeometry(QRect(snapped, proposed.size()).marginsRemoved(frame));
}
