#pragma once

#include "GuideRow.h"

#include <QTimeZone>
#include <QWidget>

class GuideClock;
class GuideGrid;
class QLabel;
class QLineEdit;

// The TV guide window: the user's channels that have a guide, a search box over them, the
// timeline, and below it the description, times and categories of the programme selected.
class GuideWindow : public QWidget
{
    Q_OBJECT

public:
    GuideWindow(const GuideClock &clock, QTimeZone zone, QWidget *parent = nullptr);

    // The rows to show; the search box keeps filtering them.
    void setRows(QList<GuideRow> rows);
    // The ▶ mark follows what plays, whichever window started it.
    void markPlaying(const QByteArray &link);
    // The programmes the schedule holds are marked in the table and said in the details.
    void setMarks(GuideMarks marks);
    GuideGrid &grid() const { return *m_grid; }
    QLineEdit &searchBox() const { return *m_search; }
    QString details() const;

signals:
    void playRequested(const QByteArray &name, const QByteArray &link);
    // A programme of a channel with an archive, to be played from it.
    void replayRequested(const GuideRow &row, const GuideProgramme &programme);
    // R and Shift+R on a programme of a row.
    void recordRequested(const GuideRow &row, const GuideProgramme &programme);
    void remindRequested(const GuideRow &row, const GuideProgramme &programme);

private:
    void filter();
    void showDetails();

    const GuideClock &m_clock;
    QTimeZone m_zone;
    QList<GuideRow> m_all;
    QLineEdit *m_search;
    GuideGrid *m_grid;
    QLabel *m_details;
};
