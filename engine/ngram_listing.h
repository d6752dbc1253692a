#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "listing_host.h"

#include "result_grid.h"
#include "word_splitter.h"

namespace vocabra {

class TextCollator;

// Whether a word takes part in a listing. The listing preferences decide it
// now (WordFilter); a stop list joins the same test. It is asked once per
// distinct word (as the rule tells words apart), so it must give all
// spellings of a word the same answer.
using ListedWordTest = std::function<bool(std::string_view word)>;

// The test an "All words" listing applies to a word it meets first: not a
// word of the stop list (empty for none), then the length and vowel filters,
// each as `rule` reads them.
ListedWordTest PreferencesTest(const ListingFilters& filters, const std::vector<std::string>& stopList,
                               WordRule rule = WordRule::Bytes);

inline constexpr std::size_t kShortestNGram = 2;
inline constexpr std::size_t kLongestNGram = 5;

// The sequences of `n` consecutive listed words of the text, words as
// `rule` finds and tells them apart, as a grid of
// "N-gram", "Frequency" and "Rank": counted, ranked and ordered among equal
// counts exactly as single words are. A word that is not listed breaks the
// sequence; line ends do not. An n-gram's text is its words joined by one
// blank, each in the spelling of its latest occurrence in the text. With
// none, the grid holds only the title row. `n` is 2 to 5.
//
// Under the byte rule the text is counted in `threads` parts at once, for
// any size of text; callers take CountingThreadsFor, which keeps a small
// text on one thread. The grid is the same for every number of threads.
ResultGrid ListNGrams(std::string_view text, std::size_t n, const WordSplitter& rule,
                      const ListedWordTest& listed, const TextCollator& collator, unsigned threads = 1);

}  // namespace vocabra
