#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "unicode_word_tally.h"
#include "word_counter.h"
#include "word_extraction.h"
#include "word_tally.h"

namespace vocabra {

// The size of the blocks CountWordsInParallel hands to its threads: small
// enough that the last ones even out the threads, large enough that handing
// one out costs nothing beside counting it.
inline constexpr std::size_t kCountingBlockBytes = std::size_t{1} << 20;

// Counts the words of a fixed text on `threads` threads: the text is cut at
// delimiters into blocks of about `blockBytes`, each thread counts runs of
// consecutive blocks into tallies of their own (a thread done early takes
// over part of another's run), and the tallies are joined in text order.
// The result equals one pass over the whole text that adds a new word when
// `listed` accepts it (every word when `listed` is empty). An error of
// `listed` comes out here: the first a pass in order would have met.
// Words of a length outside `lengths` are not asked about, and so must be
// ones that `listed` turns down without an error.
WordTally CountWordsInParallel(std::string_view text, const DelimiterTable& delimiters,
                               const WordVerdict& listed, unsigned threads,
                               std::size_t blockBytes = kCountingBlockBytes, ByteLengthRange lengths = {});

// The blocks of the Unicode rule's parallel count: each one opens its own
// word iterator and tally, so they are larger.
inline constexpr std::size_t kUnicodeCountingBlockBytes = std::size_t{4} << 20;

// The same for the Unicode rule: the text is cut after line feeds, where a
// word boundary always stands and the segmentation starts afresh, into
// blocks of about `blockBytes` that the threads count one at a time; the
// blocks' tallies are joined in text order. Numbers are passed over when
// `ignoreNumbers` is set, as the listing does. The spellings point into
// `text`. Each block judges its words on its own, so `listed` must give
// every spelling of a word (all that fold alike) the same answer.
UnicodeWordTally CountUnicodeWordsInParallel(std::string_view text, bool ignoreNumbers, const WordVerdict& listed,
                                             unsigned threads,
                                             std::size_t blockBytes = kUnicodeCountingBlockBytes);

// IsValidUtf8 on `threads` threads, each over a part that starts where a
// character starts.
bool IsValidUtf8InParallel(std::string_view text, unsigned threads);

// CountSpaceSeparatedWords on `threads` threads, each over a part.
std::size_t CountSpaceSeparatedWordsInParallel(std::string_view text, unsigned threads);

// Where the text is split for `parts` parts: offsets of delimiter bytes (or
// the text's end), ascending, the last one the text's size.
std::vector<std::size_t> SplitAtDelimiters(std::string_view text, const DelimiterTable& delimiters,
                                           unsigned parts);
// The same for one part per share, each part about its share of the text;
// the shares add up to 1.
std::vector<std::size_t> SplitAtDelimiters(std::string_view text, const DelimiterTable& delimiters,
                                           const std::vector<double>& shares);

}  // namespace vocabra
