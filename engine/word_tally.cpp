#include "word_tally.h"

#include "collation.h"

namespace vocabra {
namespace {

std::uint64_t LoadPartial(const char* p, std::size_t n) {
    std::uint64_t value = 0;
    std::memcpy(&value, p, n);
    return value;
}

}  // namespace

WordTally::Key WordTally::MakeKeySlowly(std::string_view word) {
    const std::size_t length = word.size();
    const std::uint64_t head = LoadPartial(word.data(), length < 8 ? length : 8);
    const std::uint64_t foldedHead = FoldAsciiWord(head);
    std::uint64_t h = (foldedHead ^ length) * kMultiplier;
    for (std::size_t i = 8; i < length; i += 8) {
        const std::size_t n = length - i < 8 ? length - i : 8;
        h = (h ^ FoldAsciiWord(LoadPartial(word.data() + i, n))) * kMultiplier;
    }
    return Key{word, head, foldedHead, Mix(h)};
}

bool WordTally::TailMatches(const Entry& entry, const Key& key) const {
    // Eight bytes at a time, the last eight overlapping the ones before
    // when the length is no multiple of eight: long words are common in
    // scripts that take two bytes a letter. Only called for words longer
    // than sixteen bytes.
    const char* folded = arena_.Data() + entry.offset;
    const char* word = key.word.data();
    const std::size_t length = entry.length;
    const auto chunkMatches = [&](std::size_t at) {
        std::uint64_t spelt;
        std::uint64_t stored;
        std::memcpy(&spelt, word + at, 8);
        std::memcpy(&stored, folded + at, 8);
        return FoldAsciiWord(spelt) == stored;
    };
    for (std::size_t i = 8; i + 8 < length; i += 8) {
        if (!chunkMatches(i)) return false;
    }
    return chunkMatches(length - 8);
}

void WordTally::Insert(const Key& key) {
    if ((entries_.Size() + 1) * 2 > slots_.size()) Grow();
    const std::size_t length = key.word.size();
    std::size_t offset = 0;
    std::uint64_t inEntry = key.head;
    if (length > 8) {
        offset = arena_.Size();
        char* const stored = arena_.Extend(2 * length);
        for (std::size_t i = 0; i < length; ++i) stored[i] = FoldAsciiByte(key.word[i]);
        std::memcpy(stored + length, key.word.data(), length);
        std::memcpy(&inEntry, stored + length - 8, 8);
    }
    entries_.PushBack(Entry{key.foldedHead, inEntry, key.hash, 1, offset, length});

    const std::size_t mask = slots_.size() - 1;
    std::size_t i = key.hash & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(entries_.Size());
}

void WordTally::Append(const WordTally& later, std::vector<std::size_t>* indices) {
    // Room for every word of `later` at once, so that the table grows at
    // most once; the lookups run ahead of the work by a few words, so that
    // their random reads overlap.
    std::size_t slotCount = slots_.size();
    while ((entries_.Size() + later.Size() + 1) * 2 > slotCount) slotCount *= 2;
    if (slotCount != slots_.size()) Rehash(slotCount);
    entries_.Reserve(entries_.Size() + later.Size());
    if (indices) indices->resize(later.Size());

    constexpr std::size_t kAhead = 16;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t j = 0; j < later.Size(); ++j) {
        if (j + kAhead < later.Size()) __builtin_prefetch(&slots_[later.entries_[j + kAhead].hash & mask]);
        if (j + kAhead / 2 < later.Size()) {
            if (const std::uint32_t slot = slots_[later.entries_[j + kAhead / 2].hash & mask]; slot != 0) {
                __builtin_prefetch(&entries_[slot - 1]);
            }
        }
        const Entry& theirs = later.entries_[j];
        const std::string_view spelling = later.Spelling(j);
        std::uint64_t head = theirs.shortSpellingOrFoldedEnd;
        if (theirs.length > 8) std::memcpy(&head, spelling.data(), 8);
        const Key key{spelling, head, theirs.foldedHead, theirs.hash};
        std::size_t i = Find(key);
        if (i == npos) {
            Insert(key);
            i = entries_.Size() - 1;
            entries_[i].count = 0;
        }
        Increment(i, key);
        entries_[i].count += theirs.count - 1;
        if (indices) (*indices)[j] = i;
    }
}

void WordTally::Grow() { Rehash(slots_.size() * 2); }

void WordTally::Rehash(std::size_t slotCount) {
    std::vector<std::uint32_t> slots(slotCount, 0);
    const std::size_t mask = slots.size() - 1;
    constexpr std::size_t kAhead = 16;
    for (std::size_t index = 0; index < entries_.Size(); ++index) {
        // The slots are written at random: ask for them a few entries early.
        if (index + kAhead < entries_.Size()) __builtin_prefetch(&slots[entries_[index + kAhead].hash & mask], 1);
        std::size_t i = entries_[index].hash & mask;
        while (slots[i] != 0) i = (i + 1) & mask;
        slots[i] = static_cast<std::uint32_t>(index + 1);
    }
    slots_ = std::move(slots);
}

}  // namespace vocabra
