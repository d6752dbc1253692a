#include "read_file.h"

#include <QFile>

#include "file_io.h"

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vocabra::FileError(vocabra::UnableToOpenMessage(path.toStdString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw vocabra::FileError(vocabra::UnableToOpenMessage(path.toStdString()));
    return bytes;
}
