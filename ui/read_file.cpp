#include "read_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "file_io.h"

QByteArray readWholeFile(const QString& path)
{
    const auto unableToOpen = [&path] { return vocabra::FileError(vocabra::UnableToOpenMessage(path.toStdString())); };
    // Opened without waiting, and taken only if it is a file: a pipe with
    // no writer, a terminal or an endless device (/dev/zero) would hold the
    // window for good, or until memory ran out.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw unableToOpen();
    struct stat info {};
    QFile file;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw unableToOpen();
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw unableToOpen();
    return bytes;
}
