#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Text the window gives a colour of its own must stay readable whatever
// palette the desktop hands it (a dark theme, high contrast).
namespace readable_colours {

// The least contrast that counts as readable for normal text.
inline constexpr double kMinimumContrast = 4.5;

// WCAG 2 relative luminance, 0 (black) to 1 (white).
double relativeLuminance(const QColor& colour);
// WCAG 2 contrast ratio, 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// Gives `widget` the colour `text` for `textRole`. When the background it
// would be drawn on, `backgroundRole` of `inherited`, leaves that text too
// faint, the background is fixed as well, to the style's own light colour
// (or white); otherwise the widget keeps the background it inherits.
void fixTextColour(QWidget* widget, const QPalette& inherited, QPalette::ColorRole textRole,
                   const QColor& text, QPalette::ColorRole backgroundRole);

} // namespace readable_colours
