#pragma once

#include <QPoint>
#include <QRect>

// How close, in pixels, an edge of the playlist window must come to an edge of the player
// window to line up with it (both ends included).
constexpr int SnapDistance = 10;

// Where the playlist window goes when it is about to take the proposed rectangle: its left
// and top edges are moved onto the player window's edges they have come near, docking the
// two windows edge to edge or aligning a common edge. The size is never changed. A hidden
// player window snaps nothing.
QPoint SnapToPlayer(const QRect &player, bool playerVisible, const QRect &proposed);
