#pragma once

#include <QRect>

// Where a window's whole bounds (frame included) go so that all of it is on the screen area
// given, in the same device-independent pixels Qt gives both in: the size is kept when it
// fits and cut to the area when it does not, then the window is moved just far enough to lie
// inside. Bounds saved on a larger screen or at a smaller scale factor come back reachable.
// An empty area (no screen known) leaves the bounds as they are.
QRect FitOnScreen(const QRect &outerBounds, const QRect &availableGeometry);
