#pragma once

#include <string_view>

namespace vocabra {

// Strict UTF-8: sequences of one to four bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// No byte of 0x80 or above.
bool IsAscii(std::string_view bytes);

}  // namespace vocabra
