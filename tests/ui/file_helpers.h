#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <unistd.h>

// Whole-file reads and writes for the window tests, and the ways to make a
// save fail that work even for root, who ignores file permissions.
namespace test_files {

inline bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The bytes of the file, or a null array when it cannot be read.
inline QByteArray read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.isNull())
        bytes = QByteArray("");
    return bytes;
}

// Everything in a folder, hidden files included, so a leftover temporary
// file shows up.
inline QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// A name that fits the file system, while the same name with a
// temporary-file suffix does not: the existing file can still be named,
// but no temporary file beside it can be created.
inline QString longestFileName(const QString& extension)
{
    return QString(250 - extension.size(), QLatin1Char('n')) + QLatin1Char('.') + extension;
}

}  // namespace test_files
