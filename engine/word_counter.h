#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "word_tally.h"

namespace vocabra {

// Decides whether a word not yet in the tally is listed. It must depend
// only on the word as the tally folds it: then one verdict holds for all of
// a word's occurrences, and every part of a text decides a word alike.
using WordVerdict = std::function<bool(std::string_view)>;

// Adds words to a tally, asking the verdict once per distinct word: a word
// it turns down is remembered, so each later occurrence costs one lookup
// instead of the filters again.
class WordCounter {
public:
    // An empty verdict lists every word.
    WordCounter(WordTally& tally, WordVerdict listed) : tally_(tally), listed_(std::move(listed)) {}

    // A new verdict, which may turn down other words or none.
    void SetVerdict(WordVerdict listed) {
        listed_ = std::move(listed);
        rejected_ = WordTally();
    }

    // `readableEnd` as for WordTally::MakeKey.
    void Add(std::string_view word, const char* readableEnd) {
        const WordTally::Key key = WordTally::MakeKey(word, readableEnd);
        if (const std::size_t i = tally_.Find(key); i != WordTally::npos) {
            tally_.Increment(i, key);
        } else if (!listed_) {
            tally_.Insert(key);
        } else if (rejected_.Find(key) == WordTally::npos) {
            if (listed_(word)) {
                tally_.Insert(key);
            } else {
                rejected_.Insert(key);
            }
        }
    }

private:
    WordTally& tally_;
    WordVerdict listed_;
    WordTally rejected_;
};

}  // namespace vocabra
