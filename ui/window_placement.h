#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of `size` goes to stand in the middle of `available`: if
// it is larger than the screen, its top left corner stays on it, so that
// its title bar and menu can still be reached.
QPoint centredPlace(const QRect& available, const QSize& size);

// Where a window of `size` goes to stand beside the window `beside`, on
// the screen's `available` part: on its right if there is room, else on its
// left, else as far right as the screen allows; level with its top, as far
// as the screen's height allows. Its top left corner stays on the screen.
QPoint besidePlace(const QRect& available, const QRect& beside, const QSize& size);
