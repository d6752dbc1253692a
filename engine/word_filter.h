#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "listing_host.h"
#include "word_counter.h"

namespace vocabra {

// The listing preferences as a test of one word: the length bounds, then
// the vowel test. Under the Unicode rule lengths count characters and the
// vowels are read without their accents.
//
// The bounds are converted when a word first reaches them, so a bound that
// is not a number fails (ConversionError) only then, and only when the
// length filter is on.
class WordFilter {
public:
    explicit WordFilter(ListingFilters settings, WordRule rule = WordRule::Bytes);

    bool Passes(std::string_view word) const;
    // The lengths in bytes outside of which Passes is false and throws
    // nothing: all of them unless the length filter is on, and only the
    // bounds that convert narrow it.
    ByteLengthRange LengthsThatMayPass() const;

private:
    ListingFilters settings_;
    WordRule rule_;
    std::optional<std::int32_t> lower_;
    std::optional<std::int32_t> upper_;
};

}  // namespace vocabra
