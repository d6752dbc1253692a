#pragma once

#include <QByteArray>
#include <QString>

// The whole file, or FileError "Unable to open file ..." when it cannot be
// read or is no file (a folder, a pipe, a device).
QByteArray readWholeFile(const QString& path);
