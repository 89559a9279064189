/*
 * Draws the guide as a scrollable timeline, with one row per channel and each programme as a block
 * placed by xOf from a minute-aligned origin. setRows lays out the rows and the time span. Every
 * change of selection (m_row plus an index into that row's programmes, or none) goes through
 * select or setRows, which scroll it into sight, repaint, announce it and emit selectionChanged.
 * Keys and clicks move the selection; Enter or a double click asks to play or replay, and R asks
 * to record or remind.
 */
#include "GuideGrid.h"

#include "CatchupLink.h"
#include "GuideGridAccessibility.h"
#include "GuideClock.h"
#include "GuideMatch.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// The diameter of a mark in pixels; in a marked block, the title starts MarkSize + 4 further
// right.
constexpr int MarkSize = 8;
constexpr qint64 DaySeconds = 24 * 3600;

enum class Mark { None, Recording, Reminder };

Mark markOf(const GuideMarks &marks, const GuideRow &row, const GuideProgramme &programme)
{
    // A mark is found by the row's link and the programme's start, not by index. A programme in
    // both sets shows as a recording.
    const QPair<QByteArray, qint64> key{row.link, programme.start};
    return marks.recordings.contains(key) ? Mark::Recording : marks.reminders.contains(key) ? Mark::Reminder : Mark::None;
}

// A red dot for a recording, a ring for a reminder, at the block's left.
void paintMark(QPainter &painter, const QRect &block, Mark mark, const QColor &ring)
{
    if (mark == Mark::None)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The mark sits 4 pixels in from the block's left, centred vertically.
    const QRect dot(block.left() + 4, block.center().y() - MarkSize / 2, MarkSize, MarkSize);
    const bool recording = mark == Mark::Recording;
    painter.setPen(QPen(recording ? QColor(Qt::red) : ring, 2));
    painter.setBrush(recording ? QBrush(Qt::red) : QBrush(Qt::NoBrush));
    painter.drawEllipse(dot);
    painter.restore();
}

} // namespace

GuideGrid::GuideGrid(const GuideClock &clock, QTimeZone zone, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_clock(clock)
    , m_zone(std::move(zone))
{
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("GuideGrid"));
    InstallGuideGridAccessibility();
    setAccessibleName(tr("Programmes"));
    setAccessibleDescription(tr("A row per channel. Up and Down: channels; Left and Right: programmes; Enter: play"));
    horizontalScrollBar()->setAccessibleName(tr("Time"));
    verticalScrollBar()->setAccessibleName(tr("Channels"));
}

void GuideGrid::setRows(QList<GuideRow> rows)
{
    // Whole minutes: blocks and the line at now fall on whole pixels.
    m_rows = std::move(rows);
    // With an archive among the rows, the timeline reaches back as far as the deepest one.
    m_shownBefore = ShownBefore;
    // The span before now is the widest of ShownBefore and, for each row with catchup, the kept
    // spans its archive needs.
    for (const GuideRow &row : std::as_const(m_rows)) {
        if (row.catchup.mode != CatchupFacts::Mode::None)
            m_shownBefore = std::max({m_shownBefore, GuideKeptBeforeSeconds, GuideKeptBefore(GuideArchiveDays(row.catchup))});
    }
    // Rounded down to a whole minute: 1000 seconds gives 960.
    m_origin = (m_clock.nowUtc() - m_shownBefore) / 60 * 60;
    m_row = -1;
    m_programme.reset();
    // The last playing row is selected; with none, the first row; with no rows, nothing.
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].playing)
            m_row = row;
    }
    if (m_row < 0 && !m_rows.isEmpty())
        m_row = 0;
    // Selects what is on now, or else the next programme shown.
    if (m_row >= 0)
        m_programme = programmeAt(m_row, m_clock.nowUtc());
    // The ranges are set before scrolling to the selection, since scroll values are held within
    // them.
    updateScrollBars();
    if (m_row >= 0)
        ensureSelectionVisible();
    viewport()->update();
    AnnounceGuideSelection(*this);
    emit selectionChanged();
}

int GuideGrid::xOf(qint64 utc) const
{
    // In content pixels, before scrolling: 90 minutes after the origin is NameWidth + 90 ×
    // PixelsPerMinute, with parts of a minute truncated.
    return NameWidth + int((utc - m_origin) * PixelsPerMinute / 60);
}

QRect GuideGrid::blockRect(int row, int programme) const
{
    const GuideProgramme &shown = m_rows[row].programmes[programme];
    // Clipped to the name column's edge on the left and the timeline's end on the right; a block
    // wholly outside gets width 0.
    const int left = std::max(xOf(shown.start), NameWidth);
    const int right = std::min(xOf(shown.stop), xOf(m_origin + m_shownBefore + ShownAhead));
    return QRect(left, HeaderHeight + row * RowHeight, std::max(right - left, 0), RowHeight);
}

// A row shows what its channel's guide keeps: the past of its archive, or the two hours of
// one without, even where another row's archive makes the timeline reach further back.
QList<int> GuideGrid::shownProgrammes(int row) const
{
    QList<int> shown;
    const qint64 end = m_origin + m_shownBefore + ShownAhead;
    // A row whose own kept span is shorter than the timeline's starts later than the origin.
    const qint64 from = std::max(m_origin, m_origin + m_shownBefore - GuideKeptBefore(GuideArchiveDays(m_rows[row].catchup)));
    const QList<GuideProgramme> &programmes = m_rows[row].programmes;
    for (int i = 0; i < programmes.size(); ++i) {
        // Programmes only partly in range are kept, but one ending exactly at from is not.
        if (programmes[i].stop > from && programmes[i].start < end)
            shown.append(i);
    }
    return shown;
}

std::optional<int> GuideGrid::programmeAt(int row, qint64 utc) const
{
    const QList<int> shown = shownProgrammes(row);
    // The indices returned are into the row's programmes, not into the shown list. The covering
    // test is half-open, so at a programme's stop the next one counts.
    for (const int i : shown) {
        const GuideProgramme &programme = m_rows[row].programmes[i];
        if (programme.start <= utc && utc < programme.stop)
            return i;
    }
    // Off the air at that moment: the next programme, else none.
    for (const int i : shown) {
        // The first programme in list order that starts later.
        if (m_rows[row].programmes[i].start > utc)
            return i;
    }
    return std::nullopt;
}

void GuideGrid::select(int row, std::optional<int> programme)
{
    if (m_rows.isEmpty())
        return;
    // The row is clamped, but the programme index is stored as given.
    m_row = std::clamp(row, 0, int(m_rows.size()) - 1);
    m_programme = programme;
    ensureSelectionVisible();
    viewport()->update();
    AnnounceGuideSelection(*this);
    emit selectionChanged();
}

QString GuideGrid::cellText(int row, std::optional<int> programme) const
{
    const GuideRow &shown = m_rows.at(row);
    if (!programme)
        return tr("%1, no programme").arg(shown.name);
    const GuideProgramme &on = shown.programmes.at(*programme);
    //: A cell of the guide read aloud: channel, programme, its start and end times.
    return tr("%1, %2, %3 to %4").arg(shown.name, on.title, clockTime(on.start), clockTime(on.stop));
}

QString GuideGrid::cellDescription(int row, std::optional<int> programme) const
{
    if (!programme)
        return {};
    QStringList notes;
    if (m_rows.at(row).playing)
        notes.append(tr("Playing"));
    // Notes come in order: playing, then the mark, then replay for programmes that have ended.
    switch (markOf(m_marks, m_rows.at(row), m_rows.at(row).programmes.at(*programme))) {
    case Mark::Recording:
        notes.append(tr("To be recorded"));
        break;
    case Mark::Reminder:
        notes.append(tr("Reminder set"));
        break;
    case Mark::None:
        break;
    }
    if (m_rows.at(row).programmes.at(*programme).stop <= m_clock.nowUtc() && isReplayable(row, *programme))
        notes.append(tr("Can be replayed"));
    return notes.join(QStringLiteral(", "));
}

QString GuideGrid::clockTime(qint64 utc) const
{
    return QDateTime::fromSecsSinceEpoch(utc, m_zone).toString(QStringLiteral("HH:mm"));
}

void GuideGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const int dx = horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    const QPalette colours = palette();
    painter.fillRect(viewport()->rect(), colours.base());

    // The programme blocks, then the names over them, then the header over all.
    painter.save();
    // Blocks are drawn in content coordinates. Rows run from the one under the header's bottom
    // edge to the last one reaching into sight.
    painter.translate(-dx, -dy);
    const int firstRow = std::max(0, rowAtY(dy + HeaderHeight));
    const int lastRow = std::min(int(m_rows.size()) - 1, rowAtY(dy + viewport()->height()));
    for (int row = firstRow; row <= lastRow; ++row) {
        for (const int i : shownProgrammes(row)) {
            const QRect block = blockRect(row, i).adjusted(1, 1, -1, -1);
            const bool selected = row == m_row && m_programme == i;
            painter.fillRect(block, selected ? colours.highlight() : colours.alternateBase());
            painter.setPen(colours.color(QPalette::Mid));
            painter.drawRect(block);
            const Mark mark = markOf(m_marks, m_rows[row], m_rows[row].programmes[i]);
            paintMark(painter, block, mark, colours.color(QPalette::Text));
            const int markRoom = mark == Mark::None ? 0 : MarkSize + 4;
            painter.setPen(selected ? colours.color(QPalette::HighlightedText) : colours.color(QPalette::Text));
            // The text rectangle is cut to the visible area right of the names, so a block that
            // begins off to the left still shows its title from the edge.
            const QRect text = block.adjusted(4 + markRoom, 0, -2, 0).intersected(QRect(dx + NameWidth, block.top(), viewport()->width(), block.height()));
            painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                             painter.fontMetrics().elidedText(titleShown(row, i), Qt::ElideRight, text.width()));
        }
    }
    painter.restore();

    painter.save();
    // Only vertical scrolling moves the names, so they stay at the left, drawn over the blocks.
    painter.translate(0, -dy);
    for (int row = firstRow; row <= lastRow; ++row) {
        const QRect name(0, HeaderHeight + row * RowHeight, NameWidth, RowHeight);
        painter.fillRect(name, row == m_row ? colours.highlight() : colours.button());
        QFont font = painter.font();
        font.setBold(m_rows[row].playing);
        painter.setFont(font);
        painter.setPen(row == m_row ? colours.color(QPalette::HighlightedText) : colours.color(QPalette::ButtonText));
        const QString label = (m_rows[row].playing ? QStringLiteral("\u25B6 ") : QString()) + m_rows[row].name;
        painter.drawText(name.adjusted(6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(label, Qt::ElideRight, NameWidth - 10));
    }
    painter.restore();

    // The header is drawn untranslated and last, so rows scrolled up pass under it.
    painter.fillRect(QRect(0, 0, viewport()->width(), HeaderHeight), colours.button());
    painter.setPen(colours.color(QPalette::ButtonText));
    // Only the marks in sight: an archive's days make the timeline long.
    const qint64 firstSeen = m_origin + qint64(dx) * 60 / PixelsPerMinute;
    const qint64 lastSeen = std::min(m_origin + m_shownBefore + ShownAhead, firstSeen + qint64(viewport()->width()) * 60 / PixelsPerMinute);
    // Ticks fall every 30 minutes, starting from the first one in sight rounded up: firstSeen 1000
    // gives 1800. Ticks that would land under the names are skipped.
    for (qint64 mark = (firstSeen + 1799) / 1800 * 1800; mark <= lastSeen; mark += 1800) {
        const int x = xOf(mark) - dx;
        if (x < NameWidth)
            continue;
        painter.drawLine(x, HeaderHeight - 6, x, HeaderHeight);
        painter.drawText(x + 3, 0, 60, HeaderHeight - 4, Qt::AlignVCenter | Qt::AlignLeft, clockTime(mark));
    }
    // The line at now is drawn over everything and is hidden once it scrolls behind the names.
    const int now = xOf(m_clock.nowUtc()) - dx;
    if (now >= NameWidth) {
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(now, 0, now, viewport()->height());
    }
}

void GuideGrid::setMarks(GuideMarks marks)
{
    m_marks = std::move(marks);
    viewport()->update();
}

int GuideGrid::rowAtY(int y) const
{
    // y is in content pixels, and division truncates toward zero, so up to RowHeight − 1 pixels
    // above the rows still gives 0. mousePressEvent turns away header clicks before asking.
    return (y - HeaderHeight) / RowHeight;
}

void GuideGrid::updateScrollBars()
{
    // The content ends where the timeline does, and no range goes below 0. One step is 15 minutes
    // across and one row down.
    const int width = xOf(m_origin + m_shownBefore + ShownAhead);
    const int height = HeaderHeight + int(m_rows.size()) * RowHeight;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(PixelsPerMinute * 15);
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(RowHeight);
}

void GuideGrid::ensureSelectionVisible()
{
    if (m_row < 0)
        return;
    // The header covers the viewport's top HeaderHeight pixels, so the row is scrolled to sit just
    // under it, or its bottom to the viewport's bottom.
    const int top = HeaderHeight + m_row * RowHeight;
    QScrollBar &vertical = *verticalScrollBar();
    if (top - HeaderHeight < vertical.value())
        vertical.setValue(top - HeaderHeight);
    else if (top + RowHeight > vertical.value() + viewport()->height())
        vertical.setValue(top + RowHeight - viewport()->height());
    if (!m_programme)
        return;
    const QRect block = blockRect(m_row, *m_programme);
    QScrollBar &horizontal = *horizontalScrollBar();
    // At most room pixels of the block are brought into view, so a block wider than the view keeps
    // its start in sight.
    const int room = viewport()->width() - NameWidth;
    if (block.left() - NameWidth < horizontal.value())
        horizontal.setValue(block.left() - NameWidth);
    else if (block.left() + std::min(block.width(), room) > horizontal.value() + viewport()->width())
        horizontal.setValue(block.left() + std::min(block.width(), room) - viewport()->width());
}

void GuideGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The scroll ranges depend on the viewport's size, so they are reset here.
    updateScrollBars();
}

void GuideGrid::scrollContentsBy(int, int)
{
    // Painting reads the scroll values itself, so a repaint is all a scroll needs.
    viewport()->update();
}

void GuideGrid::keyPressEvent(QKeyEvent *event)
{
    if (m_rows.isEmpty() || m_row < 0)
        return QAbstractScrollArea::keyPressEvent(event);
    // Moving between rows keeps to the moment of the programme selected: now while it is on.
    const qint64 now = m_clock.nowUtc();
    qint64 moment = now;
    if (m_programme) {
        const GuideProgramme &selected = m_rows[m_row].programmes[*m_programme];
        // With 20:00–21:00 selected at 18:00, the moment is 20:00, so Down picks what the next row
        // shows then. A past programme gives its last second.
        moment = std::clamp(now, selected.start, selected.stop - 1);
    }
    // The number of rows that fit under the header, at least one.
    const int page = std::max(1, (viewport()->height() - HeaderHeight) / RowHeight);
    const auto toRow = [&](int row) {
        row = std::clamp(row, 0, int(m_rows.size()) - 1);
        select(row, programmeAt(row, moment));
    };
    const QList<int> shown = shownProgrammes(m_row);
    // This is −1 with nothing selected: Right then takes the first programme shown, and Left does
    // nothing.
    const qsizetype at = m_programme ? shown.indexOf(*m_programme) : -1;
    switch (event->key()) {
    case Qt::Key_Up:
        return toRow(m_row - 1);
    case Qt::Key_Down:
        return toRow(m_row + 1);
    case Qt::Key_PageUp:
        return toRow(m_row - page);
    case Qt::Key_PageDown:
        return toRow(m_row + page);
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool back = event->key() == Qt::Key_Left;
        if (event->modifiers() & Qt::ControlModifier) {
            // A day back or ahead, at the time of day the programme selected starts (or now,
            // while it is on): an archive's days are a few keys away.
            const qint64 from = m_programme && moment != now ? m_rows[m_row].programmes[*m_programme].start : moment;
            // If no programme lies a day away within the shown span, the selection stays.
            if (const std::optional<int> then = programmeAt(m_row, from + (back ? -DaySeconds : DaySeconds)))
                select(m_row, then);
        } else if (back && at > 0) {
            select(m_row, shown[at - 1]);
        } else if (!back && at + 1 < shown.size()) {
            select(m_row, shown[at + 1]);
        }
        return;
    }
    case Qt::Key_Home:
        return select(m_row, programmeAt(m_row, now));
    case Qt::Key_T:
        return select(m_row, programmeAt(m_row, tonight()));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(event->modifiers());
        return;
    case Qt::Key_R:
        // With no programme selected, R does nothing; with Shift it asks for a reminder, otherwise
        // for a recording.
        if (m_programme) {
            if (event->modifiers() & Qt::ShiftModifier)
                emit remindRequested(m_row, *m_programme);
            else
                emit recordRequested(m_row, *m_programme);
        }
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void GuideGrid::markPlaying(const QByteArray &link)
{
    for (GuideRow &row : m_rows)
        row.playing = !link.isEmpty() && row.link == link;
    viewport()->update();
}

qint64 GuideGrid::tonight() const
{
    const qint64 now = m_clock.nowUtc();
    const QDateTime today = QDateTime::fromSecsSinceEpoch(now, m_zone);
    QDateTime evening(today.date(), QTime(TonightMinutes / 60, TonightMinutes % 60), m_zone);
    // Today's evening time, in the grid's zone, is kept until an hour after it begins; from then
    // on, tomorrow's is used.
    if (evening.toSecsSinceEpoch() + 3600 <= now)
        evening = QDateTime(today.date().addDays(1), evening.time(), m_zone);
    return evening.toSecsSinceEpoch();
}

void GuideGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    AnnounceGuideSelection(*this);
}

void GuideGrid::mousePressEvent(QMouseEvent *event)
{
    // The click point is turned into content coordinates; the header check uses the viewport
    // position, since the header does not scroll.
    const QPoint at = event->position().toPoint() + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (event->position().y() < HeaderHeight)
        return;
    const int row = rowAtY(at.y());
    if (row < 0 || row >= m_rows.size())
        return;
    std::optional<int> programme;
    // In the timeline, the block under the point is selected (the last one if blocks overlap), and
    // an empty stretch selects none. In the name column, what is on now is selected, or else the
    // next programme.
    if (event->position().x() >= NameWidth) {
        for (const int i : shownProgrammes(row)) {
            if (blockRect(row, i).contains(at))
                programme = i;
        }
    } else {
        programme = programmeAt(row, m_clock.nowUtc());
    }
    select(row, programme);
}

void GuideGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
    // The press sets the selection first, so the double click acts on it; a click in the header
    // does neither.
    if (m_row >= 0 && event->position().y() >= HeaderHeight)
        choose(event->modifiers());
}

bool GuideGrid::isReplayable(int row, int programme) const
{
    const GuideRow &shown = m_rows.at(row);
    const GuideProgramme &chosen = shown.programmes.at(programme);
    // True only for rows with catchup, and only for programmes whose start InCatchupArchive
    // accepts for now.
    return shown.catchup.mode != CatchupFacts::Mode::None && InCatchupArchive(shown.catchup, chosen.start, m_clock.nowUtc());
}

// A programme that has ended plays from the archive; the one on now, from its start only when
// asked with Shift, since Enter has always meant the channel live.
void GuideGrid::choose(Qt::KeyboardModifiers modifiers)
{
    if (m_programme && isReplayable(m_row, *m_programme)) {
        const bool ended = m_rows[m_row].programmes[*m_programme].stop <= m_clock.nowUtc();
        if (ended || modifiers.testFlag(Qt::ShiftModifier)) {
            emit replayRequested(m_row, *m_programme);
            return;
        }
    }
    // Otherwise, including when nothing is selected, the row's channel is asked for.
    emit playRequested(m_row);
}

// A past programme that can be replayed is marked so in its block.
QString GuideGrid::titleShown(int row, int programme) const
{
    const GuideProgramme &shown = m_rows[row].programmes[programme];
    // A programme counts as past once its stop is at or before now.
    const bool past = shown.stop <= m_clock.nowUtc();
    return past && isReplayable(row, programme) ? QStringLiteral("\u27F2 ") + shown.title : shown.title;
}
