/*
 * Fits bounds inside an area by first cutting the size, then clamping the position.
 */
#include "ScreenPlacement.h"

#include <algorithm>

QRect FitOnScreen(const QRect &outerBounds, const QRect &availableGeometry)
{
    if (availableGeometry.isEmpty())
        return outerBounds;
    QRect fitted(outerBounds.topLeft(), outerBounds.size().boundedTo(availableGeometry.size()));
    // right() is left + width - 1, so the +1 lets a 300-wide window in 0..1919 start at 1620 at
    // most.
    fitted.moveLeft(std::clamp(fitted.left(), availableGeometry.left(), availableGeometry.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), availableGeometry.top(), availableGeometry.bottom() - fitted.height() + 1));
    return fitted;
}
