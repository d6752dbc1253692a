#include "listing_run.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <memory>
#include <numeric>
#include <optional>
#include <thread>

#include "collation.h"
#include "integer_conversion.h"
#include "parallel_count.h"
#include "unicode_folder.h"
#include "unicode_word_filters.h"
#include "unicode_word_iterator.h"
#include "unicode_word_tally.h"
#include "word_counter.h"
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

// The window's rule: words split at ASCII delimiters, told apart by their
// bytes with A to Z folded.
class ByteRuleWords {
public:
    static constexpr WordRule kRule = WordRule::Bytes;

    ByteRuleWords(std::string_view text, bool ignoreNumbers)
        : delimiters_(ignoreNumbers ? &WordDelimitersWithDigits() : &WordDelimiters()),
          text_(text),
          scanner_(text, *delimiters_) {}

    // The next word, or an empty view at the end.
    std::string_view Next() { return scanner_.Next(); }

    // Goes on in a new text after the first `taken` words; the old text
    // may be gone already.
    void Restart(std::string_view text, std::size_t taken) {
        text_ = text;
        scanner_ = WordScanner(text_, *delimiters_);
        scanner_.Skip(taken);
    }

    // Counts one occurrence; a word not met before only when `admit` says so.
    template <class Admit>
    void Take(std::string_view word, const Admit& admit) {
        counter_.Add(word, text_.data() + text_.size(), admit);
    }
    // The filters changed: words turned down so far are tested again.
    void ForgetRejected() { counter_.ForgetRejected(); }

    WordTally& Tally() { return tally_; }
    const DelimiterTable& Delimiters() const { return *delimiters_; }

    // The tally keeps its own copies of the words.
    void TextWillChange() {}

private:
    const DelimiterTable* delimiters_;
    std::string_view text_;
    WordScanner scanner_;
    WordTally tally_;
    WordCounter counter_{tally_};
};

// The Unicode rule: words between ICU's word boundaries, told apart by
// their folded forms.
class UnicodeRuleWords {
public:
    static constexpr WordRule kRule = WordRule::Unicode;

    UnicodeRuleWords(std::string_view text, bool ignoreNumbers)
        : ignoreNumbers_(ignoreNumbers),
          text_(text),
          words_(std::make_unique<UnicodeWordIterator>(text)) {}

    std::string_view Next() {
        while (words_->Next(word_)) {
            if (word_.hasLetter || !ignoreNumbers_) return word_.text;
        }
        return {};
    }

    void Restart(std::string_view text, std::size_t taken) {
        text_ = text;
        words_ = std::make_unique<UnicodeWordIterator>(text_);
        while (taken-- > 0 && !Next().empty()) {
        }
    }

    template <class Admit>
    void Take(std::string_view word, const Admit& admit) {
        // `word` is the one Next gave last, so its flags still hold.
        const UnicodeWordTally::Key key =
            tally_.MakeKey(word, text_.data() + text_.size(), word_.ascii);
        if (const std::size_t i = tally_.Find(key); i != UnicodeWordTally::npos) {
            tally_.Increment(i, word);
        } else if (rejected_.Find(key) == WordTally::npos) {
            if (admit(word)) {
                tally_.Insert(key, word);
            } else {
                rejected_.Insert(key);
            }
        }
    }
    void ForgetRejected() { rejected_ = WordTally(); }

    UnicodeWordTally& Tally() { return tally_; }

    // The spellings point into the text, which an edit replaces.
    void TextWillChange() { tally_.KeepSpellings(); }

private:
    bool ignoreNumbers_;
    std::string_view text_;
    std::unique_ptr<UnicodeWordIterator> words_;
    UnicodeWord word_{};
    UnicodeWordTally tally_;
    WordTally rejected_;  // folded forms the filters turned down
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
// Sort keys of one range of the words, in an arena of its own; `views`
// points into `arena` once it is complete.
void WriteSortKeys(const std::vector<ListedWord>& words, std::size_t begin, std::size_t end,
                   const TextCollator& collator, std::string& arena,
                   std::vector<std::string_view>& views, std::vector<RankRecord>& records) {
    std::vector<std::size_t> starts(end - begin + 1);
    std::u16string scratch;
    for (std::size_t i = begin; i < end; ++i) {
        starts[i - begin] = arena.size();
        collator.AppendSortKey(EntryText(words[i]), arena, scratch);
    }
    starts[end - begin] = arena.size();
    for (std::size_t i = begin; i < end; ++i) {
        const std::string_view key =
            std::string_view(arena).substr(starts[i - begin], starts[i + 1 - begin] - starts[i - begin]);
        views[i] = key;
        records[i] = {words[i].count, BigEndianBytes(key, 0), BigEndianBytes(key, 8), i};
    }
}

// Below this, a second thread costs more than it saves.
constexpr std::size_t kWordsForTwoThreads = 100000;

std::vector<std::size_t> ListingOrder(const std::vector<ListedWord>& words,
                                      const TextCollator& collator) {
    const std::size_t n = words.size();
    std::vector<std::string_view> keys(n);
    std::vector<RankRecord> records(n);
    const auto before = [&](const RankRecord& a, const RankRecord& b) {
        if (a.count != b.count) return a.count > b.count;
        if (a.keyHead != b.keyHead) return a.keyHead > b.keyHead;
        if (a.keyNext != b.keyNext) return a.keyNext > b.keyNext;
        if (const int c = keys[a.index].compare(keys[b.index]); c != 0) return c > 0;
        // Rare: texts the collation holds equal.
        return EntryText(words[a.index]) > EntryText(words[b.index]);
    };

    // A large listing makes its keys and sorts its halves on two threads,
    // then merges them; the order is the same, since it is a total one.
    const bool split = n >= kWordsForTwoThreads && std::thread::hardware_concurrency() > 1;
    const std::size_t middle = split ? n / 2 : n;
    std::string firstArena;
    std::string secondArena;
    {
        std::exception_ptr error;
        std::jthread second;
        if (split) {
            second = std::jthread([&, copy = collator.Clone()] {
                try {
                    WriteSortKeys(words, middle, n, copy, secondArena, keys, records);
                    std::sort(records.begin() + static_cast<std::ptrdiff_t>(middle), records.end(), before);
                } catch (...) {
                    error = std::current_exception();
                }
            });
        }
        WriteSortKeys(words, 0, middle, collator, firstArena, keys, records);
        std::sort(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(middle), before);
        if (second.joinable()) second.join();
        if (error) std::rethrow_exception(error);
    }
    std::inplace_merge(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(middle),
                       records.end(), before);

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
    // Room for every cell too long to live in the grid's cells, counted
    // without reading the words' texts; the ranks are 1 to n in any order.
    const auto longDecimalLength = [](std::uint64_t value) -> std::size_t {
        if (value < 10'000'000) return 0;
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return static_cast<std::size_t>(end - digits);
    };
    std::size_t longText = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t length = words[i].word.size();
        if (length > ResultGrid::kInlineLength) longText += length;
        longText += longDecimalLength(words[i].count) + longDecimalLength(i + 1);
    }
    grid.ReserveText(longText);
    // `order` visits the words, and so their texts, at random: each is
    // fetched some rows before it is written, its text once it is there.
    constexpr std::size_t kWordAhead = 32;
    constexpr std::size_t kTextAhead = 16;
    // Counts fall and repeat, ranks go up by one: a count is formatted only
    // when it changes, a rank by carrying into its digits.
    char countDigits[24];
    std::string_view countText;
    std::uint64_t shownCount = 0;
    char rankDigits[24];
    char* const rankEnd = rankDigits + sizeof rankDigits;
    std::fill(rankDigits, rankEnd, '0');
    char* rankBegin = rankEnd - 1;
    for (std::size_t r = 1; r <= n; ++r) {
        const std::size_t k = r - 1;
        if (k + kWordAhead < n) __builtin_prefetch(&words[order[k + kWordAhead]]);
        if (k + kTextAhead < n) __builtin_prefetch(words[order[k + kTextAhead]].word.data());
        const ListedWord& word = words[order[k]];
        grid.SetCell(0, r, word.word);
        if (r == 1 || word.count != shownCount) {
            shownCount = word.count;
            const char* end =
                std::to_chars(countDigits, countDigits + sizeof countDigits, word.count).ptr;
            countText = std::string_view(countDigits, static_cast<std::size_t>(end - countDigits));
        }
        grid.SetCell(1, r, countText);
        char* digit = rankEnd - 1;
        while (*digit == '9') *digit-- = '0';
        ++*digit;
        rankBegin = std::min(rankBegin, digit);
        grid.SetCell(2, r,
                     std::string_view(rankBegin, static_cast<std::size_t>(rankEnd - rankBegin)));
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

    rule_ = host_.Rule();
    heldAsStopWord_.clear();
    ReadStopList(mode);
    textWordCount_ = CountSpaceSeparatedWordsInParallel(text_, host_.CountingThreads());
    textWordCountStale_ = false;
    ProgressDisplay progress(host_, textWordCount_);
    // Numbers are only ever ignored among all words, never in the Seek List.
    const bool ignoreNumbers = mode == Mode::AllWords && host_.IgnoreNumbers();
    if (host_.Rule() == WordRule::Unicode) {
        UnicodeRuleWords words(text_, ignoreNumbers);
        CountAndFill(mode, words);
    } else {
        ByteRuleWords words(text_, ignoreNumbers);
        CountAndFill(mode, words);
    }

    if (host_.TextChanged()) {
        text_ = host_.Text();
        textWordCountStale_ = true;
    }
    if (textWordCountStale_) textWordCount_ = CountSpaceSeparatedWords(text_);
    host_.SetStatus("space separated words: " + Decimal(textWordCount_));
    progress.End();
}

template <class Words>
void ListingRun::CountAndFill(Mode mode, Words& words) {
    Count(mode, words);

    auto& tally = words.Tally();
    std::vector<ListedWord> listed;
    if (mode == Mode::AllWords) {
        ReadStopList(mode);
        // A word held only as a stop word meets the filters once it has
        // left the stop list.
        std::optional<WordFilter> filter;
        listed.reserve(tally.Size());
        for (std::size_t i = 0; i < tally.Size(); ++i) {
            const std::string_view spelling = tally.Spelling(i);
            if (IsStopWord(spelling)) continue;
            if (i < heldAsStopWord_.size() && heldAsStopWord_[i]) {
                if (!filter) filter.emplace(host_.Filters(), Words::kRule);
                if (!filter->Passes(spelling)) continue;
            }
            listed.push_back({spelling, tally.Count(i)});
        }
    } else {
        // Matched in Seek List order; a word listed twice is matched twice.
        // An entry is matched as a word of the text would be.
        for (const std::string& item : host_.SeekList()) {
            if (const std::size_t i = tally.Find(item); i != WordTally::npos) {
                listed.push_back({tally.Spelling(i), tally.Count(i)});
            }
        }
    }
    const TextCollator collator;
    host_.UpdateGrid([&](ResultGrid& grid) { FillResultGrid(grid, std::move(listed), collator); });
}

template <class Words>
void ListingRun::Count(Mode mode, Words& words) {
    std::optional<ListingFilters> filters;
    std::optional<WordFilter> filter;
    if (mode == Mode::AllWords) {
        filters = host_.Filters();
        filter.emplace(*filters, Words::kRule);
    }
    // A stop word is told apart before the filters, and counted all the
    // same, so that its later occurrences cost a lookup only.
    const auto admit = [&](std::string_view word) {
        if (IsStopWord(word)) {
            heldAsStopWord_.resize(words.Tally().Size() + 1);
            heldAsStopWord_.back() = true;
            return true;
        }
        return !filter || filter->Passes(word);
    };

    if constexpr (Words::kRule == WordRule::Bytes) {
        if (const unsigned threads = host_.CountingThreads(); threads > 1) {
            // Nothing changes while the parts are counted, so a stop word
            // can simply be turned down.
            const auto listed = [&](std::string_view word) {
                return !IsStopWord(word) && (!filter || filter->Passes(word));
            };
            words.Tally() = CountWordsInParallel(text_, words.Delimiters(), listed, threads);
            host_.AdvanceProgress(textWordCount_);
            host_.ProcessEvents();
            return;
        }
    }

    const unsigned checkInterval = slice_.count() == 0 ? 1 : kWordsPerClockCheck;
    unsigned untilClockCheck = checkInterval;
    auto sliceEnd = Clock::now() + slice_;
    std::size_t pendingSteps = 0;
    bool eventsRan = false;

    wordsTaken_ = 0;
    for (;;) {
        const std::string_view word = words.Next();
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
                if (ListingFilters now = host_.Filters(); now != *filters) {
                    filters = std::move(now);
                    filter.emplace(*filters, Words::kRule);
                    words.ForgetRejected();
                }
            }
            ReadStopList(mode);
            eventsRan = true;
            sliceEnd = Clock::now() + slice_;
        }
        if (word.empty()) return;

        words.Take(word, admit);

        // An edit takes effect from the next word position on.
        if (eventsRan) {
            eventsRan = false;
            if (host_.TextChanged()) {
                words.TextWillChange();
                text_ = host_.Text();
                textWordCountStale_ = true;  // counted once, for the status line
                words.Restart(text_, wordsTaken_);
            }
        }
    }
}

void ListingRun::ReadStopList(Mode mode) {
    if (mode != Mode::AllWords || !host_.LeaveOutStopWords()) {
        stopList_.Assign({});
        return;
    }
    std::vector<std::string> entries = host_.StopList();
    if (rule_ == WordRule::Unicode) {
        for (std::string& entry : entries) entry = FoldUnicodeWord(entry);
    }
    stopList_.Assign(entries);
}

bool ListingRun::IsStopWord(std::string_view word) const {
    if (stopList_.Empty()) return false;
    if (rule_ == WordRule::Unicode) return stopList_.Contains(FoldUnicodeWord(word));
    return stopList_.Contains(word);
}

}  // namespace vocabra
