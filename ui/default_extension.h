#pragma once

#include <QString>

// A chosen file name without an extension after its last path separator
// gets "." and the default extension, unless a file of exactly that name
// exists. Qt's own default-suffix rule differs, so dialogs use this instead.
QString applyDefaultExtension(const QString& path, const QString& extension);
