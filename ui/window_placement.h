#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of `size` goes to stand in the middle of `available`: if
// it is larger than the screen, its top left corner stays on it, so that
// its title bar and menu can still be reached.
QPoint centredPlace(const QRect& available, const QSize& size);

// Where a window of `size`, which may shrink to `minimum`, goes to stand
// beside the window `beside` on the screen's `available` part: on its right
// if there is room, else on its left, else on the side with more room,
// narrowed to fit it if it can be, else against the screen's edge on that
// side; level with the top of `beside` as far as the screen allows. It is
// no larger than the screen, unless its minimum is, and its top left
// corner stays on the screen.
QRect besidePlace(const QRect& available, const QRect& beside, const QSize& size, const QSize& minimum);
