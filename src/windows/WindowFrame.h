#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The frame that the window manager draws around a window's client area (title bar and
// borders; none without a window manager). A window that has not been framed yet, as one
// that was never shown, knows no frame of its own: it will be framed as unframedGuess says.
// Saved bounds and snapping work on whole windows, frames included; taken as frameless, a
// window restored or snapped before its frame was known moved and grew by its frame.
QMargins FrameMargins(const QWidget &window, const QMargins &unframedGuess = {});

// Moves and sizes a window by its whole bounds, frame included. Each value is applied by
// itself, so the window's minimum size and the playlist's snapping act on every step.
void SetOuterBounds(QWidget &window, const QMargins &unframedGuess, const QRect &outerBounds);
