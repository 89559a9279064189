#pragma once

#include <QObject>

class StationLibrary;
class StationListView;
class QMenu;
class QTabWidget;

// The playlist window's page of the playlist opened last in this run: hidden until a playlist
// of several entries is opened, then shown and brought to the front with each one opened. Its
// menu keeps the entries as favourites, the selected one or all of them. The settings never
// keep it as the window's page: the next start has no such list.
class OpenedListPage : public QObject
{
    Q_OBJECT

public:
    OpenedListPage(QTabWidget &pages, StationListView &list, StationLibrary &library, QObject *parent = nullptr);

    // The active page, or while the opened list is in front the category page last in front.
    int pageToSave() const { return m_lastCategoryPage; }
    QMenu &menu() { return *m_menu; }

private:
    void showList();
    void addSelected();

    QTabWidget &m_pages;
    StationListView &m_list;
    StationLibrary &m_library;
    QMenu *m_menu = nullptr;
    int m_lastCategoryPage = 0;
};
