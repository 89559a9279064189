/*
 * Measures the frame around a window on each side as frame geometry minus client geometry, or
 * returns the given guess when both coincide.
 */
#include "WindowFrame.h"

#include <QWidget>

QMargins FrameMargins(const QWidget &window, const QMargins &unframedGuess)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    if (outer == inner)
        return unframedGuess;
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
