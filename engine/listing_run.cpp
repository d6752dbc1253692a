#include "listing_run.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <optional>

#include "collation.h"
#include "integer_conversion.h"
#include "word_extraction.h"
#include "word_filter.h"

namespace vocabra {
namespace {

using Clock = std::chrono::steady_clock;

// Words between two looks at the clock: often enough to keep a slice near
// its length, rarely enough that the clock costs nothing.
constexpr unsigned kWordsPerClockCheck = 64;

std::string Decimal(std::uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Hides the progress display when an error ends the run early.
class ProgressDisplay {
public:
    ProgressDisplay(ListingHost& host, std::size_t maximum) : host_(host) {
        host_.BeginProgress(maximum);
    }
    ~ProgressDisplay() {
        if (shown_) host_.EndProgress();
    }
    void End() {
        shown_ = false;
        host_.EndProgress();
    }
    ProgressDisplay(const ProgressDisplay&) = delete;
    ProgressDisplay& operator=(const ProgressDisplay&) = delete;

private:
    ListingHost& host_;
    bool shown_ = true;
};

}  // namespace

void WriteTitleRow(ResultGrid& grid) {
    grid.SetCell(0, 0, "Word");
    grid.SetCell(1, 0, "Frequency");
    grid.SetCell(2, 0, "Rank");
}

void FillResultGrid(ResultGrid& grid, std::vector<ListedWord> words, const TextCollator& collator) {
    const std::size_t n = words.size();
    if (n == 0) {
        grid.ClearAll();
    } else {
        grid = ResultGrid(n + 1);
    }
    WriteTitleRow(grid);
    if (n == 0) return;

    std::vector<std::string> counts(n);
    std::vector<std::string> keys(n);
    std::vector<std::string> entries(n);
    for (std::size_t i = 0; i < n; ++i) {
        counts[i] = Decimal(words[i].count);
        entries[i].reserve(words[i].word.size() + 1 + counts[i].size());
        entries[i].append(words[i].word).append("=").append(counts[i]);
        keys[i] = collator.SortKey(entries[i]);
    }
    // The entries are put in collation order, then ordered by count and the
    // ranks written from the bottom up, which reverses the collation order
    // among equal counts. The bytes break ties the collation leaves.
    // The first eight bytes of each key, as a number that orders as the
    // bytes do, settle most comparisons without reading the strings.
    struct Place {
        std::uint64_t count;
        std::uint64_t keyHead;
        std::size_t index;
    };
    std::vector<Place> order(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t head = 0;
        for (std::size_t b = 0; b < 8; ++b) {
            head = (head << 8) | (b < keys[i].size() ? static_cast<unsigned char>(keys[i][b]) : 0u);
        }
        order[i] = {words[i].count, head, i};
    }
    std::sort(order.begin(), order.end(), [&](const Place& a, const Place& b) {
        if (a.count != b.count) return a.count > b.count;
        if (a.keyHead != b.keyHead) return a.keyHead > b.keyHead;
        if (const int c = keys[a.index].compare(keys[b.index]); c != 0) return c > 0;
        return entries[a.index] > entries[b.index];
    });
    for (std::size_t r = 1; r <= n; ++r) {
        const std::size_t i = order[r - 1].index;
        grid.SetCell(0, r, words[i].word);
        grid.SetCell(1, r, counts[i]);
        grid.SetCell(2, r, Decimal(r));
    }
}

void ListingRun::Run() {
    if (host_.AllWordsSelected()) List(Mode::AllWords);
    if (host_.SeekListSelected()) List(Mode::SeekList);
}

void ListingRun::List(Mode mode) {
    host_.ClearCancel();
    if (mode == Mode::SeekList && host_.SeekList().empty()) {
        host_.ShowMessage("\"Seek List\" is empty");
    }
    text_ = host_.Text();
    if (text_.empty()) return;
    if (mode == Mode::SeekList && host_.SeekList().empty()) return;

    WordTally tally;
    textWordCount_ = CountSpaceSeparatedWords(text_);
    textWordCountStale_ = false;
    ProgressDisplay progress(host_, textWordCount_);
    Count(mode, tally);

    std::vector<ListedWord> words;
    if (mode == Mode::AllWords) {
        words.reserve(tally.Size());
        for (std::size_t i = 0; i < tally.Size(); ++i) {
            words.push_back({tally.Spelling(i), tally.Count(i)});
        }
    } else {
        // Matched in Seek List order; a word listed twice is matched twice.
        for (const std::string& item : host_.SeekList()) {
            if (const std::size_t i = tally.Find(item); i != WordTally::npos) {
                words.push_back({tally.Spelling(i), tally.Count(i)});
            }
        }
    }
    const TextCollator collator;
    host_.UpdateGrid([&](ResultGrid& grid) { FillResultGrid(grid, std::move(words), collator); });

    if (host_.TextChanged()) {
        text_ = host_.Text();
        textWordCountStale_ = true;
    }
    if (textWordCountStale_) textWordCount_ = CountSpaceSeparatedWords(text_);
    host_.SetStatus("space separated words: " + Decimal(textWordCount_));
    progress.End();
}

void ListingRun::Count(Mode mode, WordTally& tally) {
    const DelimiterTable& delimiters = (mode == Mode::AllWords && host_.IgnoreNumbers())
                                           ? WordDelimitersWithDigits()
                                           : WordDelimiters();
    std::optional<WordFilter> filter;
    if (mode == Mode::AllWords) filter.emplace(host_.Filters());

    const unsigned checkInterval = slice_.count() == 0 ? 1 : kWordsPerClockCheck;
    unsigned untilClockCheck = checkInterval;
    auto sliceEnd = Clock::now() + slice_;
    std::size_t pendingSteps = 0;
    bool eventsRan = false;

    WordScanner scanner(text_, delimiters);
    wordsTaken_ = 0;
    for (;;) {
        const std::string_view word = scanner.Next();
        ++wordsTaken_;
        ++pendingSteps;

        bool letEventsIn = word.empty();
        if (!letEventsIn && --untilClockCheck == 0) {
            untilClockCheck = checkInterval;
            letEventsIn = Clock::now() >= sliceEnd;
        }
        if (letEventsIn) {
            host_.AdvanceProgress(pendingSteps);
            pendingSteps = 0;
            host_.ProcessEvents();
            // The word just taken is not counted once the run is stopped.
            if (host_.TerminationRequested() || host_.CancelRequested()) return;
            if (filter) filter.emplace(host_.Filters());
            eventsRan = true;
            sliceEnd = Clock::now() + slice_;
        }
        if (word.empty()) return;

        const WordTally::Key key = WordTally::MakeKey(word, text_.data() + text_.size());
        if (const std::size_t i = tally.Find(key); i != WordTally::npos) {
            tally.Increment(i, key);
        } else if (!filter || filter->Passes(word)) {
            tally.Insert(key);
        }

        // An edit takes effect from the next word position on.
        if (eventsRan) {
            eventsRan = false;
            if (host_.TextChanged()) {
                text_ = host_.Text();
                textWordCountStale_ = true;  // counted once, for the status line
                scanner = WordScanner(text_, delimiters);
                scanner.Skip(wordsTaken_);
            }
        }
    }
}

}  // namespace vocabra
