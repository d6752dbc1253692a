#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of `size` goes to stand in the middle of `available`: if
// it is larger than the screen, its top left corner stays on it, so that
// its title bar and menu can still be reached.
QPoint centredPlace(const QRect& available, const QSize& size);
