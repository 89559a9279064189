#include "WindowFrame.h"

#include <QWidget>

QMargins FrameMargins(const QWidget &window, const QWidget &framedAlike)
{
    const QWidget &framed = window.frameGeometry() != window.geometry() ? window : framedAlike;
    const QRect outer = framed.frameGeometry();
    const QRect inner = framed.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
