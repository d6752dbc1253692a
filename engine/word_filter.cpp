#include "word_filter.h"

#include <utility>

#include "integer_conversion.h"
#include "unicode_word_filters.h"
#include "word_extraction.h"

namespace vocabra {

WordFilter::WordFilter(ListingFilters settings, WordRule rule)
    : settings_(std::move(settings)),
      rule_(rule),
      lower_(ParseInt32(settings_.lowerBound)),
      upper_(ParseInt32(settings_.upperBound)) {}

bool WordFilter::Passes(std::string_view word) const {
    const bool unicode = rule_ == WordRule::Unicode;
    if (settings_.ignoreLength) {
        if (!lower_) throw ConversionError(settings_.lowerBound);
        const auto length = static_cast<std::int64_t>(unicode ? CountCharacters(word) : word.size());
        if (length < *lower_) return false;
        if (!upper_) throw ConversionError(settings_.upperBound);
        if (length > *upper_) return false;
    }
    return !settings_.needVowel ||
           (unicode ? CountUnaccentedVowels(word) : CountVowels(word)) != 0;
}

ByteLengthRange WordFilter::LengthsThatMayPass() const {
    ByteLengthRange range;
    // A word's characters are no more than its bytes, so under the Unicode
    // rule a word of fewer bytes than the lower bound fails too; its upper
    // bound says nothing about bytes.
    if (!settings_.ignoreLength || !lower_) return range;
    if (*lower_ > 0) range.shortest = static_cast<std::size_t>(*lower_);
    // The upper bound is read only for a word that met the lower one, and
    // a bound that does not convert must still fail there.
    if (rule_ == WordRule::Bytes && upper_) {
        if (*upper_ < 0) return ByteLengthRange{1, 0};
        range.longest = static_cast<std::size_t>(*upper_);
    }
    return range;
}

}  // namespace vocabra
