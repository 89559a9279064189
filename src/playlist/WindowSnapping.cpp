#include "WindowSnapping.h"

namespace {

bool near(int value, int edge)
{
    return edge - SnapDistance <= value && value <= edge + SnapDistance;
}

// One direction of the snap. Each test sees the position the tests before it left, and
// where two apply the later one wins.
int snapAxis(int position, int extent, int playerStart, int playerEnd)
{
    if (near(position, playerStart))
        position = playerStart;
    if (near(position, playerEnd))
        position = playerEnd;
    if (near(position + extent, playerEnd))
        position = playerEnd - extent;
    if (near(position + extent, playerStart))
        position = playerStart - extent;
    return position;
}

} // namespace

QPoint SnapToPlayer(const QRect &player, bool playerVisible, const QRect &proposed)
{
    if (!playerVisible)
        return proposed.topLeft();
    // Right and bottom edges are the first pixel past the window, as in left + width.
    const int right = player.x() + player.width();
    const int bottom = player.y() + player.height();
    return {snapAxis(proposed.x(), proposed.width(), player.x(), right),
            snapAxis(proposed.y(), proposed.height(), player.y(), bottom)};
}
