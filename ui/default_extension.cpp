#include "default_extension.h"

#include <QFileInfo>

QString applyDefaultExtension(const QString& path, const QString& extension)
{
    if (path.isEmpty() || extension.isEmpty())
        return path;
    const qsizetype lastSeparator = path.lastIndexOf(QLatin1Char('/'));
    if (path.indexOf(QLatin1Char('.'), lastSeparator + 1) >= 0)
        return path;
    if (QFileInfo::exists(path))
        return path;
    return path + QLatin1Char('.') + extension;
}
