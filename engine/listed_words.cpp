#include "listed_words.h"

#include <charconv>
#include <string_view>

namespace vocabra {

RankedWords ListedWords(const ResultGrid& grid) {
    RankedWords words;
    words.reserve(grid.RowCount() > 0 ? grid.RowCount() - 1 : 0);
    // Two rows of one word are byte-equal (one tally entry) and two entries
    // never are; equal rows sort next to each other, so a repeat follows
    // the row it repeats.
    for (std::size_t r = 1; r < grid.RowCount(); ++r) {
        const std::string_view word = grid.Cell(0, r);
        const std::string_view countText = grid.Cell(1, r);
        std::uint64_t count = 0;
        const auto [end, error] =
            std::from_chars(countText.data(), countText.data() + countText.size(), count);
        if (word.empty() || error != std::errc() || end != countText.data() + countText.size())
            break;
        if (!words.empty() && words.back().word == word) continue;
        words.push_back({std::string(word), count});
    }
    return words;
}

}  // namespace vocabra
