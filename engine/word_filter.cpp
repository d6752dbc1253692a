#include "word_filter.h"

#include <utility>

#include "integer_conversion.h"
#include "word_extraction.h"

namespace vocabra {

WordFilter::WordFilter(ListingFilters settings)
    : settings_(std::move(settings)),
      lower_(ParseInt32(settings_.lowerBound)),
      upper_(ParseInt32(settings_.upperBound)) {}

bool WordFilter::Passes(std::string_view word) const {
    if (settings_.ignoreLength) {
        const auto length = static_cast<std::int64_t>(word.size());
        if (!lower_) throw ConversionError(settings_.lowerBound);
        if (length < *lower_) return false;
        if (!upper_) throw ConversionError(settings_.upperBound);
        if (length > *upper_) return false;
    }
    return !settings_.needVowel || CountVowels(word) != 0;
}

}  // namespace vocabra
