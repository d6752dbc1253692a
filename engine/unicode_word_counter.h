#pragma once

#include <cstddef>
#include <string_view>

#include "unicode_word_tally.h"
#include "word_tally.h"

namespace vocabra {

// Adds words of the Unicode rule to a tally. A word not in the tally is
// asked about once per spelling, up to the case of A to Z: spellings that
// fold alike may still differ in length or vowels ("ß" and "SS", "ﬁ" and
// "FI"), so the verdict on one says nothing about the others.
class UnicodeWordCounter {
public:
    explicit UnicodeWordCounter(UnicodeWordTally& tally) : tally_(tally) {}

    // For a verdict that has changed: words turned down are asked again.
    void ForgetRejected() { rejected_ = WordTally(); }

    // `ascii`: whether `word` has no byte of 0x80 or above; `readableEnd`
    // as for WordTally::MakeKey.
    template <class Verdict>
    void Add(std::string_view word, bool ascii, const char* readableEnd, const Verdict& listed) {
        const UnicodeWordTally::Key key = tally_.MakeKey(word, readableEnd, ascii);
        if (const std::size_t i = tally_.Find(key); i != UnicodeWordTally::npos) {
            tally_.Increment(i, word);
            return;
        }
        // An ASCII word's key is its spelling, folded only in A to Z.
        const WordTally::Key spelling = ascii ? key : WordTally::MakeKey(word, readableEnd);
        if (rejected_.Find(spelling) != WordTally::npos) return;
        if (listed(word)) {
            tally_.Insert(key, word);
        } else {
            rejected_.Insert(spelling);
        }
    }

private:
    UnicodeWordTally& tally_;
    WordTally rejected_;  // spellings the verdict turned down
};

}  // namespace vocabra
