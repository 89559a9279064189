#pragma once

#include "LogoLoader.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QListView;

// Asks for the logos of the rows of a list that are on screen, and only those: a list
// scrolled past quickly asks for nothing on the way (the rows are read once scrolling
// pauses), and the logos of rows scrolled away are dropped or cancelled. A logo that arrives
// repaints the rows on screen that show it.
class ShownLogos : public QObject
{
    Q_OBJECT

public:
    // How long scrolling must pause before the rows on screen count as shown.
    static constexpr int SettleMs = 60;

    // The logo of a row; an empty link for a row without one.
    using RowLogo = std::function<LogoRequest(int row)>;

    ShownLogos(QListView &view, LogoLoader &loader, int place, RowLogo logoOf, QObject *parent = nullptr);
    ~ShownLogos() override;

    // The rows changed in a way the list's model does not tell (a logo kept with them).
    void rowsChanged() { m_settle.start(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askForShownRows();
    void repaintRowsOf(const QByteArray &link);
    // The first and last rows on screen; first is -1 when none is.
    std::pair<int, int> shownRows() const;

    QListView &m_view;
    // Kept apart from the view: it may be hidden while the view is being destroyed.
    const QPointer<QWidget> m_viewport;
    // The loader may go first when the player window closes down.
    QPointer<LogoLoader> m_loader;
    const int m_place;
    const RowLogo m_logoOf;
    QTimer m_settle;
};
