/*
 * Draws a strip that shows where the listener is in what the session keeps of a station, and lets
 * a drag move there. It reads a fresh TimeshiftState from the session on each paint, label and hit
 * test. It shows, hides or redraws itself when the session reports a timeshift change, a stop or a
 * start. While the left button is held, m_dragTo holds the chosen position and is painted in place
 * of the session's; only the release hands it to the session's moveTo.
 */
#include "TimeshiftBar.h"

#include "PlaybackSession.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int Margin = 4;

// Hours appear only when there are any, and then minutes get two digits: 3725 s gives 1:02:05, and
// 65 s gives 1:05.
QString clock(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2").arg(hours > 0 ? (seconds / 60) % 60 : seconds / 60, hours > 0 ? 2 : 1, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(minutesAndSeconds) : minutesAndSeconds;
}

} // namespace

TimeshiftBar::TimeshiftBar(PlaybackSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Timeshift"));
    setAccessibleName(tr("Position in what is kept of the station"));
    setCursor(Qt::PointingHandCursor);
    connect(&m_session, &PlaybackSession::timeshiftChanged, this, &TimeshiftBar::follow);
    connect(&m_session, &PlaybackSession::stopped, this, &TimeshiftBar::follow);
    connect(&m_session, &PlaybackSession::playStarted, this, &TimeshiftBar::follow);
    hide();
}

QString TimeshiftBar::behindText(qint64 behindMs)
{
    // Rounds to the nearest second before formatting: 1499 ms gives 0:01 and 1500 ms gives 0:02.
    return QChar(0x2212) + clock((behindMs + 500) / 1000);
}

QSize TimeshiftBar::sizeHint() const
{
    return {labelWidth() * 2, BarHeight};
}

// Wide enough for the longest label, so that the bar does not jump as the time grows.
int TimeshiftBar::labelWidth() const
{
    // Ten hours less a millisecond rounds to 10:00:00, the widest text with two hour digits, plus
    // a margin on each side.
    return fontMetrics().horizontalAdvance(tr("Paused %1").arg(behindText(10 * 3600 * 1000 - 1))) + 2 * Margin;
}

// Behind live, how far; in a replay, where in the programme.
QString TimeshiftBar::label() const
{
    const TimeshiftState state = m_session.timeshift();
    const QString at = state.live ? behindText(state.behindLiveMs()) : clock(state.positionMs / 1000);
    return state.paused ? tr("Paused %1").arg(at) : at;
}

QString TimeshiftBar::description() const
{
    const TimeshiftState state = m_session.timeshift();
    if (!state.live)
        return tr("%1 of %2 of the programme").arg(clock(state.positionMs / 1000), clock(state.keptMs / 1000));
    return tr("%1 behind live, %2 kept").arg(clock(state.behindLiveMs() / 1000), clock(state.keptMs / 1000));
}

void TimeshiftBar::follow()
{
    const TimeshiftState state = m_session.timeshift();
    // Live, the bar shows only once the listener has fallen behind or paused; for a replay, only
    // when the session can pause it.
    const bool shown = (state.live && (!state.atLive || state.paused)) || (m_session.replayOf() && state.canPause);
    if (shown) {
        setToolTip(description());
        setAccessibleDescription(description());
        update();
    }
    setVisible(shown);
}

QRect TimeshiftBar::track() const
{
    return QRect(labelWidth(), Margin, width() - labelWidth() - Margin, height() - 2 * Margin);
}

void TimeshiftBar::paintEvent(QPaintEvent *)
{
    const TimeshiftState state = m_session.timeshift();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(Qt::white);
    painter.drawText(QRect(Margin, 0, labelWidth() - Margin, height()), Qt::AlignVCenter | Qt::AlignLeft, label());
    const QRect kept = track();
    painter.fillRect(kept, QColor(70, 70, 70));
    if (state.keptMs <= 0)
        return;
    const qint64 shown = m_dragTo.value_or(state.positionMs);
    // The position becomes a share of the track. For example, 30000 ms of 120000 kept on a track
    // 200 px wide lands 50 px in, and a position past the kept span sits at the right end.
    const int heard = kept.left() + int(kept.width() * double(qMin(shown, state.keptMs)) / double(state.keptMs));
    painter.fillRect(QRect(kept.topLeft(), QPoint(heard, kept.bottom())), QColor(90, 150, 220));
    painter.fillRect(QRect(heard - 1, 0, 3, height()), Qt::white);
}

void TimeshiftBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragTo = positionAt(event->position().toPoint().x());
    update();
}

void TimeshiftBar::mouseMoveEvent(QMouseEvent *event)
{
    // No drag began: a press with another button, or on a bar that cannot seek, leaves m_dragTo
    // empty.
    if (!m_dragTo)
        return;
    m_dragTo = positionAt(event->position().toPoint().x());
    update();
}

void TimeshiftBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragTo)
        return;
    const qint64 target = *m_dragTo;
    m_dragTo.reset();
    m_session.moveTo(target);
    update();
}

std::optional<qint64> TimeshiftBar::positionAt(int x) const
{
    const QRect kept = track();
    const TimeshiftState state = m_session.timeshift();
    if (kept.width() <= 0 || !state.canSeek)
        return std::nullopt;
    // Points left or right of the track clamp to its ends, so the result lies between 0 and
    // keptMs.
    const double share = qBound(0.0, double(x - kept.left()) / kept.width(), 1.0);
    return qint64(share * double(state.keptMs));
}
