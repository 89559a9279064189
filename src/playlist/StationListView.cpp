#include "StationListView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace {
constexpr int ItemHeight = 16;
}

StationListView::StationListView(QWidget *parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Uniform rows let the view lay out a list of any length without asking every item.
    setUniformItemSizes(true);
    setLayoutMode(QListView::SinglePass);
    setStyleSheet(QStringLiteral("QListView::item { height: %1px; }").arg(ItemHeight));
}

int StationListView::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void StationListView::setSelectedRow(int row)
{
    QScopedValueRollback guard(m_settingByProgram, true);
    const QModelIndex index = model() ? model()->index(row, 0) : QModelIndex();
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void StationListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    // A mouse selection is reported on release, so a click on the entry that is already
    // selected counts as well; keyboard moves are reported here.
    if (!m_settingByProgram && !m_mouseDown && current.isValid() && selectedRow() == current.row())
        emit userSelected();
}

void StationListView::mousePressEvent(QMouseEvent *event)
{
    m_mouseDown = true;
    QListView::mousePressEvent(event);
}

void StationListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    m_mouseDown = false;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && selectedRow() == index.row())
        emit userSelected();
}

void StationListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit playRequested();
}

void StationListView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && selectedRow() >= 0) {
        emit playRequested();
        return;
    }
    QListView::keyPressEvent(event);
}
