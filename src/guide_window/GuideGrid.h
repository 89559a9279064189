#pragma once

#include "GuideRow.h"

#include <QAbstractScrollArea>
#include <QTimeZone>

#include <optional>

class GuideClock;

// The guide's table: a row per channel, a timeline from 30 minutes ago to 24 hours ahead in
// columns, a line at now and a block per programme with its title. Arrows move between rows
// and programmes, Ctrl+Left and Ctrl+Right a day back and ahead, the Page keys a screenful of
// rows, Home to what is on now and T to tonight (the programme on at 20:15, today's or, past
// it, tomorrow's); Enter or a double click asks to play the row's channel, or, on a past
// programme of a channel with an archive, to replay it (Shift+Enter: the programme on now
// from its start). Rows of such channels reach back as far as their archives (the guide keeps
// up to GuideMaxArchiveDays of them), and the timeline with them. R asks to record the
// programme selected (or not to any more), Shift+R to be reminded of it; programmes to be
// recorded carry a red dot, those to be reminded of a ring.
class GuideGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int NameWidth = 170;
    static constexpr int RowHeight = 30;
    static constexpr int HeaderHeight = 24;
    static constexpr int PixelsPerMinute = 4;
    static constexpr qint64 ShownBefore = 30 * 60;
    static constexpr qint64 ShownAhead = 24 * 3600;

    GuideGrid(const GuideClock &clock, QTimeZone zone, QWidget *parent = nullptr);

    void setRows(QList<GuideRow> rows);
    const QList<GuideRow> &rows() const { return m_rows; }
    // The moment the timeline starts at, and where a moment is on it (content coordinates).
    qint64 origin() const { return m_origin; }
    int xOf(qint64 utc) const;
    // Where a programme's block is in content coordinates; clipped to the timeline.
    QRect blockRect(int row, int programme) const;

    int currentRow() const { return m_row; }
    // The programme selected in the current row; nothing when the row has none.
    std::optional<int> currentProgramme() const { return m_programme; }
    // Whether the programme can be played from its channel's archive now: begun, and within
    // the archive's days.
    bool isReplayable(int row, int programme) const;
    void select(int row, std::optional<int> programme);
    // The ▶ mark goes to the row of the link that plays now (none: nothing plays); what is
    // selected stays.
    void markPlaying(const QByteArray &link);
    void setMarks(GuideMarks marks);
    const GuideMarks &marks() const { return m_marks; }
    // The programmes of a row that the timeline shows, in their order.
    QList<int> shownProgrammes(int row) const;
    // What a screen reader says of a programme of a row, or of the row alone when it has none:
    // "Channel, programme, times", and whether it is marked or can be replayed.
    QString cellText(int row, std::optional<int> programme) const;
    QString cellDescription(int row, std::optional<int> programme) const;
    // The evening's start that T goes to, in the guide's time zone.
    static constexpr int TonightMinutes = 20 * 60 + 15;

signals:
    void selectionChanged();
    void playRequested(int row);
    void replayRequested(int row, int programme);
    void recordRequested(int row, int programme);
    void remindRequested(int row, int programme);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A screen reader coming into the guide hears the programme selected, not only the table.
    void focusInEvent(QFocusEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    std::optional<int> programmeAt(int row, qint64 utc) const;
    void updateScrollBars();
    void ensureSelectionVisible();
    int rowAtY(int y) const;
    QString clockTime(qint64 utc) const;
    qint64 tonight() const;
    QString titleShown(int row, int programme) const;
    // Enter or a double click: the channel, or the programme from the archive.
    void choose(Qt::KeyboardModifiers modifiers);

    const GuideClock &m_clock;
    QTimeZone m_zone;
    QList<GuideRow> m_rows;
    qint64 m_origin = 0;
    // How far before now the timeline starts.
    qint64 m_shownBefore = ShownBefore;
    int m_row = -1;
    std::optional<int> m_programme;
    GuideMarks m_marks;
};
