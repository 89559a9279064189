/*
 * Manages the opened-list tab: hidden at construction, then shown, given scroll buttons and
 * brought to the front each time the library emits openedListChanged. On each tab change it
 * records the new page only when it lies in 0 to CategoryCount-1, and that record is the page
 * offered for saving. A context menu on the list adds the selected entry, or every opened station,
 * to the favourites.
 */
#include "OpenedListPage.h"

#include "StationLibrary.h"
#include "StationListView.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

OpenedListPage::OpenedListPage(QTabWidget &pages, StationListView &list, StationLibrary &library, QObject *parent)
    : QObject(parent)
    , m_pages(pages)
    , m_list(list)
    , m_library(library)
    , m_lastCategoryPage(pages.currentIndex())
{
    m_pages.setTabVisible(OpenedCategory, false);
    // Pages outside 0 to CategoryCount-1 are not recorded, so a switch to such a page keeps the
    // last category page; -1 from an empty tab widget is ignored too.
    connect(&m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page >= 0 && page < CategoryCount)
            m_lastCategoryPage = page;
    });
    connect(&m_library, &StationLibrary::openedListChanged, this, &OpenedListPage::showList);

    m_menu = new QMenu(&m_list);
    m_menu->setObjectName(QStringLiteral("popOpened"));
    QAction *addSelected = m_menu->addAction(tr("Add to favorites"), this, &OpenedListPage::addSelected);
    addSelected->setObjectName(QStringLiteral("AddOpenedStation1"));
    m_menu->addAction(tr("Add all to favorites"), this, [this] { m_library.favourites().addStations(m_library.openedStations()); })
        ->setObjectName(QStringLiteral("AddAllOpened1"));
    // Rechecked each time the menu opens, since the selection can change between openings.
    connect(m_menu, &QMenu::aboutToShow, this, [this, addSelected] { addSelected->setEnabled(m_list.selectedRow() >= 0); });
    m_list.setContextMenuPolicy(Qt::CustomContextMenu);
    // The request's point is in viewport coordinates, so it is mapped from the viewport to place
    // the menu.
    connect(&m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &where) { m_menu->popup(m_list.viewport()->mapToGlobal(where)); });
}

// Five captions no longer fit the narrow window side by side: the tabs scroll once there are five.
void OpenedListPage::showList()
{
    m_pages.setUsesScrollButtons(true);
    m_pages.setTabVisible(OpenedCategory, true);
    m_pages.setCurrentIndex(OpenedCategory);
}

void OpenedListPage::addSelected()
{
    // Rechecked here, since the action can be triggered while nothing is selected.
    const int row = m_list.selectedRow();
    if (row >= 0)
        m_library.favourites().add(m_library.stationAt(OpenedCategory, row));
}
