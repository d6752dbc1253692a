// N-gram listings of random texts (2 to 5 words, Ignore numbers, a length
// test that drops short words) against a plain count: every run of n listed
// words, each in the spelling of its latest occurrence. The grid counted on
// several threads must be the grid of one.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "collation.h"
#include "fuzz_check.h"
#include "ngram_listing.h"
#include "plain_words.h"
#include "result_grid.h"
#include "word_splitter.h"

using namespace vocabra;
using namespace vocabra::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto n = input.ConsumeIntegralInRange<std::size_t>(kShortestNGram, kLongestNGram);
    const bool ignoreNumbers = input.ConsumeBool();
    const auto shortest = input.ConsumeIntegralInRange<std::size_t>(1, 3);  // bytes of a listed word
    const auto threads = input.ConsumeIntegralInRange<unsigned>(2, 4);
    const std::string text = input.ConsumeRemainingBytesAsString();
    // Every spelling of a word has its length, as a test must answer alike.
    const ListedWordTest listed = [shortest](std::string_view word) { return word.size() >= shortest; };

    // Digits split words when numbers are ignored, and a run of them is
    // no word at all.
    const std::vector<std::string_view> words = PlainWords(text, ignoreNumbers);
    std::map<std::string, std::string> latest;  // folded word -> spelling
    for (const std::string_view word : words) latest[FoldAsciiCase(word)] = std::string(word);
    std::map<std::string, std::uint64_t> expected;
    std::size_t run = 0;  // listed words ending here
    for (std::size_t i = 0; i < words.size(); ++i) {
        run = listed(words[i]) ? run + 1 : 0;
        if (run < n) continue;
        std::string gram;
        for (std::size_t k = i + 1 - n; k <= i; ++k) {
            if (k > i + 1 - n) gram += ' ';
            gram += latest[FoldAsciiCase(words[k])];
        }
        ++expected[gram];
    }

    static const TextCollator collator("en_US");
    const WordSplitter rule(ignoreNumbers);
    const ResultGrid one = ListNGrams(text, n, rule, listed, collator, 1);
    Check(one.RowCount() == expected.size() + 1, "one row per gram");
    std::map<std::string, std::uint64_t> found;
    std::uint64_t above = UINT64_MAX;
    for (std::size_t row = 1; row < one.RowCount(); ++row) {
        const std::uint64_t count = std::stoull(std::string(one.Cell(1, row)));
        Check(count <= above, "counts fall");
        Check(one.Cell(2, row) == std::to_string(row), "ranks count up");
        above = count;
        found[std::string(one.Cell(0, row))] = count;
    }
    Check(found == expected, "grams, spellings and counts");
    Check(ListNGrams(text, n, rule, listed, collator, threads) == one, "the grid of one thread");
    return 0;
}
