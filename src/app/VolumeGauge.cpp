#include "VolumeGauge.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

VolumeGauge::VolumeGauge(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void VolumeGauge::setProgress(int value)
{
    const int clamped = std::clamp(value, MinValue, MaxValue);
    if (clamped == m_progress)
        return;
    m_progress = clamped;
    update();
    emit valueChanged(m_progress);
}

void VolumeGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(frame, QColor(30, 30, 30));
    const int filled = (frame.width() - 1) * m_progress / MaxValue;
    painter.fillRect(QRect(frame.left() + 1, frame.top() + 1, filled, frame.height() - 1), QColor(70, 160, 230));
    painter.setPen(QColor(120, 120, 120));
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
