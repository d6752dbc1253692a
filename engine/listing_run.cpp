#include "listing_run.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

#include "collation.h"
#include "growable_buffer.h"
#include "integer_conversion.h"
#include "on_threads.h"
#include "parallel_count.h"
#include "unicode_folder.h"
#include "unicode_word_filters.h"
#include "unicode_word_counter.h"
#include "unicode_word_iterator.h"
#include "unicode_word_tally.h"
#include "utf8.h"
#include "word_counter.h"
#include "word_extraction.h"
#include "word_filter.h"
#include "word_lookahead.h"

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

    // Goes on with the word that starts after byte `offset`, which stands
    // between words.
    void ContinueAt(std::size_t offset) { scanner_.JumpTo(offset); }

    // Counts one occurrence; a word not met before only when `admit` says so.
    template <class Admit, class Passes>
    void Take(std::string_view word, const Admit& admit, const Passes&) {
        counter_.Add(word, text_.data() + text_.size(), admit);
    }
    // The filters changed: words turned down so far are tested again.
    void ForgetRejected() { counter_.ForgetRejected(); }
    // Spellings of one word share their verdict here.
    void JudgeEverySpelling(bool) {}

    WordTally& Tally() { return tally_; }
    const DelimiterTable& Delimiters() const { return *delimiters_; }

    // The tally keeps its own copies of the words.
    void TextWillChange() {}

    // The counting is over and its results copied out.
    void Release() {
        tally_ = WordTally();
        counter_.ForgetRejected();
    }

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
    // The counter holds on to the tally beside it.
    UnicodeRuleWords(const UnicodeRuleWords&) = delete;
    UnicodeRuleWords& operator=(const UnicodeRuleWords&) = delete;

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

    // `passes` judges another spelling of a word already counted.
    template <class Admit, class Passes>
    void Take(std::string_view word, const Admit& admit, const Passes& passes) {
        // `word` is the one Next gave last, so its flags still hold.
        counter_.Add(word, word_.ascii, text_.data() + text_.size(), admit, passes);
    }
    void ForgetRejected() { counter_.ForgetRejected(); }
    void JudgeEverySpelling(bool judge) { counter_.JudgeEverySpelling(judge); }

    UnicodeWordTally& Tally() { return tally_; }
    bool IgnoreNumbers() const { return ignoreNumbers_; }

    // The spellings point into the text, which an edit replaces.
    void TextWillChange() { tally_.KeepSpellings(); }

    // The counting is over and its results copied out.
    void Release() {
        tally_ = UnicodeWordTally();
        counter_.ForgetRejected();
    }

private:
    bool ignoreNumbers_;
    std::string_view text_;
    std::unique_ptr<UnicodeWordIterator> words_;
    UnicodeWord word_{};
    UnicodeWordTally tally_;
    UnicodeWordCounter counter_{tally_};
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

// What orders one word in the listing: its count, then the first twelve
// bytes of its entry's sort key, so that most comparisons of a large
// listing never look further. Collation keys spend two or three bytes a
// letter, so eight would not tell many words apart. 24 bytes a word: a
// listing of millions of words holds one record for each at once.
struct RankRecord {
    std::uint64_t count;
    std::uint64_t keyHead;
    std::uint32_t keyNext;
    std::uint32_t index;
};

// "word=count", into a buffer that can be used again.
void AssignEntryText(const ListedWord& word, std::string& text) {
    char digits[24];
    const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, word.count).ptr;
    text.assign(word.word).append(1, '=').append(digits, static_cast<std::size_t>(digitsEnd - digits));
}

std::string EntryText(const ListedWord& word) {
    std::string text;
    AssignEntryText(word, text);
    return text;
}

// Whether "word=count" of `a` comes after that of `b` in the collation's
// byte ranks, for two entries of one count. Their "=count" tails are the
// same, so the entries are read in place instead of built: a listing of
// n-grams meets many such ties, and building them took half its sort.
bool RankedAfter(const ListedWord& a, const ListedWord& b, const ByteRanks& ranks) {
    char digits[24];
    const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, a.count).ptr;
    const std::string_view count(digits, static_cast<std::size_t>(digitsEnd - digits));
    const auto rankAt = [&](std::string_view word, std::size_t i) {
        const char c = i < word.size() ? word[i] : i == word.size() ? '=' : count[i - word.size() - 1];
        return ranks[static_cast<unsigned char>(c)];
    };
    const std::size_t lengthA = a.word.size() + 1 + count.size();
    const std::size_t lengthB = b.word.size() + 1 + count.size();
    for (std::size_t i = 0; i < std::min(lengthA, lengthB); ++i) {
        const unsigned char x = rankAt(a.word, i);
        const unsigned char y = rankAt(b.word, i);
        if (x != y) return x > y;
    }
    return lengthA > lengthB;
}

// Twelve bytes of a key as the two numbers of a RankRecord, which order
// as the bytes do.
void PackKeyHead(const unsigned char (&bytes)[12], std::uint64_t& head, std::uint32_t& next) {
    head = 0;
    for (std::size_t i = 0; i < 8; ++i) head = (head << 8) | bytes[i];
    next = 0;
    for (std::size_t i = 8; i < 12; ++i) next = (next << 8) | bytes[i];
}

// The first twelve bytes of "word=count" in the collation's byte ranks,
// zero-padded, made without building the entry: most words need no more
// to be placed.
void RankedPrefix(const ListedWord& word, const ByteRanks& ranks, std::uint64_t& head, std::uint32_t& next) {
    unsigned char bytes[12] = {};
    std::size_t k = 0;
    const auto take = [&](std::string_view text) {
        for (std::size_t i = 0; i < text.size() && k < sizeof bytes; ++i) {
            bytes[k++] = ranks[static_cast<unsigned char>(text[i])];
        }
    };
    take(word.word);
    take("=");
    if (k < sizeof bytes) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, word.count);
        take(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
    }
    PackKeyHead(bytes, head, next);
}

bool HasRanks(std::string_view text, const ByteRanks& ranks) {
    for (const char c : text) {
        if (ranks[static_cast<unsigned char>(c)] == 0) return false;
    }
    return true;
}

// Below these, a second thread costs more than it saves: sort keys are
// slow to make, records of the shortcut quick.
constexpr std::size_t kWordsForTwoThreads = 100000;
constexpr std::size_t kKeyedWordsForTwoThreads = 10000;

bool TwoThreadsFor(std::size_t words, std::size_t least = kWordsForTwoThreads) {
    return words >= least && std::thread::hardware_concurrency() > 1;
}

// Items 0 to n - 1 cut into consecutive parts, one a thread: two halves
// when there are enough items to pay for a second thread, else one part.
class Halves {
public:
    explicit Halves(std::size_t n) : n_(n), parts_(TwoThreadsFor(n) ? 2 : 1) {}

    std::size_t Parts() const { return parts_; }
    std::size_t Begin(std::size_t part) const { return n_ * part / parts_; }
    // Runs job(part, begin, end) for every part, each on a thread of its own.
    template <class Job>
    void Run(const Job& job) const {
        OnThreads(parts_, [&](std::size_t part) { job(part, Begin(part), Begin(part + 1)); });
    }

private:
    std::size_t n_;
    std::size_t parts_;
};

// Words whose entry texts take the ASCII shortcut; the others need sort
// keys. One count's entries are ordered among themselves only, so they
// must all go the same way. Bytes, not bits, so that two threads can
// write them side by side.
LargeVector<char> ShortcutWords(const LargeVector<ListedWord>& words, const ByteRanks& ranks) {
    const std::size_t n = words.size();
    if (!HasRanks("=0123456789", ranks)) return LargeVector<char>(n, 0);
    LargeVector<char> shortcut(n);
    // Whether every word of each half takes the shortcut.
    bool allOf[2] = {true, true};
    Halves(n).Run([&](std::size_t half, std::size_t begin, std::size_t end) {
        bool all = true;
        for (std::size_t i = begin; i < end; ++i) {
            shortcut[i] = HasRanks(words[i].word, ranks);
            all = all && shortcut[i];
        }
        allOf[half] = all;
    });
    if (allOf[0] && allOf[1]) return shortcut;
    std::unordered_map<std::uint64_t, bool> countTakesShortcut;
    for (std::size_t i = 0; i < words.size(); ++i) {
        auto [place, added] = countTakesShortcut.try_emplace(words[i].count, shortcut[i]);
        if (!added) place->second = place->second && shortcut[i];
    }
    for (std::size_t i = 0; i < words.size(); ++i) shortcut[i] = countTakesShortcut[words[i].count];
    return shortcut;
}

// Words no other word shares a count with: the count alone places them,
// so they need neither a sort key nor the shortcut. A text of one very
// long word would otherwise spend most of its time on that word's key.
LargeVector<char> WordsAloneAtTheirCount(const LargeVector<ListedWord>& words) {
    // Most counts are small: those are tallied in a table, the rest in a map.
    constexpr std::uint64_t kTabled = std::uint64_t{1} << 16;
    std::vector<std::uint8_t> tabled(kTabled, 0);
    std::unordered_map<std::uint64_t, std::uint8_t> mapped;
    const auto seen = [&](std::uint64_t count) -> std::uint8_t& {
        return count < kTabled ? tabled[count] : mapped[count];
    };
    for (const ListedWord& word : words) {
        std::uint8_t& times = seen(word.count);
        if (times < 2) ++times;
    }
    LargeVector<char> alone(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) alone[i] = seen(words[i].count) == 1;
    return alone;
}

// Copies the words' texts into one buffer, in order, and points the words
// there. A large listing is copied in two halves on two threads.
GrowableBuffer<char> GatherSpellings(LargeVector<ListedWord>& words) {
    const Halves halves(words.size());
    std::size_t bytes[2] = {0, 0};
    for (std::size_t half = 0; half < halves.Parts(); ++half) {
        for (std::size_t i = halves.Begin(half); i < halves.Begin(half + 1); ++i) bytes[half] += words[i].word.size();
    }
    // Left unset: every byte is written below.
    GrowableBuffer<char> spellings;
    char* const base = spellings.Extend(bytes[0] + bytes[1]);
    halves.Run([&](std::size_t half, std::size_t begin, std::size_t end) {
        char* to = base + (half == 0 ? 0 : bytes[0]);
        for (std::size_t i = begin; i < end; ++i) {
            const std::size_t length = words[i].word.size();
            if (length != 0) std::memcpy(to, words[i].word.data(), length);
            words[i].word = std::string_view(to, length);
            to += length;
        }
    });
    return spellings;
}

// Whether at least `least` of the words are ASCII throughout.
bool AsciiWordsReach(const LargeVector<ListedWord>& words, std::size_t least) {
    if (words.size() < least) return false;
    std::size_t found = 0;
    for (const ListedWord& word : words) {
        if (IsAscii(word.word) && ++found >= least) return true;
    }
    return false;
}

// The sort records of one range of the words. A word the shortcut cannot
// place gets the head of its sort key; words whose heads tie are settled
// by SettleEqualHeads once sorted.
void WriteRankRecords(const LargeVector<ListedWord>& words, std::size_t begin, std::size_t end,
                      const LargeVector<char>& shortcut, const LargeVector<char>& alone,
                      const ByteRanks& ranks, const TextCollator& collator, RankRecord* records) {
    std::string entry;
    std::u16string scratch;
    for (std::size_t i = begin; i < end; ++i) {
        RankRecord& record = records[i];
        record = {words[i].count, 0, 0, static_cast<std::uint32_t>(i)};
        if (alone[i]) continue;
        if (shortcut[i]) {
            RankedPrefix(words[i], ranks, record.keyHead, record.keyNext);
        } else {
            unsigned char head[12];
            AssignEntryText(words[i], entry);
            collator.SortKeyHead(entry, head, sizeof head, scratch);
            PackKeyHead(head, record.keyHead, record.keyNext);
        }
    }
}

// Sorted records of words with sort key heads that share a count and a
// head lie side by side: orders each such stretch by the words' full keys,
// descending, and their entry bytes where the collation holds them equal.
void SettleEqualHeads(RankRecord* first, RankRecord* last, const LargeVector<ListedWord>& words,
                      const LargeVector<char>& shortcut, const TextCollator& collator) {
    std::string entry;
    std::u16string scratch;
    std::string arena;
    std::vector<std::size_t> starts;
    struct Keyed {
        std::string_view key;
        std::uint32_t index;
    };
    std::vector<Keyed> stretch;
    for (RankRecord* from = first; from != last;) {
        RankRecord* to = from + 1;
        while (to != last && to->count == from->count && to->keyHead == from->keyHead &&
               to->keyNext == from->keyNext) {
            ++to;
        }
        // One count's words all go the same way: a stretch of the shortcut
        // is in order already. A word alone at its count is alone here too.
        if (to - from > 1 && !shortcut[from->index]) {
            arena.clear();
            starts.clear();
            for (const RankRecord* r = from; r != to; ++r) {
                starts.push_back(arena.size());
                AssignEntryText(words[r->index], entry);
                collator.AppendSortKey(entry, arena, scratch);
            }
            starts.push_back(arena.size());
            stretch.clear();
            for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
                stretch.push_back({std::string_view(arena).substr(starts[k], starts[k + 1] - starts[k]), from[k].index});
            }
            std::sort(stretch.begin(), stretch.end(), [&](const Keyed& a, const Keyed& b) {
                if (const int c = a.key.compare(b.key); c != 0) return c > 0;
                // Rare: texts the collation holds equal.
                return EntryText(words[a.index]) > EntryText(words[b.index]);
            });
            for (std::size_t k = 0; k < stretch.size(); ++k) from[k].index = stretch[k].index;
        }
        from = to;
    }
}

// The listing order: counts descending; equal counts in descending
// collation order of "word=count", the entry bytes breaking ties the
// collation leaves.
LargeVector<std::uint32_t> ListingOrder(const LargeVector<ListedWord>& words,
                                        const TextCollator& collator) {
    const std::size_t n = words.size();
    if (n > UINT32_MAX) throw std::length_error("too many words to list");
    // Working out the shortcut can take milliseconds: more than the sort
    // keys of a small listing cost, or of one with few words of ASCII, the
    // only ones it can place. Without it every word gets a sort key.
    const ByteRanks noShortcut{};
    const ByteRanks& ranks = AsciiWordsReach(words, kWordsForCollationShortcut) ? collator.Ranks() : noShortcut;
    const LargeVector<char> shortcut = ShortcutWords(words, ranks);
    bool anyKeys = std::find(shortcut.begin(), shortcut.end(), 0) != shortcut.end();
    LargeVector<char> alone(n, 0);
    if (anyKeys) {
        alone = WordsAloneAtTheirCount(words);
        anyKeys = false;
        for (std::size_t i = 0; i < n && !anyKeys; ++i) anyKeys = !alone[i] && !shortcut[i];
    }
    // Left unset: every record is written on the threads that make them.
    GrowableBuffer<RankRecord> recordBuffer;
    RankRecord* const records = recordBuffer.Extend(n);
    RankRecord* const recordsEnd = records + n;
    const auto before = [&](const RankRecord& a, const RankRecord& b) {
        if (a.count != b.count) return a.count > b.count;
        if (a.keyHead != b.keyHead) return a.keyHead > b.keyHead;
        if (a.keyNext != b.keyNext) return a.keyNext > b.keyNext;
        // Equal counts, so both went the same way; a word alone at its
        // count meets only itself.
        if (alone[a.index]) return false;
        if (shortcut[a.index]) return RankedAfter(words[a.index], words[b.index], ranks);
        // Equal sort key heads: left side by side for SettleEqualHeads.
        return false;
    };

    // A large listing makes its records on two threads, splits them around
    // a sampled middle record and sorts the two sides on two threads: no
    // merge, and no second copy of the records.
    const bool split = TwoThreadsFor(n, anyKeys ? kKeyedWordsForTwoThreads : kWordsForTwoThreads);
    std::optional<TextCollator> copy;  // a collator serves one thread
    if (split && anyKeys) copy.emplace(collator.Clone());
    const TextCollator& secondCollator = copy ? *copy : collator;
    if (!split) {
        WriteRankRecords(words, 0, n, shortcut, alone, ranks, collator, records);
        std::sort(records, recordsEnd, before);
        if (anyKeys) SettleEqualHeads(records, recordsEnd, words, shortcut, collator);
    } else {
        const std::size_t middle = n / 2;
        OnTwoThreads([&] { WriteRankRecords(words, 0, middle, shortcut, alone, ranks, collator, records); },
                     [&] { WriteRankRecords(words, middle, n, shortcut, alone, ranks, secondCollator, records); });
        constexpr std::size_t kSample = 1023;
        std::vector<RankRecord> sample;
        sample.reserve(kSample);
        for (std::size_t k = 0; k < kSample; ++k) sample.push_back(records[k * (n / kSample)]);
        std::nth_element(sample.begin(), sample.begin() + kSample / 2, sample.end(), before);
        const RankRecord pivot = sample[kSample / 2];
        RankRecord* const cut = std::partition(records, recordsEnd,
                                        [&](const RankRecord& r) { return before(r, pivot); });
        // Records that tie under `before` fall on one side of the cut.
        OnTwoThreads(
            [&] {
                std::sort(records, cut, before);
                if (anyKeys) SettleEqualHeads(records, cut, words, shortcut, collator);
            },
            [&] {
                std::sort(cut, recordsEnd, before);
                if (anyKeys) SettleEqualHeads(cut, recordsEnd, words, shortcut, secondCollator);
            });
    }

    LargeVector<std::uint32_t> order(n);
    for (std::size_t r = 0; r < n; ++r) order[r] = records[r].index;
    return order;
}

}  // namespace

void FillResultGrid(ResultGrid& grid, LargeVector<ListedWord> words, const TextCollator& collator) {
    const std::size_t n = words.size();
    if (n == 0) {
        grid.ClearAll();
        WriteTitleRow(grid);
        return;
    }
    // Ordered before the grid is touched, and the working data freed before
    // the rows are written, so that the two never take memory at once.
    const LargeVector<std::uint32_t> order = ListingOrder(words, collator);
    grid = ResultGrid(n + 1);
    WriteTitleRow(grid);

    // A large listing is written in two halves of rows on two threads, each
    // with its own part of the arena for cells too long to live in the grid.
    const Halves halves(n);
    // `order` visits the words, and so their texts, at random: each is
    // fetched some rows before it is written, its text once it is there.
    constexpr std::size_t kWordAhead = 32;
    constexpr std::size_t kTextAhead = 16;
    const auto decimalLength = [](std::uint64_t value) {
        char digits[24];
        return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    };
    // The smallest number with more digits than a cell holds itself.
    constexpr std::uint64_t kFirstLongNumber = [] {
        std::uint64_t number = 1;
        for (std::size_t digits = 0; digits < ResultGrid::kInlineLength; ++digits) number *= 10;
        return number;
    }();
    // The arena bytes of rows k = begin to end - 1, counted without reading
    // the words' texts; counts and ranks take some only from kFirstLongNumber.
    const auto textBytes = [&](std::size_t begin, std::size_t end, bool inOrder) {
        std::size_t bytes = 0;
        for (std::size_t k = begin; k < end; ++k) {
            if (inOrder && k + kWordAhead < end) __builtin_prefetch(&words[order[k + kWordAhead]]);
            const ListedWord& word = inOrder ? words[order[k]] : words[k];
            bytes += ResultGrid::TextBytesFor(word.word.size());
            if (word.count >= kFirstLongNumber) bytes += ResultGrid::TextBytesFor(decimalLength(word.count));
            if (k + 1 >= kFirstLongNumber) bytes += ResultGrid::TextBytesFor(decimalLength(k + 1));
        }
        return bytes;
    };
    std::size_t halfText[2] = {0, 0};
    if (halves.Parts() == 1) {
        // All rows in one part: the words may be read in the order they lie.
        halfText[0] = textBytes(0, n, false);
    } else {
        halves.Run([&](std::size_t half, std::size_t begin, std::size_t end) {
            halfText[half] = textBytes(begin, end, true);
        });
    }
    const std::size_t textStart = grid.ExtendText(halfText[0] + halfText[1]);

    halves.Run([&](std::size_t half, std::size_t begin, std::size_t end) {
        std::size_t at = textStart + (half == 0 ? 0 : halfText[0]);
        // Counts fall and repeat, ranks go up by one: a count is formatted
        // only when it changes, a rank by carrying into its digits.
        char countDigits[24];
        std::string_view countText;
        std::uint64_t shownCount = 0;
        char rankDigits[24];
        char* const rankEnd = rankDigits + sizeof rankDigits;
        std::fill(rankDigits, rankEnd, '0');
        // Starts at the rank before the part's first row.
        char* rankBegin = rankEnd - decimalLength(begin);
        std::to_chars(rankBegin, rankEnd, begin);
        for (std::size_t k = begin; k < end; ++k) {
            if (k + kWordAhead < end) __builtin_prefetch(&words[order[k + kWordAhead]]);
            if (k + kTextAhead < end) __builtin_prefetch(words[order[k + kTextAhead]].word.data());
            const std::size_t row = k + 1;
            const ListedWord& word = words[order[k]];
            grid.SetEmptyCell(0, row, word.word, at);
            if (k == begin || word.count != shownCount) {
                shownCount = word.count;
                const char* digitsEnd =
                    std::to_chars(countDigits, countDigits + sizeof countDigits, word.count).ptr;
                countText = std::string_view(countDigits, static_cast<std::size_t>(digitsEnd - countDigits));
            }
            grid.SetEmptyCell(1, row, countText, at);
            char* digit = rankEnd - 1;
            while (*digit == '9') *digit-- = '0';
            ++*digit;
            rankBegin = std::min(rankBegin, digit);
            grid.SetEmptyCell(2, row, std::string_view(rankBegin, static_cast<std::size_t>(rankEnd - rankBegin)),
                              at);
        }
    });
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
    stopListRevision_.reset();
    ReadStopList(mode);
    const bool shown = host_.ShowsProgressAndStatus();
    textWordCount_ = shown ? CountSpaceSeparatedWordsInParallel(
                                 text_, std::max(host_.CountingThreads(), host_.SlicedCountingThreads()))
                           : 0;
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
    if (shown) {
        if (textWordCountStale_) textWordCount_ = CountSpaceSeparatedWords(text_);
        host_.SetStatus("space separated words: " + Decimal(textWordCount_));
    }
    progress.End();
}

template <class Words>
void ListingRun::CountAndFill(Mode mode, Words& words) {
    Count(mode, words);

    auto& tally = words.Tally();
    LargeVector<ListedWord> listed;
    if (mode == Mode::AllWords) {
        ReadStopList(mode);
        if (stopList_.Empty() && heldAsStopWord_.empty()) {
            // Nothing is left out: every entry is listed, a large tally's
            // in two halves on two threads.
            listed.resize(tally.Size());
            Halves(tally.Size()).Run([&](std::size_t, std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i) listed[i] = {tally.Spelling(i), tally.Count(i)};
            });
        } else {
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
    // The listed spellings move to one buffer of their own, and the tally
    // goes before the grid is made: with millions of words the two would
    // not fit beside each other and the grid.
    const GrowableBuffer<char> spellings = GatherSpellings(listed);
    words.Release();

    const TextCollator collator;
    host_.UpdateGrid([&](ResultGrid& grid) { FillResultGrid(grid, std::move(listed), collator); });
}

template <class Words>
void ListingRun::Count(Mode mode, Words& words) {
    filters_.reset();
    filter_.reset();
    if (mode == Mode::AllWords) {
        filters_ = host_.Filters();
        filter_.emplace(*filters_, Words::kRule);
    }
    words.JudgeEverySpelling(VerdictFollowsSpelling(Words::kRule));
    const auto admit = [&](std::string_view word) {
        return Admits(word, [&] {
            heldAsStopWord_.resize(words.Tally().Size() + 1);
            heldAsStopWord_.back() = true;
        });
    };
    // Another spelling of a word already counted: a stop word's spellings
    // all are, so only the filters judge it.
    const auto passes = [&](std::string_view word) { return !filter_ || filter_->Passes(word); };

    // Under the Unicode rule the length and vowel filters may judge two
    // spellings of one word differently, so a word turned down in one part
    // of the text may be counted in an earlier one; the parts' tallies
    // cannot be joined then, and the text is counted in one pass.
    const bool verdictFollowsSpelling = VerdictFollowsSpelling(Words::kRule);
    if (const unsigned threads = host_.CountingThreads(); threads > 1 && !verdictFollowsSpelling) {
        // Nothing changes while the parts are counted, so a stop word
        // can simply be turned down.
        const auto listed = [&](std::string_view word) {
            return !IsStopWord(word) && (!filter_ || filter_->Passes(word));
        };
        if constexpr (Words::kRule == WordRule::Bytes) {
            // Words the length bounds turn down are passed over unseen.
            const ByteLengthRange lengths = filter_ ? filter_->LengthsThatMayPass() : ByteLengthRange{};
            words.Tally() =
                CountWordsInParallel(text_, words.Delimiters(), listed, threads, kCountingBlockBytes, lengths);
        } else {
            words.Tally() = CountUnicodeWordsInParallel(text_, words.IgnoreNumbers(), listed, threads);
        }
        host_.AdvanceProgress(textWordCount_);
        host_.ProcessEvents();
        return;
    }

    wordsTaken_ = 0;
    if constexpr (Words::kRule == WordRule::Bytes) {
        if (const unsigned threads = host_.SlicedCountingThreads(); threads > 1 && slice_.count() > 0) {
            if (CountInSlices(mode, words, admit, threads)) return;
        }
    }

    const unsigned checkInterval = slice_.count() == 0 ? 1 : kWordsPerClockCheck;
    unsigned untilClockCheck = checkInterval;
    auto sliceEnd = Clock::now() + slice_;
    std::size_t pendingSteps = 0;
    bool eventsRan = false;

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
            const std::size_t steps = std::exchange(pendingSteps, 0);
            // The word just taken is not counted once the run is stopped.
            if (LetEventsIn(mode, words, steps) == EventTurn::Stop) return;
            eventsRan = true;
            sliceEnd = Clock::now() + slice_;
        }
        if (word.empty()) return;

        words.Take(word, admit, passes);

        // An edit takes effect from the next word position on.
        if (eventsRan) {
            eventsRan = false;
            if (host_.TextChanged()) {
                TakeUpEditedText(words);
                // Reading a large edited text takes time of its own: the
                // slice is for counting, or typing would stall the run.
                sliceEnd = Clock::now() + slice_;
            }
        }
    }
}

template <class Words>
ListingRun::EventTurn ListingRun::LetEventsIn(Mode mode, Words& words, std::size_t steps) {
    host_.AdvanceProgress(steps);
    host_.ProcessEvents();
    if (host_.TerminationRequested() || host_.CancelRequested()) return EventTurn::Stop;
    bool changed = false;
    if (filters_) {
        if (ListingFilters now = host_.Filters(); now != *filters_) {
            filters_ = std::move(now);
            filter_.emplace(*filters_, Words::kRule);
            words.ForgetRejected();
            words.JudgeEverySpelling(VerdictFollowsSpelling(Words::kRule));
            changed = true;
        }
    }
    changed = ReadStopList(mode) || changed;
    return changed ? EventTurn::SettingsChanged : EventTurn::Unchanged;
}

template <class Words>
void ListingRun::TakeUpEditedText(Words& words) {
    words.TextWillChange();
    text_ = host_.Text();
    textWordCountStale_ = true;  // counted once, for the status line
    words.Restart(text_, wordsTaken_);
}

namespace {

// The first slice of a sliced count; later ones are sized from the time the
// ones before took, so that each takes about one slice of time.
constexpr std::size_t kFirstSliceBytes = std::size_t{256} << 10;
constexpr std::size_t kLeastSliceBytes = std::size_t{64} << 10;
constexpr std::size_t kMostSliceBytes = std::size_t{64} << 20;

// Below this a part's time says too little about its thread's speed.
constexpr std::size_t kLeastTimedPartBytes = std::size_t{16} << 10;

// Moves the parts' shares of the next slice halfway towards the speeds the
// parts of the last one were counted at, so that they end together.
void FollowPartSpeeds(std::vector<double>& shares, const std::vector<std::size_t>& ends,
                      const std::vector<double>& seconds) {
    std::vector<double> speeds(ends.size());
    double total = 0;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        const std::size_t bytes = ends[k] - (k == 0 ? 0 : ends[k - 1]);
        if (bytes < kLeastTimedPartBytes || seconds[k] <= 0) return;
        speeds[k] = static_cast<double>(bytes) / seconds[k];
        total += speeds[k];
    }
    for (std::size_t k = 0; k < ends.size(); ++k) shares[k] = (shares[k] + speeds[k] / total) / 2;
}

}  // namespace

template <class Words, class Admit>
bool ListingRun::CountInSlices(Mode mode, Words& words, const Admit& admit, unsigned threads) {
    // While the filters and the stop list stay as they were, a word's
    // verdict is the one it got when first met, and a word in the tally
    // would pass again: the later parts of a slice can be counted into
    // tallies of their own and joined in order afterwards. The first part
    // is counted here, into the run's own tally.
    // A later part's tally is joined into the run's own after each slice and
    // then emptied, keeping its storage: filling a new one every slice would
    // cost the same allocations each time. The words it turned down stay
    // turned down while the filters stay as they are.
    struct LaterPart {
        WordTally tally;
        WordCounter counter{tally};
        std::vector<std::size_t> stopWords;  // entries held as stop words
        std::size_t words = 0;
    };
    std::vector<LaterPart> later(threads - 1);
    // Each part's share of a slice follows how fast its thread counted the
    // slices before: the first part does more per word, and the cores
    // themselves need not be alike.
    std::vector<double> shares(threads, 1.0 / threads);
    std::vector<double> partSeconds(threads);
    const DelimiterTable& delimiters = words.Delimiters();
    WordTally& tally = words.Tally();
    const char* readableEnd = text_.data() + text_.size();
    std::size_t sliceBytes = kFirstSliceBytes;
    std::size_t position = 0;
    for (;;) {
        const auto sliceStart = Clock::now();
        const std::size_t end = DelimiterAtOrAfter(text_, position + sliceBytes, delimiters);
        const std::string_view slice = text_.substr(position, end - position);
        const std::vector<std::size_t> ends = SplitAtDelimiters(slice, delimiters, shares);

        std::size_t firstWords = 0;
        const auto countPart = [&](std::size_t k) {
            if (k == 0) {
                WordScanner scanner(slice.substr(0, ends[0]), delimiters);
                for (std::string_view word = scanner.Next(); !word.empty(); word = scanner.Next()) {
                    ++firstWords;
                    words.Take(word, admit, admit);  // byte rule: one verdict a word
                }
                return;
            }
            LaterPart& part = later[k - 1];
            part.tally.Clear();
            part.stopWords.clear();
            part.words = 0;
            const auto admitLater = [&](std::string_view word) {
                return Admits(word, [&] { part.stopWords.push_back(part.tally.Size()); });
            };
            WordLookahead partWords(WordScanner(slice.substr(ends[k - 1], ends[k] - ends[k - 1]), delimiters),
                                    readableEnd, part.tally);
            while (const WordTally::Key* key = partWords.Next()) {
                ++part.words;
                part.counter.Add(*key, admitLater);
            }
        };
        OnThreads(ends.size(), [&](std::size_t k) {
            const auto partStart = Clock::now();
            countPart(k);
            partSeconds[k] = std::chrono::duration<double>(Clock::now() - partStart).count();
        });
        FollowPartSpeeds(shares, ends, partSeconds);

        std::size_t sliceWords = firstWords;
        for (std::size_t k = 1; k < ends.size(); ++k) {
            const LaterPart& part = later[k - 1];
            const std::size_t known = tally.Size();
            tally.Append(part.tally, nullptr, static_cast<unsigned>(ends.size()));
            for (const std::size_t entry : part.stopWords) {
                if (const std::size_t i = tally.Find(part.tally.Spelling(entry)); i >= known) {
                    if (heldAsStopWord_.size() <= i) heldAsStopWord_.resize(i + 1);
                    heldAsStopWord_[i] = true;
                }
            }
            sliceWords += part.words;
        }
        wordsTaken_ += sliceWords;
        position = end;
        const bool textEnds = position >= text_.size();

        // This turn's events, as the word-by-word count lets them in; at the
        // end it also counts one step for the end of the text.
        const EventTurn turn = LetEventsIn(mode, words, sliceWords + (textEnds ? 1 : 0));
        if (turn == EventTurn::Stop || textEnds) return true;
        if (host_.TextChanged()) {
            TakeUpEditedText(words);
            return false;
        }
        if (turn == EventTurn::SettingsChanged) {
            words.ContinueAt(position);
            return false;
        }

        const double taken = std::chrono::duration<double>(Clock::now() - sliceStart).count();
        const double wanted = std::chrono::duration<double>(slice_).count();
        const double scale = taken > 0 ? std::min(wanted / taken, 4.0) : 4.0;
        sliceBytes = std::clamp(static_cast<std::size_t>(static_cast<double>(sliceBytes) * scale),
                                kLeastSliceBytes, kMostSliceBytes);
    }
}

bool ListingRun::ReadStopList(Mode mode) {
    if (mode != Mode::AllWords || !host_.LeaveOutStopWords()) {
        stopListRevision_.reset();
        return stopList_.Assign({});
    }
    // Read and compared at every turn, a list of many thousand words would
    // cost the run more than its text.
    const std::optional<std::uint64_t> revision = host_.StopListRevision();
    if (revision && revision == stopListRevision_) return false;
    std::vector<std::string> entries = host_.StopList();
    if (rule_ == WordRule::Unicode) {
        for (std::string& entry : entries) entry = FoldUnicodeWord(entry);
    }
    stopListRevision_ = revision;
    return stopList_.Assign(entries);
}

bool ListingRun::IsStopWord(std::string_view word) const {
    if (stopList_.Empty()) return false;
    if (rule_ == WordRule::Unicode) return stopList_.Contains(FoldUnicodeWord(word));
    return stopList_.Contains(word);
}

}  // namespace vocabra
