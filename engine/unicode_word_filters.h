#pragma once

#include <cstddef>
#include <string_view>

namespace vocabra {

// A word's length for the Unicode rule's bounds: the code points of its
// NFC form, so "é" is one character whether typed precomposed or as e and
// a combining accent.
std::size_t CountCharacters(std::string_view word);

// The ASCII vowels a, e, i, o, u and y, in either case, once accents are
// taken off (NFD, marks dropped): "été" has two, "ø" none.
std::size_t CountUnaccentedVowels(std::string_view word);

}  // namespace vocabra
