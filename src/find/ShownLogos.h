#pragma once

#include <QObject>
#include <QTimer>

class FoundStationsModel;
class LogoIcons;
class QListView;

// Asks for the logos of the result rows on screen, and only those: a list scrolled past
// quickly asks for nothing on the way (the rows are read once scrolling pauses), and the
// logos of rows scrolled away are dropped or cancelled. A logo that arrives repaints its rows.
class ShownLogos : public QObject
{
    Q_OBJECT

public:
    // How long scrolling must pause before the rows on screen count as shown.
    static constexpr int SettleMs = 60;

    ShownLogos(QListView &view, FoundStationsModel &model, LogoIcons &icons, int place, QObject *parent = nullptr);
    ~ShownLogos() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askForShownRows();
    void repaintRowsOf(const QByteArray &link);
    // The first and last rows on screen; first is -1 when none is.
    std::pair<int, int> shownRows() const;

    QListView &m_view;
    FoundStationsModel &m_model;
    LogoIcons &m_icons;
    const int m_place;
    QTimer m_settle;
};
