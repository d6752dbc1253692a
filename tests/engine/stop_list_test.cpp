/*
 * Checks how a StopList answers lookups and what the built-in English list holds. A StopList is
 * filled by its constructor or by Assign and then asked through Contains, with either a plain word
 * or a key from WordTally::MakeKey. Both kinds of lookup have to agree on folding A to Z and
 * comparing other bytes exactly. The English words are run through WordAt, so that each has the
 * form in which words are taken from a text.
 */
#include "stop_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "english_stop_words.h"
#include "word_extraction.h"

namespace vocabra {
namespace {

// Entries and words are both folded: "The" matches "tHe", and "NEVERTHELESS" matches
// "nevertheless". The whole word has to agree, so "th" and "then" both miss, and the 21-letter
// entry is told from "incomprehensibilitiez" by its last byte.
TEST(StopListTest, MatchesWordsAsTheSeekListDoes) {
    const std::vector<std::string> entries = {
        "The", "ünd", "  and", "", "NEVERTHELESS", "Incomprehensibilities", "of",
    };
    const StopList stops(entries);
    const struct {
        const char* word;
        bool contained;
    } cases[] = {
        {"the", true},
        {"THE", true},
        {"tHe", true},
        {"then", false},
        {"th", false},
        {"ünd", true},
        {"ÜND", false},  // only A to Z are folded
        {"Ünd", false},
        {"and", false},  // the entry holds blanks, which no word does
        {"nevertheless", true},
        {"Nevertheles", false},
        {"incomprehensibilities", true},
        {"incomprehensibilitiez", false},
        {"OF", true},
        {"off", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stops.Contains(std::string_view(c.word)), c.contained) << c.word;
    }
}

TEST(StopListTest, AssigningReplacesTheEntries) {
    StopList stops;
    EXPECT_TRUE(stops.Empty());
    EXPECT_FALSE(stops.Contains(std::string_view("the")));

    const std::vector<std::string> first = {"the", "a"};
    stops.Assign(first);
    EXPECT_TRUE(stops.Contains(std::string_view("A")));

    // This list shares no word with the first, so an old entry left behind would show.
    const std::vector<std::string> second = {"and"};
    stops.Assign(second);
    EXPECT_FALSE(stops.Contains(std::string_view("the")));
    EXPECT_FALSE(stops.Contains(std::string_view("a")));
    EXPECT_TRUE(stops.Contains(std::string_view("AND")));

    stops.Assign({});
    EXPECT_TRUE(stops.Empty());
    EXPECT_FALSE(stops.Contains(std::string_view("and")));
}

TEST(StopListTest, LookupKeyMadeInsideALongerTextMatches) {
    // The listing makes a word's key with bytes of the text behind it.
    const std::vector<std::string> entries = {"of", "because"};
    const StopList stops(entries);
    const std::string text = "OF BECAUSE offer";
    // This is the end of the whole text, not of a word, so the bytes behind "OF" are within reach
    // of MakeKey and must not change the match. "offer" begins with "of" and still has to miss.
    const char* end = text.data() + text.size();
    EXPECT_TRUE(stops.Contains(WordTally::MakeKey(std::string_view(text).substr(0, 2), end)));
    EXPECT_TRUE(stops.Contains(WordTally::MakeKey(std::string_view(text).substr(3, 7), end)));
    EXPECT_FALSE(stops.Contains(WordTally::MakeKey(std::string_view(text).substr(11, 5), end)));
}

TEST(EnglishStopWordsTest, AreDistinctLowerCaseWordsOfTheText) {
    const auto words = EnglishStopWords();
    EXPECT_GE(words.size(), 150u);
    EXPECT_LE(words.size(), 200u);
    std::set<std::string_view> distinct;
    for (const std::string_view word : words) {
        EXPECT_TRUE(distinct.insert(word).second) << "twice: " << word;
        for (const char c : word) EXPECT_TRUE(c >= 'a' && c <= 'z') << word;
        // A word the extraction would split could never be matched.
        EXPECT_EQ(WordAt(word, 1), word);
        EXPECT_EQ(WordAt(word, 2), "");
    }
    for (const char* common : {"the", "and", "of", "to", "a", "in", "is", "that", "it", "with"}) {
        EXPECT_TRUE(distinct.contains(common)) << common;
    }
}

}  // namespace
}  // namespace vocabra
