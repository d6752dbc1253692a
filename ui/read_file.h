#pragma once

#include <QByteArray>
#include <QString>

// The whole file, or FileError "Unable to open file ..." when it cannot be read.
QByteArray readWholeFile(const QString& path);
