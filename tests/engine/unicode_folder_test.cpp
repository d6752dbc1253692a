/*
 * Checks the folding that makes spellings of one word equal, and the character and vowel counts
 * behind the word filters. Folding composes the word first and then applies full, language-neutral
 * case folding. The tables compare exact UTF-8 results, so a change in either step shows up as a
 * different string.
 */
#include "unicode_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "unicode_word_filters.h"

namespace vocabra {
namespace {

TEST(UnicodeFolderTest, FoldsCaseAfterNormalizing) {
    struct Case {
        const char* word;
        const char* folded;
    };
    const Case cases[] = {
        {"HeLLo", "hello"},
        {"Éclair", "éclair"},
        {"E\u0301CLAIR", "éclair"},  // NFC first: E + U+0301 is É
        {"Straße", "strasse"},       // full folding: ß is ss
        {"STRASSE", "strasse"},
        {"\u1E9E", "ss"},         // capital sharp s
        {"ﬁne", "fine"},          // the ligature unfolds
        {"don\u2019t", "don't"},  // typographic apostrophe
        {"ΣΟΦΟΣ", "σοφοσ"},       // capital sigma
        {"σοφός", "σοφόσ"},       // final sigma
        {"ПРИВЕТ", "привет"},
        {"İstanbul", "i\u0307stanbul"},  // default folding, not Turkish: İ keeps its dot
        {"ILIK", "ilik"},                // I is i, not dotless ı
        {"ılık", "ılık"},
        {"\u212A", "k"},  // Kelvin sign
        {"日本語", "日本語"},
        {"４２", "４２"},
        {"", ""},
    };
    // One folder serves all the words, so nothing of a longer word may remain in the next result.
    // FoldUnicodeWord has to give the same answer.
    UnicodeFolder folder;
    for (const Case& c : cases) {
        EXPECT_EQ(folder.Fold(c.word), c.folded) << c.word;
        EXPECT_EQ(FoldUnicodeWord(c.word), c.folded) << c.word;
    }
}

// Folding removes differences of case and composition but keeps accents and apostrophes: "cote" is
// not "côte", and "dont" is not "don't".
TEST(UnicodeFolderTest, SpellingsOfOneWordFoldAlikeAndOthersDoNot) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Éclair", "éclair", true},  {"e\u0301clair", "éclair", true},
        {"Straße", "STRASSE", true}, {"don’t", "DON'T", true},
        {"Σοφός", "ΣΟΦΌΣ", true},    {"ΣΟΦΟΣ", "σοφος", true},
        {"İ", "i", false},           {"ı", "i", false},
        {"ILIK", "ılık", false},     {"cote", "côte", false},
        {"don't", "dont", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoldUnicodeWord(c.a) == FoldUnicodeWord(c.b), c.same) << c.a << " / " << c.b;
    }
}

// "e" with U+0301 composes to one code point. "q" with its two marks has no composed form and
// stays at 3, and the emoji is 1 despite its four bytes.
TEST(UnicodeWordFiltersTest, CharactersAreCodePointsOfTheComposedForm) {
    struct Case {
        const char* word;
        std::size_t characters;
    };
    const Case cases[] = {
        {"abc", 3},    {"é", 1}, {"e\u0301", 1},       {"Straße", 6},
        {"日本語", 3}, {"😀", 1}, {"q\u0307\u0323", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(CountCharacters(c.word), c.characters) << c.word;
}

// "ï" counts as i, so "naïve" has 3. "ø" and "æ" do not decompose into a plain vowel and an accent
// and count 0, as do Greek vowels; y counts, as "rhythm" shows.
TEST(UnicodeWordFiltersTest, VowelsAreCountedWithoutTheirAccents) {
    struct Case {
        const char* word;
        std::size_t vowels;
    };
    const Case cases[] = {
        {"rhythm", 1}, {"PSST", 0}, {"été", 2},  {"ÀÉÎÕÜŸ", 6}, {"e\u0301", 1},
        {"ø", 0},      {"æ", 0},    {"日本", 0}, {"Ωμέγα", 0},  {"naïve", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(CountUnaccentedVowels(c.word), c.vowels) << c.word;
}

}  // namespace
}  // namespace vocabra
