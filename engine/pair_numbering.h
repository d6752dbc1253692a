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

    std::uint32_t Number(std::uint64_t key) { return Add(key, 1); }

    // Numbers `key` as if `count` times at once.
    std::uint32_t Add(std::uint64_t key, std::uint32_t count) {
        if (keys_.size() * 2 >= slots_.size()) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.id == kFree) {
                slot = {key, static_cast<std::uint32_t>(keys_.size()), count};
                keys_.push_back(key);
                return slot.id;
            }
            if (slot.key == key) {
                slot.count += count;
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

}  // namespace vocabra
