#include "parallel_count.h"

#include "on_threads.h"
#include "utf8.h"
#include "word_lookahead.h"

#include <algorithm>
#include <vector>

namespace vocabra {
namespace {

void CountPart(std::string_view text, std::size_t begin, std::size_t end,
               const DelimiterTable& delimiters, const WordVerdict& listed, WordTally& tally) {
    // The scanner sees only its part, but keys may read on to the text's end.
    WordLookahead words(WordScanner(text.substr(begin, end - begin), delimiters),
                        text.data() + text.size(), tally);
    WordCounter counter(tally);
    const auto everyWord = [](std::string_view) { return true; };
    while (const WordTally::Key* key = words.Next()) {
        if (listed) {
            counter.Add(*key, listed);
        } else {
            counter.Add(*key, everyWord);
        }
    }
}

}  // namespace

std::vector<std::size_t> SplitAtDelimiters(std::string_view text, const DelimiterTable& delimiters,
                                           unsigned parts) {
    std::vector<std::size_t> ends;
    std::size_t previous = 0;
    for (unsigned k = 1; k < parts; ++k) {
        const std::size_t cut = DelimiterAtOrAfter(text, std::max(previous, text.size() / parts * k), delimiters);
        ends.push_back(cut);
        previous = cut;
    }
    ends.push_back(text.size());
    return ends;
}

bool IsValidUtf8InParallel(std::string_view text, unsigned threads) {
    if (threads <= 1 || text.size() < std::size_t{1} << 20) return IsValidUtf8(text);
    // Parts begin at a byte that is no continuation byte, so no valid
    // character is cut; more than three continuation bytes in a row are
    // invalid anyway, in the part that holds them as in the whole.
    std::vector<std::size_t> starts(threads + 1, text.size());
    starts[0] = 0;
    for (unsigned k = 1; k < threads; ++k) {
        std::size_t cut = std::max(starts[k - 1], text.size() / threads * k);
        for (int i = 0; i < 3 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++i) {
            ++cut;
        }
        starts[k] = cut;
    }
    std::vector<char> valid(threads, 1);
    OnThreads(threads, [&](std::size_t k) {
        valid[k] = IsValidUtf8(text.substr(starts[k], starts[k + 1] - starts[k]));
    });
    return std::all_of(valid.begin(), valid.end(), [](char v) { return v != 0; });
}

std::size_t CountSpaceSeparatedWordsInParallel(std::string_view text, unsigned threads) {
    if (threads <= 1 || text.size() < threads) return CountSpaceSeparatedWords(text);
    // A non-empty text counts 1 and then one for every word start after a
    // separator. A part that begins with the byte before it counts the word
    // starts inside it, plus the 1 of a non-empty text.
    std::vector<std::size_t> counts(threads);
    const std::size_t step = text.size() / threads;
    OnThreads(threads, [&](std::size_t k) {
        const std::size_t begin = k * step;
        const std::size_t end = k + 1 == threads ? text.size() : begin + step;
        const std::size_t from = begin == 0 ? 0 : begin - 1;
        counts[k] = CountSpaceSeparatedWords(text.substr(from, end - from)) - 1;
    });
    std::size_t total = 1;
    for (const std::size_t count : counts) total += count;
    return total;
}

WordTally CountWordsInParallel(std::string_view text, const DelimiterTable& delimiters,
                               const WordVerdict& listed, unsigned threads) {
    if (threads < 1) threads = 1;
    const std::vector<std::size_t> ends = SplitAtDelimiters(text, delimiters, threads);
    std::vector<WordTally> tallies(ends.size());
    OnThreads(ends.size(), [&](std::size_t k) {
        CountPart(text, k == 0 ? 0 : ends[k - 1], ends[k], delimiters, listed, tallies[k]);
    });
    for (std::size_t k = 1; k < tallies.size(); ++k) tallies[0].Append(tallies[k]);
    return std::move(tallies[0]);
}

}  // namespace vocabra
