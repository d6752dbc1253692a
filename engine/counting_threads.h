#pragma once

#include <cstddef>

namespace vocabra {

// Threads for counting a text of `textSize` bytes: one for a small text,
// else `requested`, or one a core (at most eight) when that is 0. The word
// listing of vocabra-count and the n-gram listings of both programs share it.
unsigned CountingThreadsFor(std::size_t textSize, unsigned requested);

}  // namespace vocabra
