#pragma once

#include <string>
#include <string_view>

#include "word_extraction.h"

namespace vocabra {

// How a text is cut into words and which words count as the same word.
// Everything beyond the listing itself (the concordance, the n-grams) asks
// this rule, so another rule plugs in here: the scanner it hands out and
// its fold are the two places that change.
//
// The default rule: ASCII delimiters, with the digits added when numbers
// are ignored; two words are the same when they differ at most in the case
// of A to Z, the equality the word tally uses.
class WordSplitter {
public:
    WordSplitter() = default;
    explicit WordSplitter(bool ignoreNumbers) : ignoreNumbers_(ignoreNumbers) {}

    bool IgnoresNumbers() const { return ignoreNumbers_; }
    const DelimiterTable& Delimiters() const;
    WordScanner Scanner(std::string_view text) const { return WordScanner(text, Delimiters()); }

    // The form two words share exactly when they are the same word.
    std::string Fold(std::string_view word) const;
    bool SameWord(std::string_view a, std::string_view b) const;

    // The word that ends at `end` (exclusive) or, if `end` stands after
    // delimiters, the nearest one before them; empty when there is none.
    std::string_view WordBefore(std::string_view text, std::size_t end) const;
    // The first word that starts at or after `begin`; empty when there is none.
    std::string_view WordAfter(std::string_view text, std::size_t begin) const;

private:
    bool ignoreNumbers_ = false;
};

}  // namespace vocabra
