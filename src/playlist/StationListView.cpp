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
    // Only a move made by a key is the user's here: the program's selections and the moves
    // that removing rows causes are not. Mouse selections are reported on release, so that
    // a click on the entry already selected counts as well.
    if (m_handlingKey && current.isValid() && selectedRow() == current.row())
        emit userSelected();
}

void StationListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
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
    QScopedValueRollback handling(m_handlingKey, true);
    QListView::keyPressEvent(event);
}
