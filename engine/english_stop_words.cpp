/*
 * Holds a fixed word table built at compile time and hands out a read-only view of it, so a call
 * does no allocation, copying or set-up work.
 */
#include "english_stop_words.h"

#include <array>

namespace vocabra {
namespace {

// Naming std::string_view as the element type turns each literal into a view with its length known
// at compile time, and to_array deduces the count, so adding a word needs no number changed. The
// order is by group, not alphabetical, so a binary search over the table would miss words. A word
// with several uses stands in one group only: "that" is under determiners and is not repeated
// among the relative words or conjunctions.
constexpr std::array kWords = std::to_array<std::string_view>({
    // articles and determiners
    "a", "an", "the", "this", "that", "these", "those", "some", "any", "no", "every", "each",
    "either", "neither", "all", "both", "few", "many", "much", "more", "most", "less", "least",
    "other", "another", "such", "own", "same", "several", "enough",
    // personal, possessive and reflexive pronouns
    "i", "me", "my", "mine", "myself", "we", "us", "our", "ours", "ourselves", "you", "your",
    "yours", "yourself", "yourselves", "he", "him", "his", "himself", "she", "her", "hers",
    "herself", "it", "its", "itself", "they", "them", "their", "theirs", "themselves",
    // relative and interrogative words
    "who", "whom", "whose", "which", "what", "whatever", "whoever", "when", "where", "why", "how",
    "whether",
    // prepositions
    "about", "above", "across", "after", "against", "along", "among", "around", "at", "before",
    "behind", "below", "beneath", "beside", "between", "beyond", "by", "down", "during", "except",
    "for", "from", "in", "inside", "into", "near", "of", "off", "on", "onto", "out", "outside",
    "over", "past", "since", "through", "throughout", "till", "to", "toward", "towards", "under",
    "until", "up", "upon", "with", "within", "without",
    // conjunctions
    "and", "but", "or", "nor", "so", "yet", "if", "than", "because", "although", "though",
    "while", "unless", "as", "whereas",
    // auxiliary and modal verbs
    "am", "is", "are", "was", "were", "be", "been", "being", "have", "has", "had", "having", "do",
    "does", "did", "doing", "will", "would", "shall", "should", "can", "could", "may", "might",
    "must", "ought",
    // adverbs and particles that carry little content
    "not", "only", "very", "too", "also", "just", "then", "there", "here", "now", "again", "ever",
    "never", "still", "even", "once", "quite", "rather", "else", "however", "thus", "therefore",
    "instead", "perhaps",
});

}  // namespace

// The span points into the static table, whose literals also last for the whole program, so a
// caller may keep it or its elements without copying.
std::span<const std::string_view> EnglishStopWords() {
    return kWords;
}

}  // namespace vocabra
