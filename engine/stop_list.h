#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "word_tally.h"

namespace vocabra {

// The words an "All words" listing leaves out. Entries match words as the
// Seek List does: equal once the letters A to Z are folded, byte for byte
// otherwise. The entries are held in a WordTally so that a word's lookup key,
// already made for the listing's own tally, serves here too.
class StopList {
public:
    StopList() = default;
    explicit StopList(std::span<const std::string> entries) { Assign(entries); }

    // Replaces the entries; nothing is rebuilt when they are the same as
    // before. True when they were not.
    bool Assign(std::span<const std::string> entries);

    bool Empty() const { return entries_.empty(); }
    bool Contains(const WordTally::Key& key) const {
        return !entries_.empty() && words_.Find(key) != WordTally::npos;
    }
    bool Contains(std::string_view word) const { return Contains(WordTally::MakeKey(word)); }

private:
    std::vector<std::string> entries_;
    WordTally words_;
};

}  // namespace vocabra
