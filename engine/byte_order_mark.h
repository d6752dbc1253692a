#pragma once

#include <cstddef>
#include <string_view>

namespace vocabra {

// A UTF-8 byte-order mark at the very start of a text file, of an input of
// the command line or of a Seek file only says how the file is encoded and
// is not part of its text. Anywhere else U+FEFF is an ordinary character.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// 3 when `bytes` starts with the mark, else 0.
std::size_t LeadingByteOrderMarkSize(std::string_view bytes);

// `bytes` without the mark at its very start, if it has one.
std::string_view WithoutByteOrderMark(std::string_view bytes);

}  // namespace vocabra
