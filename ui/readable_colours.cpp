/*
 * Measures the contrast between two colours and changes a widget's background when its text would
 * be too faint on it. Each channel is made linear, the three are weighted into a luminance, and
 * two luminances give the ratio that fixTextColour holds against kMinimumContrast.
 */
#include "readable_colours.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace readable_colours {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter: white and
    // black give 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

void fixTextColour(QWidget* widget, const QPalette& inherited, QPalette::ColorRole textRole,
                   const QColor& text, QPalette::ColorRole backgroundRole)
{
    QPalette palette = inherited;
    palette.setColor(textRole, text);
    const bool readable = contrastRatio(text, inherited.color(backgroundRole)) >= kMinimumContrast;
    if (!readable) {
        QColor light = QApplication::style()->standardPalette().color(backgroundRole);
        // The style's own palette may be dark as well.
        if (contrastRatio(text, light) < kMinimumContrast)
            light = Qt::white;
        palette.setColor(backgroundRole, light);
    }
    widget->setPalette(palette);
    // A label draws no background of its own unless told to.
    widget->setAutoFillBackground(!readable);
}

} // namespace readable_colours
