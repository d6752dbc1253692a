#pragma once

#include <cstddef>
#include <string_view>

#include "unicode_word_tally.h"
#include "word_tally.h"

namespace vocabra {

// Adds words of the Unicode rule to a tally, asking the verdict once per
// distinct folded word, as WordCounter does for the byte rule.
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
        } else if (rejected_.Find(key) == WordTally::npos) {
            if (listed(word)) {
                tally_.Insert(key, word);
            } else {
                rejected_.Insert(key);
            }
        }
    }

private:
    UnicodeWordTally& tally_;
    WordTally rejected_;  // folded forms the verdict turned down
};

}  // namespace vocabra
