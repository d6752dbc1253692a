#include "word_tally.h"

#include <algorithm>

#include "collation.h"
#include "on_threads.h"

namespace vocabra {
namespace {

std::uint64_t LoadPartial(const char* p, std::size_t n) {
    std::uint64_t value = 0;
    std::memcpy(&value, p, n);
    return value;
}

// Below this many entries per thread, starting one costs more than it saves.
constexpr std::size_t kEntriesPerJoiningThread = 16384;

unsigned PartsFor(std::size_t entries, unsigned threads) {
    return static_cast<unsigned>(
        std::clamp<std::size_t>(entries / kEntriesPerJoiningThread, 1, std::max(threads, 1u)));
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
    if ((entries_.Size() + 1) * 2 > slots_.Size()) Grow();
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
    PlaceEntry(entries_.Size() - 1);
}

void WordTally::PlaceEntry(std::size_t index) {
    const std::size_t mask = slots_.Size() - 1;
    std::size_t i = entries_[index].hash & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(index + 1);
}

void WordTally::Append(const WordTally& later, std::vector<std::size_t>* indices, unsigned threads) {
    // Room for every word of `later` at once, so that the table grows at
    // most once.
    std::size_t slotCount = slots_.Size();
    while ((entries_.Size() + later.Size() + 1) * 2 > slotCount) slotCount *= 2;
    if (slotCount != slots_.Size()) Rehash(slotCount, PartsFor(entries_.Size(), threads));
    if (indices) indices->resize(later.Size());
    if (const unsigned parts = PartsFor(later.Size(), threads); parts > 1) {
        AppendInParts(later, indices, parts);
        return;
    }
    entries_.Reserve(entries_.Size() + later.Size());

    for (std::size_t j = 0; j < later.Size(); ++j) {
        PrefetchForJoin(later, j, later.Size());
        const Key key = later.KeyOf(j);
        std::size_t i = Find(key);
        if (i == npos) {
            Insert(key);
            i = entries_.Size() - 1;
            entries_[i].count = 0;
        }
        Increment(i, key);
        entries_[i].count += later.entries_[j].count - 1;
        if (indices) (*indices)[j] = i;
    }
}

// A large join in two rounds on `parts` threads, each taking a part of
// `later`. First the words are looked up, and the known ones counted:
// that only reads the table. Then the new ones are copied in behind the
// last entry, in their order, to the places the first round's figures
// give each part; and Place puts them into the table.
void WordTally::AppendInParts(const WordTally& later, std::vector<std::size_t>* indices, unsigned parts) {
    const std::size_t n = later.Size();
    const auto partBegin = [&](std::size_t k) { return n * k / parts; };
    // Per word of `later`: its index here plus one, or 0 for a new word.
    std::vector<std::uint32_t> found(n);
    std::vector<std::size_t> newEntries(parts);
    std::vector<std::size_t> newBytes(parts);
    OnThreads(parts, [&](std::size_t k) {
        const std::size_t end = partBegin(k + 1);
        std::size_t entries = 0;
        std::size_t bytes = 0;
        for (std::size_t j = partBegin(k); j < end; ++j) {
            PrefetchForJoin(later, j, end);
            const Entry& theirs = later.entries_[j];
            const Key key = later.KeyOf(j);
            const std::size_t i = Find(key);
            if (i == npos) {
                found[j] = 0;
                ++entries;
                if (theirs.length > 8) bytes += 2 * theirs.length;
                continue;
            }
            // Each word of `later` is a different entry here, and a lookup
            // reads no field that this writes: the parts never meet.
            Increment(i, key);
            entries_[i].count += theirs.count - 1;
            found[j] = static_cast<std::uint32_t>(i + 1);
        }
        newEntries[k] = entries;
        newBytes[k] = bytes;
    });

    const std::size_t firstNew = entries_.Size();
    std::vector<std::size_t> entryAt(parts);
    std::vector<std::size_t> byteAt(parts);
    std::size_t entryEnd = firstNew;
    std::size_t byteEnd = arena_.Size();
    for (std::size_t k = 0; k < parts; ++k) {
        entryAt[k] = entryEnd;
        byteAt[k] = byteEnd;
        entryEnd += newEntries[k];
        byteEnd += newBytes[k];
    }
    entries_.Extend(entryEnd - firstNew);
    arena_.Extend(byteEnd - arena_.Size());

    OnThreads(parts, [&](std::size_t k) {
        std::size_t entry = entryAt[k];
        std::size_t byte = byteAt[k];
        for (std::size_t j = partBegin(k); j < partBegin(k + 1); ++j) {
            if (found[j] != 0) {
                if (indices) (*indices)[j] = found[j] - 1;
                continue;
            }
            // The entry's count and latest spelling are those of `later`,
            // and so are its folded bytes; only where they are kept moves.
            Entry copied = later.entries_[j];
            if (copied.length > 8) {
                std::memcpy(arena_.Data() + byte, later.arena_.Data() + copied.offset, 2 * copied.length);
                copied.offset = byte;
                byte += 2 * copied.length;
            }
            entries_[entry] = copied;
            if (indices) (*indices)[j] = entry;
            ++entry;
        }
    });
    Place(firstNew, parts);
}

void WordTally::PrefetchForJoin(const WordTally& later, std::size_t j, std::size_t end) const {
    // The lookups of a join run ahead of the work by a few words, so that
    // their random reads overlap: first the slot, then the entry it names.
    constexpr std::size_t kAhead = 16;
    const std::size_t mask = slots_.Size() - 1;
    if (j + kAhead < end) __builtin_prefetch(&slots_[later.entries_[j + kAhead].hash & mask]);
    if (j + kAhead / 2 < end) {
        if (const std::uint32_t slot = slots_[later.entries_[j + kAhead / 2].hash & mask]; slot != 0) {
            __builtin_prefetch(&entries_[slot - 1]);
        }
    }
}

void WordTally::Grow() { Rehash(slots_.Size() * 2); }

void WordTally::Rehash(std::size_t slotCount, unsigned threads) {
    slots_ = GrowableBuffer<std::uint32_t>::Zeros(slotCount);
    Place(0, threads);
}

void WordTally::Place(std::size_t first, unsigned threads) {
    const std::size_t last = entries_.Size();
    const std::size_t mask = slots_.Size() - 1;
    constexpr std::size_t kAhead = 16;
    if (threads <= 1) {
        for (std::size_t index = first; index < last; ++index) {
            // The slots are written at random: ask for them a few entries early.
            if (index + kAhead < last) __builtin_prefetch(&slots_[entries_[index + kAhead].hash & mask], 1);
            PlaceEntry(index);
        }
        return;
    }
    // Each thread fills a range of the table with the entries whose probes
    // start there, each reading every entry's hash. A probe that would run
    // past the end of its range waits until the threads are done: the
    // slots it passed stay taken, so it ends up where a probe finds it.
    const std::size_t slotCount = slots_.Size();
    std::vector<std::vector<std::size_t>> waiting(threads);
    OnThreads(threads, [&](std::size_t k) {
        const std::size_t low = slotCount * k / threads;
        const std::size_t high = slotCount * (k + 1) / threads;
        for (std::size_t index = first; index < last; ++index) {
            if (index + kAhead < last) {
                if (const std::size_t ahead = entries_[index + kAhead].hash & mask; ahead >= low && ahead < high) {
                    __builtin_prefetch(&slots_[ahead], 1);
                }
            }
            const std::size_t home = entries_[index].hash & mask;
            if (home < low || home >= high) continue;
            std::size_t i = home;
            while (i < high && slots_[i] != 0) ++i;
            if (i == high) {
                waiting[k].push_back(index);
            } else {
                slots_[i] = static_cast<std::uint32_t>(index + 1);
            }
        }
    });
    for (const std::vector<std::size_t>& entries : waiting) {
        for (const std::size_t index : entries) PlaceEntry(index);
    }
}

}  // namespace vocabra
