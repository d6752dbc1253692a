#pragma once

#include <cstddef>
#include <string>

#include "concordance.h"

namespace vocabra::cli {

// The hits in their current order: one line each, the line number, left
// context, word and right context separated by TABs, LF after each; or,
// for `json`, an array of {"line", "left", "word", "right"} objects.
std::string FormatConcordance(const Concordance& concordance, std::size_t width, bool json);

}  // namespace vocabra::cli
