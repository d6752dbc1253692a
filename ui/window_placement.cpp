/*
 * Computes window positions from plain rectangles, without touching any widget. QRect's right()
 * and bottom() are the last pixel inside, hence the + 1 terms.
 */
#include "window_placement.h"

#include <algorithm>

QRect besidePlace(const QRect& available, const QRect& beside, const QSize& size, const QSize& minimum)
{
    // The minimum is applied last and so wins over the screen: a width of 1000 with a minimum of
    // 900 on an 800-wide screen gives 900.
    QSize fitted = size.boundedTo(available.size()).expandedTo(minimum);
    const int roomRight = available.right() - beside.right();
    const int roomLeft = beside.left() - available.left();
    int left = 0;
    if (fitted.width() <= roomRight) {
        left = beside.right() + 1;
    } else if (fitted.width() <= roomLeft) {
        left = beside.left() - fitted.width();
    } else {
        const bool onTheRight = roomRight >= roomLeft;
        const int room = std::max(roomRight, roomLeft);
        if (minimum.width() <= room)
            fitted.setWidth(room);
        left = onTheRight ? available.right() + 1 - fitted.width() : available.left();
    }
    // On a screen from 0 to 1079, a window 600 high starts no lower than 480.
    const int top = std::min(beside.top(), available.bottom() + 1 - fitted.height());
    return {QPoint(std::max(left, available.left()), std::max(top, available.top())), fitted};
}

QPoint centredPlace(const QRect& available, const QSize& size)
{
    // Halves of what is left over, a window larger than the screen none.
    const int left = std::max(available.width() - size.width(), 0) / 2;
    // For a 1080-high area and a 720-high window, 360 is left over, so it starts 180 down.
    const int top = std::max(available.height() - size.height(), 0) / 2;
    return available.topLeft() + QPoint(left, top);
}
