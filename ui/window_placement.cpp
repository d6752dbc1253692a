#include "window_placement.h"

#include <algorithm>

QPoint besidePlace(const QRect& available, const QRect& beside, const QSize& size)
{
    int left = beside.right() + 1;
    if (left + size.width() > available.right() + 1) {
        left = beside.left() - size.width();
        if (left < available.left())
            left = available.right() + 1 - size.width();
    }
    const int top = std::min(beside.top(), available.bottom() + 1 - size.height());
    return {std::max(left, available.left()), std::max(top, available.top())};
}

QPoint centredPlace(const QRect& available, const QSize& size)
{
    // Halves of what is left over, a window larger than the screen none.
    const int left = std::max(available.width() - size.width(), 0) / 2;
    const int top = std::max(available.height() - size.height(), 0) / 2;
    return available.topLeft() + QPoint(left, top);
}
