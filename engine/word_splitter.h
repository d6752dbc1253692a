#pragma once

#include <string>
#include <string_view>

#include "listing_host.h"
#include "word_extraction.h"

namespace vocabra {

// How a text is cut into words and which words count as the same word.
// Everything beyond the listing itself (the concordance, the n-grams) asks
// this rule, so that they find and tell apart the words the listing does.
//
// The byte rule (the window's): ASCII delimiters, with the digits added
// when numbers are ignored; two words are the same when they differ at most
// in the case of A to Z, the equality the word tally uses.
//
// The Unicode rule: the words UnicodeWordIterator finds, less the
// digit-only ones when numbers are ignored; two words are the same when
// their folded forms (FoldUnicodeWord) are equal.
class WordSplitter {
public:
    WordSplitter() = default;
    explicit WordSplitter(bool ignoreNumbers, WordRule rule = WordRule::Bytes)
        : ignoreNumbers_(ignoreNumbers), rule_(rule) {}

    bool IgnoresNumbers() const { return ignoreNumbers_; }
    WordRule Rule() const { return rule_; }

    // Whether `word` is exactly one word of the rule, as the text would
    // hold it: nothing the rule would split or pass over.
    bool IsOneWord(std::string_view word) const;

    // The form two words share exactly when they are the same word.
    std::string Fold(std::string_view word) const;
    bool SameWord(std::string_view a, std::string_view b) const;

    // The byte rule's own tools. The Unicode rule's boundaries depend on
    // the text before a position, so its words are only walked from the
    // start of a text, with UnicodeWordIterator.
    const DelimiterTable& Delimiters() const;
    WordScanner Scanner(std::string_view text) const { return WordScanner(text, Delimiters()); }
    // The word that ends at `end` (exclusive) or, if `end` stands after
    // delimiters, the nearest one before them; empty when there is none.
    std::string_view WordBefore(std::string_view text, std::size_t end) const;
    // The first word that starts at or after `begin`; empty when there is none.
    std::string_view WordAfter(std::string_view text, std::size_t begin) const;

private:
    bool ignoreNumbers_ = false;
    WordRule rule_ = WordRule::Bytes;
};

}  // namespace vocabra
