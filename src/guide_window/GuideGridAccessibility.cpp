/*
 * Exposes GuideGrid to Qt's accessibility framework as a table whose children are cells: each
 * programme the timeline shows in a row, or the row itself when it shows none. A factory,
 * installed once, gives each GuideGrid a GuideGridInterface. That interface rebuilds the cell list
 * from the grid on every query and keeps one registered GuideCellInterface per cell in a hash
 * until it is destroyed. Cells read their text, state and rectangle back from the grid through a
 * guarded pointer, so they report themselves invalid once the grid or their row is gone.
 * AnnounceGuideSelection turns the grid's selection into a Focus or Selection event naming the
 * cell's child index.
 */
#include "GuideGridAccessibility.h"

#include "GuideGrid.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QScrollBar>

#include <optional>

namespace {

// A cell: a programme of a row, or the row itself when it shows none.
struct Cell {
    // Row -1 with no programme is what currentCell yields when nothing is selected.
    int row = -1;
    std::optional<int> programme;

    bool operator==(const Cell &) const = default;
};

// A row's own cell hashes with -1 in place of a programme; equality still tells it apart from a
// programme, because it compares the optionals.
size_t qHash(const Cell &cell, size_t seed = 0)
{
    return qHashMulti(seed, cell.row, cell.programme.value_or(-1));
}

// The position in this list is the child index shared by child, indexOfChild and
// AnnounceGuideSelection, so it is rebuilt on each call and shifts when rows or shown programmes
// change. For example, rows showing programmes [3, 4] and none give (0,3), (0,4), (1,none) at
// indices 0, 1, 2.
QList<Cell> cellsOf(const GuideGrid &grid)
{
    QList<Cell> cells;
    for (int row = 0; row < grid.rows().size(); ++row) {
        const QList<int> shown = grid.shownProgrammes(row);
        if (shown.isEmpty())
            cells.append({row, std::nullopt});
        for (const int programme : shown)
            cells.append({row, programme});
    }
    return cells;
}

Cell currentCell(const GuideGrid &grid)
{
    return {grid.currentRow(), grid.currentProgramme()};
}

class GuideCellInterface : public QAccessibleInterface
{
public:
    GuideCellInterface(GuideGrid *grid, Cell cell)
        : m_grid(grid)
        , m_cell(cell)
    {
    }

    // A cell can outlive changes to the grid's rows, so every query first checks that the grid
    // still exists and that its row and programme indices still fall inside the current rows.
    bool isValid() const override
    {
        if (!m_grid || m_cell.row < 0 || m_cell.row >= m_grid->rows().size())
            return false;
        return !m_cell.programme || *m_cell.programme < m_grid->rows().at(m_cell.row).programmes.size();
    }

    // A cell has no QObject of its own; it reaches the grid through parent().
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return m_grid->cellText(m_cell.row, m_cell.programme);
        if (kind == QAccessible::Description)
            return m_grid->cellDescription(m_cell.row, m_cell.programme);
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // Selected when the grid's current row and programme equal this cell's; focused only when
        // the grid also holds keyboard focus.
        const bool current = currentCell(*m_grid) == m_cell;
        state.focusable = true;
        state.selectable = true;
        state.selected = current;
        state.focused = current && m_grid->hasFocus();
        // A programme scrolled out of view, or a row above the visible part, reports itself
        // offscreen.
        state.offscreen = !m_grid->viewport()->rect().intersects(viewportRect());
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect shown = viewportRect();
        // Accessibility rectangles are in screen coordinates, so the viewport position is mapped
        // to global.
        return QRect(m_grid->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }

private:
    // Where the cell is in the viewport: the programme's block, or the row's name.
    QRect viewportRect() const
    {
        // Subtracting the scroll bars' values turns content coordinates into viewport ones: a
        // block at x 800 with the horizontal bar at 600 sits at x 200.
        const QPoint scrolled(m_grid->horizontalScrollBar()->value(), m_grid->verticalScrollBar()->value());
        if (m_cell.programme)
            return m_grid->blockRect(m_cell.row, *m_cell.programme).translated(-scrolled);
        // The name column moves only with vertical scrolling: row 2 with the vertical bar at 0
        // starts at y 24 + 2 × 30 = 84.
        return QRect(0, GuideGrid::HeaderHeight + m_cell.row * GuideGrid::RowHeight - scrolled.y(), GuideGrid::NameWidth,
                     GuideGrid::RowHeight);
    }

    // A guarded pointer, so a cell that a screen reader still holds after the grid is destroyed
    // sees null instead of a dangling grid.
    QPointer<GuideGrid> m_grid;
    Cell m_cell;
};

class GuideGridInterface : public QAccessibleWidget
{
public:
    explicit GuideGridInterface(GuideGrid *grid)
        : QAccessibleWidget(grid, QAccessible::Table)
    {
    }

    // Cell interfaces are registered with QAccessible, so they are released by their ids together
    // with the table's interface.
    ~GuideGridInterface() override
    {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(cellsOf(grid()).size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<Cell> cells = cellsOf(grid());
        return index >= 0 && index < cells.size() ? interfaceOf(cells.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QList<Cell> cells = cellsOf(grid());
        for (int i = 0; i < cells.size(); ++i) {
            // Only cells whose interfaces were already created can match; a cell never asked for
            // cannot be the child passed in.
            if (const auto found = m_cells.constFind(cells.at(i));
                found != m_cells.cend() && QAccessible::accessibleInterface(*found) == child)
                return i;
        }
        return -1;
    }

    QAccessibleInterface *focusChild() const override
    {
        return grid().currentRow() >= 0 ? interfaceOf(currentCell(grid())) : nullptr;
    }

    // Walks the cells in order and returns the first whose screen rectangle holds the point; each
    // visited cell gets an interface created and registered if it had none.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (const Cell &cell : cellsOf(grid())) {
            QAccessibleInterface *shown = interfaceOf(cell);
            if (shown->rect().contains(x, y))
                return shown;
        }
        return nullptr;
    }

private:
    // The widget this interface was built for is always a GuideGrid, as the factory only makes one
    // for that class.
    GuideGrid &grid() const { return *static_cast<GuideGrid *>(widget()); }

    // One interface per cell for as long as the table lives: a screen reader holds on to them.
    QAccessibleInterface *interfaceOf(const Cell &cell) const
    {
        // The same cell always returns the same interface, found by its id; a new one is
        // registered and its id stored the first time.
        if (const auto found = m_cells.constFind(cell); found != m_cells.cend())
            return QAccessible::accessibleInterface(*found);
        auto *made = new GuideCellInterface(&grid(), cell);
        m_cells.insert(cell, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Mutable because interfaces are created lazily inside const queries.
    mutable QHash<Cell, QAccessible::Id> m_cells;
};

QAccessibleInterface *guideGridInterface(const QString &className, QObject *object)
{
    // Any other class gets nullptr, which leaves it to Qt's other factories.
    if (className == QLatin1String("GuideGrid"))
        return new GuideGridInterface(static_cast<GuideGrid *>(object));
    return nullptr;
}

} // namespace

void InstallGuideGridAccessibility()
{
    // The static is initialised once, so repeated calls install the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(guideGridInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void AnnounceGuideSelection(GuideGrid &grid)
{
    // Nothing is sent when no assistive technology listens or no row is selected.
    if (!QAccessible::isActive() || grid.currentRow() < 0)
        return;
    // A selection that is not among the cells the timeline shows has no child index and is not
    // announced.
    const qsizetype index = cellsOf(grid).indexOf(currentCell(grid));
    if (index < 0)
        return;
    // With keyboard focus the reader is told the focus moved to this cell; without it, only that
    // the selection changed.
    QAccessibleEvent focused(&grid, grid.hasFocus() ? QAccessible::Focus : QAccessible::Selection);
    focused.setChild(int(index));
    QAccessible::updateAccessibility(&focused);
}
