#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "large_pages.h"
#include "result_grid.h"

namespace vocabra {

// One row of a listing, as the statistics read it.
struct RankedWord {
    std::string word;
    std::uint64_t count = 0;

    friend bool operator==(const RankedWord&, const RankedWord&) = default;
};

// A listing of millions of words takes large pages (large_pages.h).
using RankedWords = LargeVector<RankedWord>;

// The words of a grid as a listing has just written it, in rank order, each
// distinct word once: a Seek List that names a word twice lists its row
// twice, one row after the other, but it is one word of the text. Reading
// stops at the first row without a word or without a count.
RankedWords ListedWords(const ResultGrid& grid);

}  // namespace vocabra
