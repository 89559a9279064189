/*
 * Draws a bar filled in proportion to a value held between MinValue and MaxValue, and changes that
 * value from the keyboard through setProgress. setProgress clamps the value, repaints, informs
 * accessibility and emits valueChanged. Mouse input never changes the value here: press, move and
 * release are only re-emitted as signals, the move with the rounded x position, so whatever is
 * connected to them must call setProgress itself.
 */
#include "VolumeGauge.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

VolumeGauge::VolumeGauge(QWidget *parent)
    : QWidget(parent)
{
    // Mouse tracking makes mouseMoveEvent fire while hovering too, not only during a press, so
    // mouseMoved is emitted with no button held.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void VolumeGauge::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        // setProgress clamps, so repeated presses stop at the ends: at 3, Left asks for -2 and
        // lands on 0.
        setProgress(m_progress - KeyStep);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        setProgress(m_progress + KeyStep);
        break;
    case Qt::Key_Home:
        setProgress(MinValue);
        break;
    case Qt::Key_End:
        setProgress(MaxValue);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void VolumeGauge::setProgress(int value)
{
    const int clamped = std::clamp(value, MinValue, MaxValue);
    if (clamped == m_progress)
        return;
    m_progress = clamped;
    update();
    QAccessibleValueChangeEvent changed(this, m_progress);
    QAccessible::updateAccessibility(&changed);
    emit valueChanged(m_progress);
}

void VolumeGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(frame, QColor(30, 30, 30));
    // The width leaves out the one-pixel border. A 101-pixel-wide widget gives a 100-wide frame,
    // and at 50 the fill is 99 * 50 / 100 = 49 pixels.
    const int filled = (frame.width() - 1) * m_progress / MaxValue;
    painter.fillRect(QRect(frame.left() + 1, frame.top() + 1, filled, frame.height() - 1), QColor(70, 160, 230));
    painter.setPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(120, 120, 120));
    painter.drawRect(frame);
}

void VolumeGauge::mousePressEvent(QMouseEvent *)
{
    emit mouseDown();
}

void VolumeGauge::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(qRound(event->position().x()));
}

void VolumeGauge::mouseReleaseEvent(QMouseEvent *)
{
    emit mouseUp();
}
