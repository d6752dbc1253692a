#include "parallel_count.h"

#include "on_threads.h"
#include "unicode_word_counter.h"
#include "unicode_word_iterator.h"
#include "utf8.h"
#include "word_lookahead.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace vocabra {
namespace {

// Work for the counting threads, handed out in blocks of about a megabyte.
// Each thread begins with an equal run of consecutive blocks; one that has
// counted its run takes over the later half of what is left of the largest
// other run, so a core that is slower or busier does less. Every run is
// counted into a tally of its own and the runs' tallies are joined in text
// order, which keeps the result that of one pass.
class BlockRuns {
public:
    struct Run {
        explicit Run(std::size_t from, std::size_t to) : first(from), next(from), end(to) {}
        std::size_t first;
        std::size_t next;  // the next block not yet taken
        std::size_t end;
        WordTally tally;
        WordCounter counter{tally};
        std::exception_ptr error;
    };

    BlockRuns(std::size_t blocks, unsigned threads) {
        for (unsigned k = 0; k < threads; ++k) {
            starting_.push_back(&runs_.emplace_back(blocks * k / threads, blocks * (k + 1) / threads));
        }
    }

    // Not runs_[thread]: the deque's index moves while other threads add runs.
    Run& StartingRun(unsigned thread) const { return *starting_[thread]; }

    // The block `run` counts next, or, when `run` is done, one of a run taken
    // over from another thread; false when nothing is left anywhere.
    bool Take(Run*& run, std::size_t& block) {
        const std::lock_guard lock(mutex_);
        if (run->next >= run->end) {
            Run* largest = nullptr;
            for (Run& other : runs_) {
                if (other.next < other.end && (!largest || other.end - other.next > largest->end - largest->next)) {
                    largest = &other;
                }
            }
            if (!largest) return false;
            const std::size_t middle = largest->next + (largest->end - largest->next) / 2;
            run = &runs_.emplace_back(middle, largest->end);
            largest->end = middle;
        }
        block = run->next++;
        return true;
    }

    // A run that failed takes no more blocks; what came before it still counts.
    void Fail(Run& run) {
        const std::lock_guard lock(mutex_);
        run.error = std::current_exception();
        run.end = run.next;
    }

    // The runs in text order, once every thread is done.
    std::vector<Run*> InTextOrder() {
        std::vector<Run*> ordered;
        for (Run& run : runs_) ordered.push_back(&run);
        std::sort(ordered.begin(), ordered.end(), [](const Run* a, const Run* b) { return a->first < b->first; });
        return ordered;
    }

private:
    std::mutex mutex_;
    std::deque<Run> runs_;  // a deque, so a run stays where it is as others are added
    std::vector<Run*> starting_;
};

void CountBlock(std::string_view text, std::size_t begin, std::size_t end, const DelimiterTable& delimiters,
                const WordVerdict& listed, ByteLengthRange lengths, BlockRuns::Run& run) {
    // The scanner sees only its block, but keys may read on to the text's end.
    WordLookahead words(WordScanner(text.substr(begin, end - begin), delimiters),
                        text.data() + text.size(), run.tally, lengths);
    const auto everyWord = [](std::string_view) { return true; };
    while (const WordTally::Key* key = words.Next()) {
        if (listed) {
            run.counter.Add(*key, listed);
        } else {
            run.counter.Add(*key, everyWord);
        }
    }
}

}  // namespace

std::vector<std::size_t> SplitAtDelimiters(std::string_view text, const DelimiterTable& delimiters,
                                           unsigned parts) {
    return SplitAtDelimiters(text, delimiters, std::vector<double>(std::max(parts, 1u), 1.0 / std::max(parts, 1u)));
}

std::vector<std::size_t> SplitAtDelimiters(std::string_view text, const DelimiterTable& delimiters,
                                           const std::vector<double>& shares) {
    std::vector<std::size_t> ends;
    std::size_t previous = 0;
    double upTo = 0;
    for (std::size_t k = 0; k + 1 < shares.size(); ++k) {
        upTo += shares[k];
        const auto target = static_cast<std::size_t>(static_cast<double>(text.size()) * std::clamp(upTo, 0.0, 1.0));
        const std::size_t cut = DelimiterAtOrAfter(text, std::max(previous, target), delimiters);
        ends.push_back(cut);
        previous = cut;
    }
    ends.push_back(text.size());
    return ends;
}

UnicodeWordTally CountUnicodeWordsInParallel(std::string_view text, bool ignoreNumbers, const WordVerdict& listed,
                                             unsigned threads, std::size_t blockBytes) {
    if (threads < 1) threads = 1;
    // Each block ends just after a line feed, or with the text.
    std::vector<std::size_t> ends;
    for (std::size_t end = 0; end < text.size();) {
        const std::size_t target = end + std::max<std::size_t>(blockBytes, 1);
        const std::size_t feed = target >= text.size() ? std::string_view::npos : text.find('\n', target - 1);
        end = feed == std::string_view::npos ? text.size() : feed + 1;
        ends.push_back(end);
    }
    struct Block {
        UnicodeWordTally tally;
        std::exception_ptr error;
    };
    std::vector<std::unique_ptr<Block>> blocks(ends.size());
    std::atomic<std::size_t> nextBlock{0};
    // The blocks are joined in text order as soon as they can be, by the
    // thread that finished the last one needed, so that few are held at
    // once and little is left to join at the end.
    // A finished block waits in `blocks` until it is joined; both are
    // under `joining`.
    std::mutex joining;
    std::size_t joinedBlocks = 0;
    UnicodeWordTally joined;
    const auto admit = [&](std::string_view word) { return !listed || listed(word); };
    OnThreads(threads, [&](std::size_t) {
        for (std::size_t k = nextBlock++; k < ends.size(); k = nextBlock++) {
            auto block = std::make_unique<Block>();
            try {
                const std::size_t begin = k == 0 ? 0 : ends[k - 1];
                UnicodeWordCounter counter(block->tally);
                // The verdict gives every spelling one answer, as this count needs.
                counter.JudgeEverySpelling(false);
                UnicodeWordIterator words(text.substr(begin, ends[k] - begin));
                UnicodeWord word{};
                while (words.Next(word)) {
                    if (word.hasLetter || !ignoreNumbers) {
                        counter.Add(word.text, word.ascii, text.data() + text.size(), admit);
                    }
                }
            } catch (...) {
                block->error = std::current_exception();
            }
            const std::lock_guard lock(joining);
            blocks[k] = std::move(block);
            // A failed block stops the joining: its error is the one that
            // comes out, and nothing after it is wanted.
            while (joinedBlocks < ends.size() && blocks[joinedBlocks] && !blocks[joinedBlocks]->error) {
                joined.Append(blocks[joinedBlocks]->tally);
                blocks[joinedBlocks].reset();
                ++joinedBlocks;
            }
            if (joinedBlocks < ends.size() && blocks[joinedBlocks]) nextBlock = ends.size();
        }
    });
    // Every block before the first failed one was counted and joined.
    if (joinedBlocks < ends.size()) std::rethrow_exception(blocks[joinedBlocks]->error);
    return joined;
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
                               const WordVerdict& listed, unsigned threads, std::size_t blockBytes,
                               ByteLengthRange lengths) {
    if (threads < 1) threads = 1;
    const std::size_t blocks = std::max<std::size_t>(threads, text.size() / std::max<std::size_t>(blockBytes, 1));
    const std::vector<std::size_t> ends = SplitAtDelimiters(text, delimiters, static_cast<unsigned>(blocks));
    BlockRuns runs(ends.size(), threads);
    OnThreads(threads, [&](std::size_t k) {
        BlockRuns::Run* run = &runs.StartingRun(static_cast<unsigned>(k));
        std::size_t block = 0;
        while (runs.Take(run, block)) {
            try {
                CountBlock(text, block == 0 ? 0 : ends[block - 1], ends[block], delimiters, listed, lengths, *run);
            } catch (...) {
                runs.Fail(*run);
            }
        }
    });
    // The first failure in text order is the one a single pass would meet:
    // every run before it was counted whole.
    const std::vector<BlockRuns::Run*> ordered = runs.InTextOrder();
    for (const BlockRuns::Run* run : ordered) {
        if (run->error) std::rethrow_exception(run->error);
    }
    WordTally& joined = ordered.front()->tally;
    for (std::size_t k = 1; k < ordered.size(); ++k) joined.Append(ordered[k]->tally, nullptr, threads);
    return std::move(joined);
}

}  // namespace vocabra
