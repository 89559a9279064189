#include "StationListView.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <utility>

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

QString StationListView::cutNameAt(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    const QString name = index.data(Qt::DisplayRole).toString();
    // The style draws an entry's text this far in from its edges, cut at its end where the
    // entry is narrower.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int room = qMin(visualRect(index).width(), viewport()->width()) - 2 * margin;
    return fontMetrics().horizontalAdvance(name) > room ? name : QString();
}

// Only an entry that the list cuts off, or one with an addition (what is on), has a tooltip:
// one that shows whole needs none.
bool StationListView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    QString text = cutNameAt(help->pos());
    const QModelIndex index = indexAt(help->pos());
    if (m_toolTipAddition && index.isValid()) {
        const QString addition = m_toolTipAddition(index.row());
        if (!addition.isEmpty())
            text = text.isEmpty() ? addition : text + u'\n' + addition;
    }
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
    return true;
}

// Runs one piece of the user's input. The user picks entries, never none: Ctrl with a click
// or Space on the selected entry would take its highlight away, and gets it back.
template<typename Input>
void StationListView::keepingSelection(Input input)
{
    const int before = selectedRow();
    input();
    if (before >= 0 && selectedRow() < 0)
        setSelectedRow(before);
}

// Other buttons than the left one leave the list alone: they would highlight an entry that
// no release reports.
void StationListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressedRow = index.isValid() ? index.row() : -1;
    m_selectedBeforePress = selectedRow();
    keepingSelection([&] { QListView::mousePressEvent(event); });
}

void StationListView::mouseMoveEvent(QMouseEvent *event)
{
    keepingSelection([&] { QListView::mouseMoveEvent(event); });
}

// The gesture ends: the entry it leaves highlighted becomes the current station, wherever the
// button is released, and a click on the entry highlighted already (by a search or at start)
// counts as well.
void StationListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    keepingSelection([&] { QListView::mouseReleaseEvent(event); });
    if (std::exchange(m_endsDoubleClick, false))
        return;
    const int row = selectedRow();
    if (row >= 0 && (m_pressedRow >= 0 || row != m_selectedBeforePress))
        emit userSelected();
}

// The first click of a double click made its entry current; the second plays it. A second
// click on another entry is a new press, as the view takes it.
void StationListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool onPressedEntry = index.isValid() && index.row() == m_pressedRow;
    keepingSelection([&] { QListView::mouseDoubleClickEvent(event); });
    if (!onPressedEntry)
        return;
    m_endsDoubleClick = true;
    emit playRequested();
}

// Enter plays what the list shows highlighted: the entry is made current first, so that after
// a search it plays the station found.
void StationListView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && selectedRow() >= 0) {
        emit userSelected();
        emit playRequested();
        return;
    }
    const int before = selectedRow();
    keepingSelection([&] { QListView::keyPressEvent(event); });
    if (selectedRow() >= 0 && selectedRow() != before)
        emit userSelected();
}
