#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vocabra {

// The distinct words of a listing with their counts, in first-met order.
// Words are the same entry when they differ at most in the case of A to Z;
// an entry remembers the spelling of its latest occurrence.
//
// Built for one pass over a large text: an open-addressing table keyed by
// the folded bytes, every word's bytes stored once in one arena, no
// allocation per occurrence.
class WordTally {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The hash of a word with A to Z folded; equal for words that are one entry.
    static std::uint64_t Hash(std::string_view word);

    std::size_t Find(std::string_view word, std::uint64_t hash) const;
    std::size_t Find(std::string_view word) const { return Find(word, Hash(word)); }

    // One more occurrence of entry `index`, spelt `word`.
    void Increment(std::size_t index, std::string_view word) {
        Entry& entry = entries_[index];
        ++entry.count;
        std::copy(word.begin(), word.end(), arena_.begin() + static_cast<std::ptrdiff_t>(entry.offset + entry.length));
    }

    // A word not yet in the tally, counted once.
    void Insert(std::string_view word, std::uint64_t hash);
    void Insert(std::string_view word) { Insert(word, Hash(word)); }

    std::size_t Size() const { return entries_.size(); }
    std::string_view Spelling(std::size_t index) const {
        const Entry& entry = entries_[index];
        return {arena_.data() + entry.offset + entry.length, entry.length};
    }
    std::uint64_t Count(std::size_t index) const { return entries_[index].count; }

private:
    struct Entry {
        std::uint64_t hash;
        std::size_t offset;  // folded key at offset, latest spelling right after it
        std::size_t length;
        std::uint64_t count;
    };

    std::string_view FoldedKey(const Entry& entry) const { return {arena_.data() + entry.offset, entry.length}; }
    void Grow();

    std::vector<Entry> entries_;
    std::vector<char> arena_;
    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(1024, 0);  // entry index + 1; 0 is free
};

}  // namespace vocabra
