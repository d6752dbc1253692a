#include "word_tally.h"

#include "collation.h"

namespace vocabra {
namespace {

constexpr std::uint64_t kSeed = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kMultiplier = 0x100000001B3ull * 0xFF51AFD7ED558CCDull;

bool EqualsFolded(std::string_view word, std::string_view foldedKey) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (FoldAsciiByte(word[i]) != foldedKey[i]) return false;
    }
    return true;
}

}  // namespace

std::uint64_t WordTally::Hash(std::string_view word) {
    std::uint64_t h = kSeed ^ word.size();
    for (char c : word) {
        h = (h ^ static_cast<unsigned char>(FoldAsciiByte(c))) * kMultiplier;
    }
    return h ^ (h >> 29);
}

std::size_t WordTally::Find(std::string_view word, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = slots_[i];
        if (slot == 0) return npos;
        const Entry& entry = entries_[slot - 1];
        if (entry.hash == hash && entry.length == word.size() &&
            EqualsFolded(word, FoldedKey(entry))) {
            return slot - 1;
        }
    }
}

void WordTally::Insert(std::string_view word, std::uint64_t hash) {
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    const std::size_t offset = arena_.size();
    arena_.resize(offset + 2 * word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        arena_[offset + i] = FoldAsciiByte(word[i]);
        arena_[offset + word.size() + i] = word[i];
    }
    entries_.push_back(Entry{hash, offset, word.size(), 1});

    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(entries_.size());
}

void WordTally::Grow() {
    std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        std::size_t i = entries_[index].hash & mask;
        while (slots[i] != 0) i = (i + 1) & mask;
        slots[i] = static_cast<std::uint32_t>(index + 1);
    }
    slots_ = std::move(slots);
}

}  // namespace vocabra
