#pragma once

#include <cstddef>
#include <string_view>

namespace vocabra {

// Strict UTF-8: sequences of one to four bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// How many bytes from the start are valid UTF-8: where the first sequence
// that is not begins, or the size. The scalar check, which IsValidUtf8
// uses for short texts; for messages, the vector checks are not needed.
std::size_t ValidUtf8Prefix(std::string_view bytes);

// No byte of 0x80 or above.
bool IsAscii(std::string_view bytes);

// The UTF-16 code units of valid UTF-8: one a character, two for the
// characters of four bytes.
std::size_t Utf16Length(std::string_view validUtf8);

}  // namespace vocabra
