/*
 * Decodes UTF-8 with Qt's decoder set to convert a leading U+FEFF instead of dropping it.
 */
#include "exact_utf8.h"

QStringDecoder exactUtf8Decoder()
{
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
}

QString exactFromUtf8(std::string_view bytes)
{
    QStringDecoder decoder = exactUtf8Decoder();
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
