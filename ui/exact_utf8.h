#pragma once

#include <QString>
#include <QStringDecoder>

#include <string_view>

// Valid UTF-8 to a QString, every character kept. QString::fromUtf8 drops a
// U+FEFF at the start of whatever it is given; which byte-order marks go is
// the engine's rule (byte_order_mark.h), applied before this.
QString exactFromUtf8(std::string_view bytes);

// A decoder that does the same a piece at a time, a character cut at the
// end of one piece kept for the next.
QStringDecoder exactUtf8Decoder();
