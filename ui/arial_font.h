#pragma once

#include <QFont>

// The windows' Arial at a pixel size; fontconfig supplies a metric twin
// where Arial itself is missing.
inline QFont arialFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
