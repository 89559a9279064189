#pragma once

#include <QListView>

// A names list of the playlist window. It tells a selection made by the user (a click or a
// keyboard move) from one set by the program: only the first raises userSelected(), and a
// double click or Enter on an entry raises playRequested().
class StationListView : public QListView
{
    Q_OBJECT

public:
    explicit StationListView(QWidget *parent = nullptr);

    // The selected row, -1 for none.
    int selectedRow() const;
    // Selects a row (or nothing for -1 and rows past the end) without raising userSelected().
    void setSelectedRow(int row);

signals:
    void userSelected();
    void playRequested();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_handlingKey = false;
};
