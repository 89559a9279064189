#pragma once

#include <QListView>

#include <functional>

// A names list of the playlist window. It tells a selection made by the user (a click or a
// keyboard move) from one set by the program: only the first raises userSelected(), and a
// double click or Enter on an entry raises playRequested().
//
// The user's input never leaves the highlighted entry other than the one reported: only the
// left button picks an entry, a gesture reports the entry it leaves highlighted when it ends
// (wherever the button is released), and no input empties the selection.
class StationListView : public QListView
{
    Q_OBJECT

public:
    explicit StationListView(QWidget *parent = nullptr);

    // The selected row, -1 for none.
    int selectedRow() const;
    // Selects a row (or nothing for -1 and rows past the end) without raising userSelected().
    void setSelectedRow(int row);
    // The whole name of the entry at a point of the viewport when it is too long for the list's
    // width, which shows it cut; empty otherwise.
    QString cutNameAt(const QPoint &point) const;
    // A line that an entry's tooltip shows besides a cut name (what a TV channel shows now).
    void setToolTipAddition(std::function<QString(int row)> addition) { m_toolTipAddition = std::move(addition); }

signals:
    void userSelected();
    void playRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    template<typename Input>
    void keepingSelection(Input input);

    // The left-button gesture under way: the row it was pressed on (-1 off the entries) and
    // the row selected before it.
    int m_pressedRow = -1;
    int m_selectedBeforePress = -1;
    // The release that ends a double click: the entry was reported by the first click.
    bool m_endsDoubleClick = false;
    std::function<QString(int row)> m_toolTipAddition;
};
