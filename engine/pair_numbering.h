#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vocabra {

// Numbers pairs of ids densely in first-met order, and counts how often
// each was numbered. An n-gram is the pair of its first n-1 words' id and
// its last word's id, so n-grams of any length are told apart by 64-bit
// keys alone. The count sits in the slot the lookup has just read.
class PairNumbering {
public:
    static std::uint64_t Pack(std::uint32_t first, std::uint32_t second) {
        return (std::uint64_t{first} << 32) | second;
    }

    // Where `key` goes in the table, for the calls that take it: both
    // halves of the key must reach the low bits the table uses.
    static std::size_t Hash(std::uint64_t key) {
        key ^= key >> 32;
        key *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(key ^ (key >> 29));
    }

    std::uint32_t Number(std::uint64_t key) { return Add(key, 1); }
    std::uint32_t Number(std::uint64_t key, std::size_t hash) { return Add(key, 1, hash); }

    // Numbers `key` as if `count` times at once.
    std::uint32_t Add(std::uint64_t key, std::uint32_t count) { return Add(key, count, Hash(key)); }
    std::uint32_t Add(std::uint64_t key, std::uint32_t count, std::size_t hash) {
        if (keys_.size() >= growAt_) [[unlikely]]
            Grow();
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.key == key) {
                slot.count += count;
                return slot.id;
            }
            if (slot.key == kNoKey) return Insert(slot, key, count);
        }
    }

    // How often each id was numbered, by id.
    std::vector<std::uint64_t> Counts() const {
        std::vector<std::uint64_t> counts(keys_.size());
        for (const Slot& slot : slots_) {
            if (slot.key != kNoKey) counts[slot.id] = slot.count;
        }
        return counts;
    }

    // A hint that `key` will be numbered soon.
    void Prefetch(std::uint64_t key) const { PrefetchHashed(Hash(key)); }
    // Before the first key the table is empty: a prefetch of nothing is harmless.
    void PrefetchHashed(std::size_t hash) const { __builtin_prefetch(slots_.data() + (hash & mask_)); }

    std::size_t Size() const { return keys_.size(); }
    std::uint64_t KeyOf(std::uint32_t id) const { return keys_[id]; }

private:
    // Marks a free slot: every key ends in a listed word's entry, which is
    // never UINT32_MAX.
    static constexpr std::uint64_t kNoKey = UINT64_MAX;
    struct Slot {
        std::uint64_t key;
        std::uint32_t id;
        std::uint32_t count;  // a text of 2^32 words would not fit in memory
    };

    // Out of the way of the lookups: a text's keys are mostly met before.
    [[gnu::noinline]] std::uint32_t Insert(Slot& slot, std::uint64_t key, std::uint32_t count) {
        slot = {key, static_cast<std::uint32_t>(keys_.size()), count};
        keys_.push_back(key);
        return slot.id;
    }

    // The table grows at 70% full: smaller, it misses the cache less, and
    // most lookups still end at their first slot or the next.
    void Grow() {
        std::vector<Slot> slots(std::max<std::size_t>(slots_.size() * 2, 1024), Slot{kNoKey, 0, 0});
        const std::size_t mask = slots.size() - 1;
        for (const Slot& slot : slots_) {
            if (slot.key == kNoKey) continue;
            std::size_t i = Hash(slot.key) & mask;
            while (slots[i].key != kNoKey) i = (i + 1) & mask;
            slots[i] = slot;
        }
        slots_.swap(slots);
        mask_ = slots_.size() - 1;
        growAt_ = slots_.size() / 10 * 7;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint64_t> keys_;
    std::size_t mask_ = 0;
    std::size_t growAt_ = 0;
};

}  // namespace vocabra
