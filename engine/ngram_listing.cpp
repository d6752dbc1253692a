#include "ngram_listing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "listing_run.h"
#include "stop_list.h"
#include "unicode_folder.h"
#include "unicode_word_iterator.h"
#include "unicode_word_tally.h"
#include "word_filter.h"
#include "word_tally.h"

namespace vocabra {
namespace {

// Numbers pairs of ids densely in first-met order, and counts how often
// each was numbered. An n-gram is the pair of its first n-1 words' id and
// its last word's id, so n-grams of any length are told apart by 64-bit
// keys alone. The count sits in the slot the lookup has just read.
class PairNumbering {
public:
    static std::uint64_t Pack(std::uint32_t first, std::uint32_t second) {
        return (std::uint64_t{first} << 32) | second;
    }

    std::uint32_t Number(std::uint64_t key) {
        if (keys_.size() * 2 >= slots_.size()) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.id == kFree) {
                slot = {key, static_cast<std::uint32_t>(keys_.size()), 1};
                keys_.push_back(key);
                return slot.id;
            }
            if (slot.key == key) {
                ++slot.count;
                return slot.id;
            }
        }
    }

    // How often each id was numbered, by id.
    std::vector<std::uint64_t> Counts() const {
        std::vector<std::uint64_t> counts(keys_.size());
        for (const Slot& slot : slots_) {
            if (slot.id != kFree) counts[slot.id] = slot.count;
        }
        return counts;
    }

    // A hint that `key` will be numbered soon.
    void Prefetch(std::uint64_t key) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[Hash(key) & (slots_.size() - 1)]);
    }

    std::size_t Size() const { return keys_.size(); }
    std::uint64_t KeyOf(std::uint32_t id) const { return keys_[id]; }

private:
    static constexpr std::uint32_t kFree = UINT32_MAX;
    struct Slot {
        std::uint64_t key;
        std::uint32_t id;
        std::uint32_t count;  // a text of 2^32 words would not fit in memory
    };

    // Both halves of the key must reach the low bits the table uses.
    static std::size_t Hash(std::uint64_t key) {
        key ^= key >> 32;
        key *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(key ^ (key >> 29));
    }

    void Grow() {
        std::vector<Slot> slots(std::max<std::size_t>(slots_.size() * 2, 1024), Slot{0, kFree, 0});
        const std::size_t mask = slots.size() - 1;
        for (const Slot& slot : slots_) {
            if (slot.id == kFree) continue;
            std::size_t i = Hash(slot.key) & mask;
            while (slots[i].id != kFree) i = (i + 1) & mask;
            slots[i] = slot;
        }
        slots_.swap(slots);
    }

    std::vector<Slot> slots_;
    std::vector<std::uint64_t> keys_;
};

constexpr std::uint32_t kUnlisted = UINT32_MAX;

// The byte rule's words for the n-grams: split at its delimiters, told
// apart by the word tally.
class ByteRuleWords {
public:
    ByteRuleWords(std::string_view text, const WordSplitter& rule)
        : end_(text.data() + text.size()), scanner_(rule.Scanner(text)) {}

    // The next word, or an empty view at the end.
    std::string_view Next() { return scanner_.Next(); }

    // The entry of `word`, the one Next gave last; `isNew` tells whether it
    // was added just now.
    std::size_t Take(std::string_view word, bool& isNew) {
        const WordTally::Key key = WordTally::MakeKey(word, end_);
        std::size_t found = words_.Find(key);
        isNew = found == WordTally::npos;
        if (isNew) {
            words_.Insert(key);
            found = words_.Size() - 1;
        } else {
            words_.Increment(found, key);
        }
        return found;
    }

    std::string_view Spelling(std::size_t index) const { return words_.Spelling(index); }

private:
    const char* end_;
    WordScanner scanner_;
    WordTally words_;
};

// The Unicode rule's words for the n-grams, as its listing takes them: with
// numbers ignored, a segment of digits is no word at all, so it does not
// break a sequence, just as digits do not under the byte rule.
class UnicodeRuleWords {
public:
    UnicodeRuleWords(std::string_view text, const WordSplitter& rule)
        : end_(text.data() + text.size()), ignoreNumbers_(rule.IgnoresNumbers()), iterator_(text) {}

    std::string_view Next() {
        while (iterator_.Next(word_)) {
            if (word_.hasLetter || !ignoreNumbers_) return word_.text;
        }
        return {};
    }

    std::size_t Take(std::string_view word, bool& isNew) {
        const UnicodeWordTally::Key key = words_.MakeKey(word, end_, word_.ascii);
        std::size_t found = words_.Find(key);
        isNew = found == UnicodeWordTally::npos;
        if (isNew) {
            words_.Insert(key, word);
            found = words_.Size() - 1;
        } else {
            words_.Increment(found, word);
        }
        return found;
    }

    std::string_view Spelling(std::size_t index) const { return words_.Spelling(index); }

private:
    const char* end_;
    bool ignoreNumbers_;
    UnicodeWordIterator iterator_;
    UnicodeWord word_{};
    UnicodeWordTally words_;
};

template <class Words>
ResultGrid CountNGrams(Words& words, std::size_t n, const ListedWordTest& listed,
                       const TextCollator& collator) {
    std::vector<char> wordListed;
    // levels[k] numbers the (k + 2)-grams.
    std::vector<PairNumbering> levels(n - 1);

    // ids[k]: the (k + 1)-gram that ends at the latest word; `run` of them hold.
    std::array<std::uint32_t, kLongestNGram> ids{};
    std::size_t run = 0;
    const auto add = [&](std::uint32_t id) {
        if (id == kUnlisted) {
            run = 0;
            return;
        }
        run = std::min(run + 1, n);
        // Longest first: each level extends the shorter gram of the word before.
        for (std::size_t k = run - 1; k > 0; --k) {
            ids[k] = levels[k - 1].Number(PairNumbering::Pack(ids[k - 1], id));
        }
        ids[0] = id;
    };

    // The table slot of each new word pair is fetched as soon as the pair is
    // known, and the pair counted only kLag words later, so the cache misses
    // of a large table overlap with the scanning instead of stalling it.
    constexpr std::size_t kLag = 32;
    std::array<std::uint32_t, kLag> pending;  // a ring of the words not yet counted
    std::size_t taken = 0;
    std::uint32_t previous = kUnlisted;
    for (std::string_view word = words.Next(); !word.empty(); word = words.Next()) {
        bool isNew = false;
        const std::size_t found = words.Take(word, isNew);
        if (isNew) wordListed.push_back(listed(word));
        const std::uint32_t id = wordListed[found] ? static_cast<std::uint32_t>(found) : kUnlisted;
        if (previous != kUnlisted && id != kUnlisted)
            levels[0].Prefetch(PairNumbering::Pack(previous, id));
        previous = id;
        std::uint32_t& slot = pending[taken++ % kLag];
        if (taken > kLag) add(slot);
        slot = id;
    }
    for (std::size_t i = taken > kLag ? taken - kLag : 0; i < taken; ++i) add(pending[i % kLag]);

    const std::vector<std::uint64_t> counts = levels[n - 2].Counts();
    std::vector<std::string> texts(counts.size());
    std::vector<ListedWord> grams;
    grams.reserve(counts.size());
    std::array<std::uint32_t, kLongestNGram> parts{};
    for (std::uint32_t gram = 0; gram < counts.size(); ++gram) {
        std::uint32_t prefix = gram;
        for (std::size_t k = n - 1; k > 0; --k) {
            const std::uint64_t pair = levels[k - 1].KeyOf(prefix);
            parts[k] = static_cast<std::uint32_t>(pair);
            prefix = static_cast<std::uint32_t>(pair >> 32);
        }
        parts[0] = prefix;
        std::string& joined = texts[gram];
        for (std::size_t k = 0; k < n; ++k) {
            if (k > 0) joined += ' ';
            joined += words.Spelling(parts[k]);
        }
        grams.push_back({joined, counts[gram]});
    }

    ResultGrid grid(1);
    FillResultGrid(grid, std::move(grams), collator);
    grid.SetCell(0, 0, "N-gram");
    return grid;
}

}  // namespace

ListedWordTest PreferencesTest(const ListingFilters& filters, const std::vector<std::string>& stopList,
                               WordRule rule) {
    if (rule == WordRule::Unicode) {
        // The stop list is held in folded forms, as the Unicode listing holds it.
        std::vector<std::string> folded;
        folded.reserve(stopList.size());
        for (const std::string& entry : stopList) folded.push_back(FoldUnicodeWord(entry));
        return [filter = WordFilter(filters, rule), stop = StopList(folded)](std::string_view word) {
            return (stop.Empty() || !stop.Contains(FoldUnicodeWord(word))) && filter.Passes(word);
        };
    }
    return [filter = WordFilter(filters), stop = StopList(stopList)](std::string_view word) {
        return !stop.Contains(word) && filter.Passes(word);
    };
}

ResultGrid ListNGrams(std::string_view text, std::size_t n, const WordSplitter& rule,
                      const ListedWordTest& listed, const TextCollator& collator) {
    if (n < kShortestNGram || n > kLongestNGram) {
        throw std::invalid_argument("an n-gram has 2 to 5 words");
    }
    if (rule.Rule() == WordRule::Unicode) {
        UnicodeRuleWords words(text, rule);
        return CountNGrams(words, n, listed, collator);
    }
    ByteRuleWords words(text, rule);
    return CountNGrams(words, n, listed, collator);
}

}  // namespace vocabra
