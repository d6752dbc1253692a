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

}  // namespace vocabra
