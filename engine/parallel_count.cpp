#include "parallel_count.h"

#include <exception>
#include <thread>
#include <vector>

namespace vocabra {
namespace {

void CountPart(std::string_view text, std::size_t begin, std::size_t end,
               const DelimiterTable& delimiters, const WordVerdict& listed, WordTally& tally) {
    // The scanner sees only its part, but keys may read on to the text's end.
    WordScanner scanner(text.substr(begin, end - begin), delimiters);
    const char* readableEnd = text.data() + text.size();
    WordCounter counter(tally);
    const auto everyWord = [](std::string_view) { return true; };
    for (std::string_view word = scanner.Next(); !word.empty(); word = scanner.Next()) {
        if (listed) {
            counter.Add(word, readableEnd, listed);
        } else {
            counter.Add(word, readableEnd, everyWord);
        }
    }
}

}  // namespace

std::vector<std::size_t> SplitAtDelimiters(std::string_view text, const DelimiterTable& delimiters,
                                           unsigned parts) {
    std::vector<std::size_t> ends;
    std::size_t previous = 0;
    for (unsigned k = 1; k < parts; ++k) {
        std::size_t cut = text.size() / parts * k;
        if (cut < previous) cut = previous;
        while (cut < text.size() && !delimiters[static_cast<unsigned char>(text[cut])]) ++cut;
        ends.push_back(cut);
        previous = cut;
    }
    ends.push_back(text.size());
    return ends;
}

WordTally CountWordsInParallel(std::string_view text, const DelimiterTable& delimiters,
                               const WordVerdict& listed, unsigned threads) {
    if (threads < 1) threads = 1;
    const std::vector<std::size_t> ends = SplitAtDelimiters(text, delimiters, threads);
    std::vector<WordTally> tallies(ends.size());
    std::vector<std::exception_ptr> errors(ends.size());
    {
        std::vector<std::jthread> workers;
        for (std::size_t k = 1; k < ends.size(); ++k) {
            workers.emplace_back([&, k] {
                try {
                    CountPart(text, ends[k - 1], ends[k], delimiters, listed, tallies[k]);
                } catch (...) {
                    errors[k] = std::current_exception();
                }
            });
        }
        try {
            CountPart(text, 0, ends[0], delimiters, listed, tallies[0]);
        } catch (...) {
            errors[0] = std::current_exception();
        }
    }  // the workers join here
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
    for (std::size_t k = 1; k < tallies.size(); ++k) tallies[0].Append(tallies[k]);
    return std::move(tallies[0]);
}

}  // namespace vocabra
