#include "default_extension.h"

#include <QFileInfo>

QString applyDefaultExtension(const QString& path, const QString& extension)
{
    if (path.isEmpty() || extension.isEmpty())
        return path;
    const qsizetype lastSeparator = path.lastIndexOf(QLatin1Char('/'));
    // A folder's name ("notes/") names no file to add an extension to.
    if (lastSeparator == path.size() - 1 || path.indexOf(QLatin1Char('.'), lastSeparator + 1) >= 0)
        return path;
    // A link to nothing is there too: saving creates the file it names.
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink())
        return path;
    return path + QLatin1Char('.') + extension;
}
