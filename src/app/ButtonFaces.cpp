/*
 * Paints the player's button pictures and two icons at run time with QPainter instead of loading
 * image files. ButtonFace takes a face's fixed size, draws a rounded, shaded body and then the
 * symbol on it; the pressed form has a darker gradient, a bluish symbol and a one-pixel shift. The
 * helpers share the painter's pen: symbols are filled with painter.pen().color(), so the pen set
 * before drawSymbol decides their colour.
 */
#include "ButtonFaces.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The size is the whole pixmap, border included; the empty size after the switch is reached only
// for a value outside the enum.
QSize faceSize(Face face)
{
    switch (face) {
    case Face::Play: return {50, 42};
    case Face::Stop: return {41, 42};
    case Face::Next:
    case Face::Prev: return {46, 30};
    case Face::SoundOn:
    case Face::SoundOff: return {30, 24};
    }
    return {};
}

// PLAY and STOP stand 42 high from y 32 on a panel whose status line starts at y 72: their
// lowest two rows are left empty, so that the status line's top edge stays whole.
int emptyBottomRows(Face face)
{
    return face == Face::Play || face == Face::Stop ? 2 : 0;
}

// Every outline point is an offset from the area's left edge and vertical centre, so the speaker
// keeps its shape in any area.
void drawSpeaker(QPainter &painter, const QRectF &area, bool waves)
{
    const qreal cy = area.center().y();
    QPainterPath speaker;
    speaker.moveTo(area.left() + 4, cy - 3);
    speaker.lineTo(area.left() + 8, cy - 3);
    speaker.lineTo(area.left() + 13, cy - 8);
    speaker.lineTo(area.left() + 13, cy + 8);
    speaker.lineTo(area.left() + 8, cy + 3);
    speaker.lineTo(area.left() + 4, cy + 3);
    speaker.closeSubpath();
    painter.fillPath(speaker, painter.pen().color());
    if (!waves)
        return;
    // Qt counts arc angles in sixteenths of a degree: a start of -50° and a span of 100° make an
    // arc centred on the right, in front of the cone.
    painter.drawArc(QRectF(area.left() + 11, cy - 5, 8, 10), -50 * 16, 100 * 16);
    painter.drawArc(QRectF(area.left() + 11, cy - 9, 14, 18), -50 * 16, 100 * 16);
}

void drawSymbol(QPainter &painter, Face face, const QRectF &area)
{
    const QPointF c = area.center();
    switch (face) {
    case Face::Play: {
        QPainterPath triangle;
        // The triangle is 17 wide and 20 high with its tip 10 right of the centre, so it points
        // right.
        triangle.moveTo(c.x() - 7, c.y() - 10);
        triangle.lineTo(c.x() + 10, c.y());
        triangle.lineTo(c.x() - 7, c.y() + 10);
        triangle.closeSubpath();
        painter.fillPath(triangle, painter.pen().color());
        break;
    }
    case Face::Stop:
        painter.fillRect(QRectF(c.x() - 8, c.y() - 8, 16, 16), painter.pen().color());
        break;
    case Face::Next:
    case Face::Prev: {
        // The font change stays on this painter, which lives only for one ButtonFace call.
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        //: The short caption painted on the player's button that selects the next station.
        const QString next = QCoreApplication::translate("ButtonFaces", "NEXT");
        //: The short caption painted on the player's button that selects the previous station.
        const QString previous = QCoreApplication::translate("ButtonFaces", "PREV");
        painter.drawText(area, Qt::AlignCenter, face == Face::Next ? next : previous);
        break;
    }
    case Face::SoundOn:
    case Face::SoundOff:
        drawSpeaker(painter, area, face == Face::SoundOn);
        break;
    }
}

} // namespace

QPixmap ButtonFace(Face face, bool pressed)
{
    const QSize size = faceSize(face);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // One pixel in on every side keeps the outline inside the pixmap; PLAY, 50x42, gets a body 48
    // wide and 38 high, from (1,1) to (49,39).
    const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1 - emptyBottomRows(face));
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0, pressed ? QColor(55, 60, 70) : QColor(95, 105, 120));
    shade.setColorAt(1, pressed ? QColor(25, 28, 34) : QColor(40, 45, 55));
    painter.setPen(QColor(20, 20, 24));
    painter.setBrush(shade);
    painter.drawRoundedRect(body, 5, 5);

    // Set after the body is drawn, because drawSymbol takes its fill colour from this pen.
    painter.setPen(QPen(pressed ? QColor(150, 200, 240) : QColor(235, 240, 245), 1.6));
    // Only the symbol moves down and right when pressed; the body stays where it is.
    const QPointF shift = pressed ? QPointF(1, 1) : QPointF(0, 0);
    drawSymbol(painter, face, body.translated(shift));
    return picture;
}

QIcon FullScreenIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(30, 30, 30), 1.5));
    const QPointF corners[4] = {{1.5, 1.5}, {14.5, 1.5}, {1.5, 14.5}, {14.5, 14.5}};
    for (const QPointF &corner : corners) {
        // The inner point lies 55% of the way from the corner to (8,8): from (1.5,1.5) it is
        // (5.075,5.075); a diagonal and two short edges toward it make each corner bracket.
        const QPointF inner = corner + (QPointF(8, 8) - corner) * 0.55;
        painter.drawLine(inner, corner);
        painter.drawLine(corner, QPointF(inner.x(), corner.y()));
        painter.drawLine(corner, QPointF(corner.x(), inner.y()));
    }
    return QIcon(picture);
}

QIcon ApplicationIcon()
{
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(30, 110, 190));
    painter.setPen(Qt::NoPen);
    // Drawn without a pen, so the circle has no outline; the white sail is filled on top of it.
    painter.drawEllipse(QRectF(2, 2, 60, 60));
    QPainterPath sail;
    sail.moveTo(24, 14);
    sail.lineTo(48, 32);
    sail.lineTo(24, 50);
    sail.closeSubpath();
    painter.fillPath(sail, Qt::white);
    return QIcon(picture);
}
