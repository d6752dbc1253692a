#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "growable_buffer.h"

namespace vocabra {

static_assert(std::endian::native == std::endian::little,
              "word keys are built from little-endian 8-byte loads");

// The distinct words of a listing with their counts, in first-met order.
// Words are the same entry when they differ at most in the case of A to Z;
// an entry remembers the spelling of its latest occurrence.
//
// Built for one pass over a large text: a word's first eight bytes are
// folded and hashed as one machine word, an open-addressing table finds the
// entry, and no allocation happens per occurrence.
class WordTally {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // A word prepared for lookup: its first eight bytes as read and folded
    // (zero-padded), and the hash of the folded word.
    struct Key {
        std::string_view word;
        std::uint64_t head;
        std::uint64_t foldedHead;
        std::uint64_t hash;
    };

    static Key MakeKey(std::string_view word) { return MakeKey(word, word.data() + word.size()); }
    // `readableEnd` bounds the bytes that may be read past the word, which
    // lets a short word be loaded with one 8-byte read.
    static Key MakeKey(std::string_view word, const char* readableEnd) {
        const std::size_t length = word.size();
        if (length < 8 && readableEnd - word.data() >= 8) {
            std::uint64_t head;
            std::memcpy(&head, word.data(), 8);
            head &= (std::uint64_t{1} << (8 * length)) - 1;
            const std::uint64_t foldedHead = FoldAsciiWord(head);
            return Key{word, head, foldedHead, Mix((foldedHead ^ length) * kMultiplier)};
        }
        if (length >= 8 && length <= 16 && readableEnd - word.data() >= 16) {
            std::uint64_t head;
            std::uint64_t tail;
            std::memcpy(&head, word.data(), 8);
            std::memcpy(&tail, word.data() + 8, 8);
            if (length < 16) tail &= (std::uint64_t{1} << (8 * (length - 8))) - 1;
            const std::uint64_t foldedHead = FoldAsciiWord(head);
            std::uint64_t h = (foldedHead ^ length) * kMultiplier;
            if (length > 8) h = (h ^ FoldAsciiWord(tail)) * kMultiplier;
            return Key{word, head, foldedHead, Mix(h)};
        }
        if (length > 16 && length <= 32 && readableEnd - word.data() >= 32) {
            // Two-byte scripts make many words of this size.
            std::uint64_t chunks[4];
            std::memcpy(chunks, word.data(), 32);
            const std::size_t count = (length + 7) / 8;
            if (const std::size_t rest = length % 8; rest != 0) {
                chunks[count - 1] &= (std::uint64_t{1} << (8 * rest)) - 1;
            }
            const std::uint64_t foldedHead = FoldAsciiWord(chunks[0]);
            std::uint64_t h = (foldedHead ^ length) * kMultiplier;
            for (std::size_t i = 1; i < count; ++i) h = (h ^ FoldAsciiWord(chunks[i])) * kMultiplier;
            return Key{word, chunks[0], foldedHead, Mix(h)};
        }
        return MakeKeySlowly(word);
    }
    // The same into an existing key, field by field: a whole Key copied in
    // through the stack makes the hottest loops wait on a stalled load.
    static void MakeKeyInto(Key& key, std::string_view word, const char* readableEnd) {
        const Key made = MakeKey(word, readableEnd);
        key.word = std::string_view(word.data(), word.size());
        key.head = made.head;
        key.foldedHead = made.foldedHead;
        key.hash = made.hash;
    }
    static std::uint64_t Hash(std::string_view word) { return MakeKey(word).hash; }

    std::size_t Find(const Key& key) const {
        const std::size_t mask = slots_.Size() - 1;
        for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = slots_[i];
            if (slot == 0) return npos;
            const Entry& entry = entries_[slot - 1];
            if (entry.hash == key.hash && entry.foldedHead == key.foldedHead &&
                entry.length == key.word.size() && (entry.length <= 8 || ShortTailMatches(entry, key))) {
                return slot - 1;
            }
        }
    }
    std::size_t Find(std::string_view word) const { return Find(MakeKey(word)); }

    // Hints for a lookup of `key` a few words from now: first the table
    // slot, then, once that has arrived, the entry it names.
    void PrefetchSlot(const Key& key) const { __builtin_prefetch(&slots_[key.hash & (slots_.Size() - 1)]); }
    void PrefetchEntry(const Key& key) const {
        if (const Entry* entry = FirstProbed(key)) __builtin_prefetch(entry);
    }
    // The last hint: where a long word's folded bytes and spelling are kept,
    // which a match of over sixteen bytes reads and every match rewrites.
    void PrefetchTail(const Key& key) const {
        if (key.word.size() <= 8) return;
        if (const Entry* entry = FirstProbed(key); entry && entry->length > 8) {
            __builtin_prefetch(arena_.Data() + entry->offset + 8);
        }
    }

    // One more occurrence of entry `index`, spelt as in `key`.
    void Increment(std::size_t index, const Key& key) {
        Entry& entry = entries_[index];
        ++entry.count;
        if (entry.length <= 8) {
            entry.shortSpellingOrFoldedEnd = key.head;
        } else {
            CopyWord(arena_.Data() + entry.offset + entry.length, key.word.data(), entry.length);
        }
    }
    void Increment(std::size_t index, std::string_view word) { Increment(index, MakeKey(word)); }
    // One more occurrence, the remembered spelling left as it is.
    void IncrementCount(std::size_t index) { ++entries_[index].count; }

    // A word not yet in the tally, counted once.
    void Insert(const Key& key);
    void Insert(std::string_view word) { Insert(MakeKey(word)); }

    // Takes in the tally of the text that follows this one's: counts add
    // up, a word keeps the place where it was first met and the spelling
    // it had last. Tallies of consecutive parts of a text, joined in order,
    // equal the tally of the whole. `indices`, when given, receives for
    // each entry of `later` the index it has in the joined tally. A large
    // `later` is joined on up to `threads` threads.
    void Append(const WordTally& later, std::vector<std::size_t>* indices = nullptr, unsigned threads = 1);

    // Empties the tally and keeps its storage, for a tally that is filled
    // again and again with words of a similar number.
    void Clear() {
        entries_.Clear();
        arena_.Clear();
        std::memset(slots_.Data(), 0, slots_.Size() * sizeof(std::uint32_t));
    }

    std::size_t Size() const { return entries_.Size(); }
    std::string_view Spelling(std::size_t index) const {
        const Entry& entry = entries_[index];
        if (entry.length <= 8) {
            return {reinterpret_cast<const char*>(&entry.shortSpellingOrFoldedEnd), entry.length};
        }
        return {arena_.Data() + entry.offset + entry.length, entry.length};
    }
    std::uint64_t Count(std::size_t index) const { return entries_[index].count; }

private:
    // Words of up to eight bytes live in the entry itself; longer ones keep
    // the folded key and the latest spelling side by side in the arena, and
    // their last eight bytes folded in the entry: with the head they match a
    // word of up to sixteen bytes without a read of the arena.
    struct Entry {
        std::uint64_t foldedHead;
        std::uint64_t shortSpellingOrFoldedEnd;
        std::uint64_t hash;
        std::uint64_t count;
        std::size_t offset;
        std::size_t length;
    };

    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

    // Folds the ASCII capitals of eight bytes at once; bytes of 0x80 and
    // above are left alone.
    static constexpr std::uint64_t FoldAsciiWord(std::uint64_t bytes) {
        constexpr std::uint64_t kBytes7F = 0x7F7F7F7F7F7F7F7Full;
        constexpr std::uint64_t kBytes80 = 0x8080808080808080ull;
        const std::uint64_t low = bytes & kBytes7F;
        const std::uint64_t atLeastA = low + 0x3F3F3F3F3F3F3F3Full;  // 'A' + 0x3F == 0x80
        const std::uint64_t aboveZ = low + 0x2525252525252525ull;    // 'Z' + 1 + 0x25 == 0x80
        const std::uint64_t upper = atLeastA & ~aboveZ & ~bytes & kBytes80;
        return bytes | (upper >> 2);
    }
    static constexpr std::uint64_t Mix(std::uint64_t h) {
        h ^= h >> 32;
        h *= kMultiplier;
        return h ^ (h >> 29);
    }
    static Key MakeKeySlowly(std::string_view word);
    // Copies `length` (at least 8) bytes without a call for the usual
    // sizes: a long word's spelling is copied at every occurrence.
    static void CopyWord(char* to, const char* from, std::size_t length) {
        if (length <= 16) {
            std::uint64_t first;
            std::uint64_t last;
            std::memcpy(&first, from, 8);
            std::memcpy(&last, from + length - 8, 8);
            std::memcpy(to, &first, 8);
            std::memcpy(to + length - 8, &last, 8);
        } else if (length <= 32) {
            char first[16];
            char last[16];
            std::memcpy(first, from, 16);
            std::memcpy(last, from + length - 16, 16);
            std::memcpy(to, first, 16);
            std::memcpy(to + length - 16, last, 16);
        } else {
            std::memcpy(to, from, length);
        }
    }
    // Compares the bytes after the first eight of a word longer than sixteen.
    bool TailMatches(const Entry& entry, const Key& key) const;
    // The same without a call for words of 9 to 16 bytes, the most common
    // long words: their last eight bytes hold the tail, and the bytes of
    // the head among them matched with the head already.
    bool ShortTailMatches(const Entry& entry, const Key& key) const {
        if (entry.length > 16) return TailMatches(entry, key);
        std::uint64_t spelt;
        std::memcpy(&spelt, key.word.data() + entry.length - 8, 8);
        return FoldAsciiWord(spelt) == entry.shortSpellingOrFoldedEnd;
    }
    // The key of entry `index`, as it was last spelt.
    Key KeyOf(std::size_t index) const {
        const Entry& entry = entries_[index];
        const std::string_view spelling = Spelling(index);
        std::uint64_t head = entry.shortSpellingOrFoldedEnd;
        if (entry.length > 8) std::memcpy(&head, spelling.data(), 8);
        return Key{spelling, head, entry.foldedHead, entry.hash};
    }
    // The entry in the first slot a lookup of `key` reads, if any: where
    // the lookup most often ends.
    const Entry* FirstProbed(const Key& key) const {
        const std::uint32_t slot = slots_[key.hash & (slots_.Size() - 1)];
        return slot != 0 ? &entries_[slot - 1] : nullptr;
    }
    void Grow();
    // `slotCount`: a power of two.
    void Rehash(std::size_t slotCount, unsigned threads = 1);
    // Puts entry `index` in the first free slot its probe meets.
    void PlaceEntry(std::size_t index);
    // Puts entries `first` to the last in free slots, on `threads` threads.
    void Place(std::size_t first, unsigned threads);
    // Asks early for what the lookup of `later`'s word j + a few will read,
    // within a run of words that ends at `end`.
    void PrefetchForJoin(const WordTally& later, std::size_t j, std::size_t end) const;
    // The join of a large `later`: see word_tally.cpp.
    void AppendInParts(const WordTally& later, std::vector<std::size_t>* indices, unsigned parts);

    GrowableBuffer<Entry> entries_;
    GrowableBuffer<char> arena_;
    GrowableBuffer<std::uint32_t> slots_ = GrowableBuffer<std::uint32_t>::Zeros(1024);  // entry index + 1; 0 is free
};

}  // namespace vocabra
