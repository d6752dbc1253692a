#pragma once

#include <cstddef>

// The vector implementations of the UTF-8 check, each in a file of its own
// compiled for its instruction set. Only call one when the processor has
// that set (utf8.cpp asks). The interface takes plain pointers so that
// those files include no library code that other files could end up using.
namespace vocabra::utf8 {

bool IsValidSsse3(const unsigned char* bytes, std::size_t size);
bool IsValidAvx2(const unsigned char* bytes, std::size_t size);

}  // namespace vocabra::utf8
