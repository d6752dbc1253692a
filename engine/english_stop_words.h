#pragma once

#include <span>
#include <string_view>

namespace vocabra {

// The built-in English stop list: function words (articles, pronouns,
// prepositions, conjunctions, auxiliary and modal verbs, common determiners
// and adverbs), lower case, each once. Forms with an apostrophe are left
// out, since the apostrophe separates words.
std::span<const std::string_view> EnglishStopWords();

}  // namespace vocabra
