#pragma once

#include <cstddef>
#include <string_view>

#include "collation.h"
#include "unicode_word_tally.h"
#include "word_tally.h"

namespace vocabra {

// Adds words of the Unicode rule to a tally. Each spelling, up to the case
// of A to Z, is asked about once: spellings that fold alike may still
// differ in length or vowels ("ß" and "SS", "ﬁ" and "FI"), so the verdict
// on one says nothing about the others, and a spelling turned down is
// never counted, whichever spelling of its word came first.
class UnicodeWordCounter {
public:
    explicit UnicodeWordCounter(UnicodeWordTally& tally) : tally_(tally) {}

    // Whether the verdict may tell spellings of one word apart (a length or
    // vowel filter is on). If it cannot, a word met before is counted in
    // whatever spelling, which spares looking at the spelling at all.
    void JudgeEverySpelling(bool judge) { judgeEverySpelling_ = judge; }

    // For a verdict that has changed: spellings are asked again.
    void ForgetRejected() {
        rejected_ = WordTally();
        accepted_ = WordTally();
    }

    // Counts `word` if its spelling is let in, and gives its entry, or npos
    // when it is turned down. `ascii`: whether `word` has no byte of 0x80 or
    // above; `readableEnd` as for WordTally::MakeKey.
    template <class Verdict>
    std::size_t Add(std::string_view word, bool ascii, const char* readableEnd, const Verdict& listed) {
        return Add(word, ascii, readableEnd, listed, listed);
    }
    // The same with `listed` asked about a word not met before and
    // `spellingPasses` about another spelling of one already counted.
    template <class Verdict, class SpellingVerdict>
    std::size_t Add(std::string_view word, bool ascii, const char* readableEnd, const Verdict& listed,
                    const SpellingVerdict& spellingPasses) {
        const UnicodeWordTally::Key key = tally_.MakeKey(word, readableEnd, ascii);
        const std::size_t i = tally_.Find(key);
        // The spelling counted last was let in, and so is one that differs
        // from it only in A to Z: most words come in one or two such forms.
        if (i != UnicodeWordTally::npos && (!judgeEverySpelling_ || EqualUpToAsciiCase(word, tally_.Spelling(i)))) {
            tally_.Increment(i, word);
            return i;
        }
        // An ASCII word's key is its spelling, folded only in A to Z.
        const WordTally::Key spelling = ascii ? key : WordTally::MakeKey(word, readableEnd);
        if (rejected_.Find(spelling) != WordTally::npos) return UnicodeWordTally::npos;
        if (i != UnicodeWordTally::npos && accepted_.Find(spelling) != WordTally::npos) {
            tally_.Increment(i, word);
            return i;
        }
        if (!(i == UnicodeWordTally::npos ? listed(word) : spellingPasses(word))) {
            rejected_.Insert(spelling);
            return UnicodeWordTally::npos;
        }
        if (i == UnicodeWordTally::npos) {
            tally_.Insert(key, word);
            return tally_.Size() - 1;
        }
        accepted_.Insert(spelling);
        tally_.Increment(i, word);
        return i;
    }

private:
    UnicodeWordTally& tally_;
    WordTally rejected_;  // spellings the verdict turned down
    WordTally accepted_;  // spellings let in besides those EqualUpToAsciiCase admits
    bool judgeEverySpelling_ = true;
};

}  // namespace vocabra
