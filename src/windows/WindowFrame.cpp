/*
 * Measures a window's frame as the gap between its frame geometry and client geometry, and moves
 * or sizes the window by its outer bounds through that frame.
 */
#include "WindowFrame.h"

#include <QWidget>

QMargins FrameMargins(const QWidget &window, const QMargins &unframedGuess)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    // Equal rectangles mean no frame is known yet, so the caller's guess stands in for it.
    if (outer == inner)
        return unframedGuess;
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void SetOuterBounds(QWidget &window, const QMargins &unframedGuess, const QRect &outerBounds)
{
    // The frame and the current geometry are read again before each step, so each step starts from
    // where the previous one left the window.
    const auto change = [&](auto edit) {
        const QMargins frame = FrameMargins(window, unframedGuess);
        QRect outer = window.geometry().marginsAdded(frame);
        edit(outer);
        window.setGeometry(outer.marginsRemoved(frame));
    };
    change([&](QRect &outer) { outer.moveTop(outerBounds.top()); });
    change([&](QRect &outer) { outer.moveLeft(outerBounds.left()); });
    change([&](QRect &outer) { outer.setWidth(outerBounds.width()); });
    change([&](QRect &outer) { outer.setHeight(outerBounds.height()); });
}
