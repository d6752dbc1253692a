#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "word_tally.h"

namespace vocabra {

// Decides whether a word not yet in the tally is listed. It must depend
// only on the word as the tally folds it: then one verdict holds for all of
// a word's occurrences, and every part of a text decides a word alike.
using WordVerdict = std::function<bool(std::string_view)>;

// The word lengths, in bytes, that a verdict may accept: it turns down
// every other word without an error, so a count can pass such words by
// without looking them up at all.
struct ByteLengthRange {
    std::size_t shortest = 0;
    std::size_t longest = static_cast<std::size_t>(-1);

    bool Holds(std::size_t length) const { return length >= shortest && length <= longest; }
};

// Adds words to a tally, asking the verdict once per distinct word: a word
// it turns down is remembered, so each later occurrence costs one lookup
// instead of the filters again.
class WordCounter {
public:
    explicit WordCounter(WordTally& tally) : tally_(tally) {}

    // For a verdict that has changed: words turned down are asked again.
    void ForgetRejected() { rejected_ = WordTally(); }

    // `readableEnd` as for WordTally::MakeKey.
    template <class Verdict>
    void Add(std::string_view word, const char* readableEnd, const Verdict& listed) {
        Add(WordTally::MakeKey(word, readableEnd), listed);
    }

    template <class Verdict>
    void Add(const WordTally::Key& key, const Verdict& listed) {
        const std::string_view word = key.word;
        if (const std::size_t i = tally_.Find(key); i != WordTally::npos) {
            tally_.Increment(i, key);
        } else if (rejected_.Find(key) == WordTally::npos) {
            if (listed(word)) {
                tally_.Insert(key);
            } else {
                rejected_.Insert(key);
            }
        }
    }

private:
    WordTally& tally_;
    WordTally rejected_;
};

}  // namespace vocabra
