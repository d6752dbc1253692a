#include "listing_run.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>
#include <optional>

#include "collation.h"
#include "integer_conversion.h"
#include "parallel_count.h"
#include "word_counter.h"
#include "word_extraction.h"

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

// The bounds are converted when a new word reaches them, so a bound that is
// not a number fails only then, and only when the length filter is on.
class WordFilter {
public:
    explicit WordFilter(ListingFilters settings)
        : settings_(std::move(settings)),
          lower_(ParseInt32(settings_.lowerBound)),
          upper_(ParseInt32(settings_.upperBound)) {}

    bool Passes(std::string_view word) const {
        if (settings_.ignoreLength) {
            const auto length = static_cast<std::int64_t>(word.size());
            if (!lower_) throw ConversionError(settings_.lowerBound);
            if (length < *lower_) return false;
            if (!upper_) throw ConversionError(settings_.upperBound);
            if (length > *upper_) return false;
        }
        return !settings_.needVowel || CountVowels(word) != 0;
    }

private:
    ListingFilters settings_;
    std::optional<std::int32_t> lower_;
    std::optional<std::int32_t> upper_;
};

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

namespace {

// What orders one word in the listing: its count, then the first sixteen
// bytes of its entry's sort key, so that most comparisons of a large
// listing never reach the key arena. Collation keys spend two or three
// bytes a letter, so eight would not tell many words apart.
struct RankRecord {
    std::uint64_t count;
    std::uint64_t keyHead;
    std::uint64_t keyNext;
    std::size_t index;
};

// Bytes `from` to `from` + 8 of a key as a number that orders as they do;
// a key ends in zeros, which sort before every byte a key holds.
std::uint64_t BigEndianBytes(std::string_view key, std::size_t from) {
    unsigned char bytes[8] = {};
    if (from < key.size()) std::memcpy(bytes, key.data() + from, std::min<std::size_t>(key.size() - from, 8));
    std::uint64_t value = 0;
    for (unsigned char b : bytes) value = (value << 8) | b;
    return value;
}

std::string EntryText(const ListedWord& word) {
    return std::string(word.word).append("=").append(Decimal(word.count));
}

// The listing order: counts descending; equal counts in descending
// collation order of "word=count", the entry bytes breaking ties the
// collation leaves.
std::vector<std::size_t> ListingOrder(const std::vector<ListedWord>& words,
                                      const TextCollator& collator) {
    const std::size_t n = words.size();
    std::string keys;
    std::vector<std::size_t> keyStart(n + 1);
    std::vector<RankRecord> records(n);
    {
        std::u16string scratch;
        std::string entry;
        for (std::size_t i = 0; i < n; ++i) {
            entry = EntryText(words[i]);
            keyStart[i] = keys.size();
            collator.AppendSortKey(entry, keys, scratch);
        }
        keyStart[n] = keys.size();
    }
    const auto key = [&](std::size_t i) {
        return std::string_view(keys).substr(keyStart[i], keyStart[i + 1] - keyStart[i]);
    };
    for (std::size_t i = 0; i < n; ++i) {
        records[i] = {words[i].count, BigEndianBytes(key(i), 0), BigEndianBytes(key(i), 8), i};
    }

    std::sort(records.begin(), records.end(), [&](const RankRecord& a, const RankRecord& b) {
        if (a.count != b.count) return a.count > b.count;
        if (a.keyHead != b.keyHead) return a.keyHead > b.keyHead;
        if (a.keyNext != b.keyNext) return a.keyNext > b.keyNext;
        if (const int c = key(a.index).compare(key(b.index)); c != 0) return c > 0;
        // Rare: texts the collation holds equal.
        return EntryText(words[a.index]) > EntryText(words[b.index]);
    });

    std::vector<std::size_t> order(n);
    for (std::size_t r = 0; r < n; ++r) order[r] = records[r].index;
    return order;
}

}  // namespace

void FillResultGrid(ResultGrid& grid, std::vector<ListedWord> words, const TextCollator& collator) {
    const std::size_t n = words.size();
    if (n == 0) {
        grid.ClearAll();
        WriteTitleRow(grid);
        return;
    }
    // Ordered before the grid is touched, and the working data freed before
    // the rows are written, so that the two never take memory at once.
    const std::vector<std::size_t> order = ListingOrder(words, collator);
    grid = ResultGrid(n + 1);
    WriteTitleRow(grid);
    for (std::size_t r = 1; r <= n; ++r) {
        const ListedWord& word = words[order[r - 1]];
        grid.SetCell(0, r, word.word);
        grid.SetCell(1, r, Decimal(word.count));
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
    std::optional<ListingFilters> filters;
    if (mode == Mode::AllWords) filters = host_.Filters();
    const auto verdictFor = [](const std::optional<ListingFilters>& settings) -> WordVerdict {
        if (!settings) return {};
        return [filter = WordFilter(*settings)](std::string_view word) { return filter.Passes(word); };
    };

    if (const unsigned threads = host_.CountingThreads(); threads > 1) {
        tally = CountWordsInParallel(text_, delimiters, verdictFor(filters), threads);
        host_.AdvanceProgress(textWordCount_);
        host_.ProcessEvents();
        return;
    }
    WordCounter counter(tally, verdictFor(filters));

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
            if (filters) {
                // Words turned down so far are tested again under new filters.
                if (ListingFilters now = host_.Filters(); now != *filters) {
                    filters = std::move(now);
                    counter.SetVerdict(verdictFor(filters));
                }
            }
            eventsRan = true;
            sliceEnd = Clock::now() + slice_;
        }
        if (word.empty()) return;

        counter.Add(word, text_.data() + text_.size());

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
