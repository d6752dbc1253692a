#include "window_placement.h"

#include <algorithm>

QPoint centredPlace(const QRect& available, const QSize& size)
{
    // Halves of what is left over, a window larger than the screen none.
    const int left = std::max(available.width() - size.width(), 0) / 2;
    const int top = std::max(available.height() - size.height(), 0) / 2;
    return available.topLeft() + QPoint(left, top);
}
