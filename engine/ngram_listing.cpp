#include "ngram_listing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "listing_run.h"
#include "word_tally.h"

namespace vocabra {
namespace {

// Numbers pairs of ids densely in first-met order. An n-gram is the pair of
// its first n-1 words' id and its last word's id, so n-grams of any length
// are told apart by 64-bit keys alone.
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
                slot = {key, static_cast<std::uint32_t>(keys_.size())};
                keys_.push_back(key);
                return slot.id;
            }
            if (slot.key == key) return slot.id;
        }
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
    };

    // Both halves of the key must reach the low bits the table uses.
    static std::size_t Hash(std::uint64_t key) {
        key ^= key >> 32;
        key *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(key ^ (key >> 29));
    }

    void Grow() {
        std::vector<Slot> slots(std::max<std::size_t>(slots_.size() * 2, 1024), Slot{0, kFree});
        const std::size_t mask = slots.size() - 1;
        for (std::uint32_t id = 0; id < keys_.size(); ++id) {
            std::size_t i = Hash(keys_[id]) & mask;
            while (slots[i].id != kFree) i = (i + 1) & mask;
            slots[i] = {keys_[id], id};
        }
        slots_.swap(slots);
    }

    std::vector<Slot> slots_;
    std::vector<std::uint64_t> keys_;
};

constexpr std::uint32_t kUnlisted = UINT32_MAX;

}  // namespace

ResultGrid ListNGrams(std::string_view text, std::size_t n, const WordRule& rule,
                      const ListedWordTest& listed, const TextCollator& collator) {
    if (n < kShortestNGram || n > kLongestNGram) {
        throw std::invalid_argument("an n-gram has 2 to 5 words");
    }
    WordTally words;
    std::vector<char> wordListed;
    // levels[k] numbers the (k + 2)-grams.
    std::vector<PairNumbering> levels(n - 1);
    std::vector<std::uint64_t> counts;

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
        if (run == n) {
            if (ids[n - 1] == counts.size()) counts.push_back(0);
            ++counts[ids[n - 1]];
        }
    };

    // Words are taken a batch at a time, and the table slots of the batch's
    // word pairs fetched ahead, so the cache misses of a large table overlap
    // instead of following one another.
    constexpr std::size_t kBatch = 32;
    std::array<std::uint32_t, kBatch> batch;
    std::uint32_t before = kUnlisted;  // the word before the batch
    WordScanner scanner = rule.Scanner(text);
    for (bool more = true; more;) {
        std::size_t filled = 0;
        for (; filled < kBatch; ++filled) {
            const std::string_view word = scanner.Next();
            if (word.empty()) {
                more = false;
                break;
            }
            const WordTally::Key key = WordTally::MakeKey(word, text.data() + text.size());
            std::size_t id = words.Find(key);
            if (id == WordTally::npos) {
                words.Insert(key);
                id = words.Size() - 1;
                wordListed.push_back(listed(word));
            } else {
                words.Increment(id, key);
            }
            batch[filled] = wordListed[id] ? static_cast<std::uint32_t>(id) : kUnlisted;
        }
        for (std::size_t i = 0; i < filled; ++i) {
            const std::uint32_t previous = i == 0 ? before : batch[i - 1];
            if (previous != kUnlisted && batch[i] != kUnlisted) {
                levels[0].Prefetch(PairNumbering::Pack(previous, batch[i]));
            }
        }
        for (std::size_t i = 0; i < filled; ++i) add(batch[i]);
        if (filled > 0) before = batch[filled - 1];
    }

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

}  // namespace vocabra
