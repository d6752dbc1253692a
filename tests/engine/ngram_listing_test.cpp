/*
 * Checks ListNGrams, which counts runs of two to five adjacent words in a text and returns a grid
 * of gram, frequency and rank. A call joins a text with a splitter that decides what a word is and
 * a test that decides which words are listed; a word that is not listed ends the run, so its
 * neighbours are not joined. Tables of small cases spell out the expected rows under the byte rule
 * and the Unicode rule. Larger seeded random texts are compared with a plain map count, with the
 * other rule's grid or with the grid of a single thread. Row 0 of a grid holds the headings, so
 * the data is read from row 1 on.
 */
#include "ngram_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "collation.h"
#include "integer_conversion.h"
#include "parallel_count.h"
#include "word_filter.h"

namespace vocabra {
namespace {

using Rows = std::vector<ResultGrid::Row>;

const TextCollator& Collator() {
    // Built on the first call and shared by the tests after that. The locale is fixed because
    // collation decides the order of grams with equal counts, and so their ranks.
    static const TextCollator collator("en_US");
    return collator;
}

Rows DataRows(const ResultGrid& grid) {
    Rows rows;
    // RowCount includes the heading row, so a grid without n-grams has a count of 1 and gives no
    // rows here.
    for (std::size_t r = 1; r < grid.RowCount(); ++r) rows.push_back(grid.RowAt(r));
    return rows;
}

ListedWordTest Filtered(ListingFilters filters) {
    // The lambda owns the WordFilter, so the returned test stays usable after the filters passed
    // in are gone. Bounds that are not numbers are accepted here and fail only once a word is
    // tested.
    return [filter = WordFilter(std::move(filters))](std::string_view word) {
        return filter.Passes(word);
    };
}

// Lets every word through, so no run is broken and each position with n-1 words after it starts an
// n-gram.
const ListedWordTest kEveryWord = [](std::string_view) { return true; };

ListingFilters NeedVowel() {
    // The leading false switches the length bounds off, so "2" and "50" have no effect: a
    // one-letter word such as "a" still passes because it has a vowel.
    return ListingFilters{false, "2", "50", true};
}

ListingFilters LengthAtLeast(std::string lower) {
    // The leading true switches the length bounds on, and both ends are inclusive. The upper bound
    // of 50 stays in force, well above the length of the words used here.
    return ListingFilters{true, std::move(lower), "50", false};
}

// One row of a case table: the input of a ListNGrams call and the grid it must give.
struct NGramCase {
    const char* name;
    std::string text;
    std::size_t n;
    bool ignoreNumbers;
    // Asked about single words, not about whole n-grams. A word it turns down breaks the run
    // instead of being skipped over.
    ListedWordTest listed;
    // Data rows only, in rank order, each as gram, count and rank in text form. An empty list
    // means that only the headings are expected.
    Rows expected;
};

TEST(NGramListing, CountsRanksAndSpellsSequencesAsTheListingDoesWords) {
    // In the first case the words are the, cat, sat, The, cat, ran. "the cat" and "The cat" are
    // one gram with count 2, shown as "The cat" because The is the later spelling; the same
    // spelling turns "sat the" into "sat The". The three grams with count 1 then run backwards
    // through the collation: sat, cat sat, cat ran. In the case "one two x three four five", x is
    // too short and leaves runs of two and three words, so only the second run holds a trigram.
    const NGramCase cases[] = {
        {"equal counts: the later collation first; latest spelling of each word",
         "the cat sat. The cat ran",
         2,
         false,
         kEveryWord,
         {{"The cat", "2", "1"},
          {"sat The", "1", "2"},
          {"cat sat", "1", "3"},
          {"cat ran", "1", "4"}}},
        {"each word in its own latest spelling",
         "THE cat. the CAT. The dog",
         2,
         false,
         kEveryWord,
         {{"The CAT", "2", "1"}, {"CAT The", "2", "2"}, {"The dog", "1", "3"}}},
        {"a word without vowels breaks the sequence",
         "the psst cat the cat",
         2,
         false,
         Filtered(NeedVowel()),
         {{"the cat", "1", "1"}, {"cat the", "1", "2"}}},
        {"a word too short breaks the sequence",
         "a big dog a big dog",
         2,
         false,
         Filtered(LengthAtLeast("2")),
         {{"big dog", "2", "1"}}},
        {"a dropped word breaks every longer n-gram too",
         "one two x three four five",
         3,
         false,
         Filtered(LengthAtLeast("2")),
         {{"three four five", "1", "1"}}},
        {"a word the test rejects, such as a stop word",
         "in the end the end",
         2,
         false,
         [](std::string_view word) { return word != "the"; },
         {}},
        {"digits kept in words",
         "one 2 two",
         2,
         false,
         kEveryWord,
         {{"one 2", "1", "1"}, {"2 two", "1", "2"}}},
        {"digits separate words when numbers are ignored",
         "one2two 3",
         2,
         true,
         kEveryWord,
         {{"one two", "1", "1"}}},
        {"line ends do not break a sequence",
         "red\r\nfox\nred\rfox",
         2,
         false,
         kEveryWord,
         {{"red fox", "2", "1"}, {"fox red", "1", "2"}}},
        {"trigrams",
         "a b c a b c a",
         3,
         false,
         kEveryWord,
         {{"b c a", "2", "1"}, {"a b c", "2", "2"}, {"c a b", "1", "3"}}},
        {"five words make one 5-gram",
         "v w x y z",
         5,
         false,
         kEveryWord,
         {{"v w x y z", "1", "1"}}},
        {"fewer words than n", "v w x y", 5, false, kEveryWord, {}},
        {"an empty text", "", 2, false, kEveryWord, {}},
        {"letters beyond ASCII are not folded",
         "\xc3\xa9t\xc3\xa9 caf\xc3\xa9 \xc3\x89T\xc3\x89 caf\xc3\xa9",
         2,
         false,
         kEveryWord,
         {{"\xc3\x89T\xc3\x89 caf\xc3\xa9", "1", "1"},
          {"\xc3\xa9t\xc3\xa9 caf\xc3\xa9", "1", "2"},
          {"caf\xc3\xa9 \xc3\x89T\xc3\x89", "1", "3"}}},
    };
    for (const NGramCase& c : cases) {
        const ResultGrid grid =
            ListNGrams(c.text, c.n, WordSplitter(c.ignoreNumbers), c.listed, Collator());
        // The headings are expected for every case, including those where no n-gram is found.
        EXPECT_EQ(grid.RowAt(0), (ResultGrid::Row{"N-gram", "Frequency", "Rank"})) << c.name;
        EXPECT_EQ(DataRows(grid), c.expected) << c.name;
    }
}

// Under the Unicode rule the n-grams are made of that rule's words, told
// apart by its folding, and the filters and the stop list read words as its
// listing reads them.
TEST(NGramListing, UnderTheUnicodeRuleCountsThatRulesWords) {
    // Default filters let through the one-character CJK words and the numbers in the cases below,
    // so nothing breaks a run there but the stop words.
    const ListingFilters none;
    // Some literals are split right after an escape because a hex escape takes in every hex digit
    // that follows: without the split, the c of "clair" would become part of \x89. In the stop
    // word case the words été and don't fall out of "côté Été vu côté don't vu été", which leaves
    // the runs "côté", "vu côté" and "vu", and so a single bigram. In the last case both spellings
    // of the street fold to one word, yet only the six-character one fits the bound of 6, so a
    // verdict on one spelling cannot be reused for the other.
    const NGramCase cases[] = {
        {"accented capitals are the same word; latest spelling of each",
         "\xc3\x89" "clair au caf\xc3\xa9. \xc3\xa9" "clair au CAF\xc3\x89",
         2,
         false,
         PreferencesTest(none, {}, WordRule::Unicode),
         {{"\xc3\xa9" "clair au", "2", "1"},
          {"au CAF\xc3\x89", "2", "2"},
          {"CAF\xc3\x89 \xc3\xa9" "clair", "1", "3"}}},
        {"a precomposed and a decomposed accent are the same word",
         "caf\xc3\xa9 noir cafe\xcc\x81 noir",
         2,
         false,
         PreferencesTest(none, {}, WordRule::Unicode),
         {{"cafe\xcc\x81 noir", "2", "1"}, {"noir cafe\xcc\x81", "1", "2"}}},
        {"a typographic apostrophe keeps the word whole and equal to the plain one",
         "don\xe2\x80\x99t stop don't stop",
         2,
         false,
         PreferencesTest(none, {}, WordRule::Unicode),
         {{"don't stop", "2", "1"}, {"stop don't", "1", "2"}}},
        {"final and medial sigma fold alike",
         "\xce\xa3\xce\x9f\xce\xa6\xce\x9f\xce\xa3 \xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x82 "
         "\xcf\x83\xce\xbf\xcf\x86\xce\xbf\xcf\x82 \xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x83",
         2,
         false,
         PreferencesTest(none, {}, WordRule::Unicode),
         {{"\xcf\x83\xce\xbf\xcf\x86\xce\xbf\xcf\x82 \xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x83", "2", "1"},
          {"\xce\xbb\xcf\x8c\xce\xb3\xce\xbf\xcf\x83 \xcf\x83\xce\xbf\xcf\x86\xce\xbf\xcf\x82", "1", "2"}}},
        {"CJK words come from the dictionary, with no blanks between them",
         "\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xab\xe8\xa1\x8c\xe3\x81\x8d\xe3\x81\xbe\xe3\x81\x97\xe3\x81\x9f",
         3,
         false,
         PreferencesTest(none, {}, WordRule::Unicode),
         {{"\xe8\xa1\x8c\xe3\x81\x8d \xe3\x81\xbe \xe3\x81\x97\xe3\x81\x9f", "1", "1"},
          {"\xe6\x9d\xb1\xe4\xba\xac \xe3\x81\xab \xe8\xa1\x8c\xe3\x81\x8d", "1", "2"},
          {"\xe3\x81\xab \xe8\xa1\x8c\xe3\x81\x8d \xe3\x81\xbe", "1", "3"}}},
        {"punctuation, quotes and emoji are no words and break nothing",
         "\xe2\x80\x9cred\xe2\x80\x9d \xe2\x80\x94 fox \xf0\x9f\x98\x80 red fox",
         2,
         false,
         PreferencesTest(none, {}, WordRule::Unicode),
         {{"red fox", "2", "1"}, {"fox red", "1", "2"}}},
        {"numbers are words",
         "one 42 two 3.14",
         2,
         false,
         PreferencesTest(none, {}, WordRule::Unicode),
         {{"two 3.14", "1", "1"}, {"one 42", "1", "2"}, {"42 two", "1", "3"}}},
        {"ignored numbers are no words, as digits are delimiters under the byte rule",
         "one 42 two 3.14 three",
         2,
         true,
         PreferencesTest(none, {}, WordRule::Unicode),
         {{"two three", "1", "1"}, {"one two", "1", "2"}}},
        {"lengths count characters: a word of two characters and four bytes breaks",
         "\xc3\xa9t\xc3\xa9 \xc3\xa7\xc3\xa0 c\xc3\xb4t\xc3\xa9 \xc3\xa9t\xc3\xa9",
         2,
         false,
         PreferencesTest(LengthAtLeast("3"), {}, WordRule::Unicode),
         {{"c\xc3\xb4t\xc3\xa9 \xc3\xa9t\xc3\xa9", "1", "1"}}},
        {"vowels are read without their accents",
         "\xc3\xa9t\xc3\xa9 \xc3\xa0 \xc3\xb8 v\xc3\xa9lo \xc3\xa0",
         2,
         false,
         PreferencesTest(NeedVowel(), {}, WordRule::Unicode),
         {{"v\xc3\xa9lo \xc3\xa0", "1", "1"}, {"\xc3\xa9t\xc3\xa9 \xc3\xa0", "1", "2"}}},
        {"stop words match as the rule folds, and break the sequence",
         "c\xc3\xb4t\xc3\xa9 \xc3\x89t\xc3\xa9 vu c\xc3\xb4t\xc3\xa9 don't vu \xc3\xa9t\xc3\xa9",
         2,
         false,
         PreferencesTest(none, {"\xc3\x89T\xc3\x89", "DON\xe2\x80\x99T"}, WordRule::Unicode),
         {{"vu c\xc3\xb4t\xc3\xa9", "1", "1"}}},
        // STRASSE has seven characters, its other spelling six.
        {"each spelling is judged, whichever came first",
         "STRASSE a stra\xc3\x9f" "e b STRASSE",
         2,
         false,
         PreferencesTest(ListingFilters{true, "1", "6", false}, {}, WordRule::Unicode),
         {{"stra\xc3\x9f" "e b", "1", "1"}, {"a stra\xc3\x9f" "e", "1", "2"}}},
    };
    for (const NGramCase& c : cases) {
        // The rule is given twice, to the splitter here and to PreferencesTest in the case. The
        // two must match, or words would be split by one rule and judged by another.
        const ResultGrid grid = ListNGrams(c.text, c.n, WordSplitter(c.ignoreNumbers, WordRule::Unicode),
                                           c.listed, Collator());
        EXPECT_EQ(grid.RowAt(0), (ResultGrid::Row{"N-gram", "Frequency", "Rank"})) << c.name;
        EXPECT_EQ(DataRows(grid), c.expected) << c.name;
    }
}

// On plain ASCII words between blanks, commas and line ends both rules find
// the same words and tell them apart alike, so their grids must match.
TEST(NGramListing, BothRulesAgreeWhereTheirWordsAgree) {
    // The sequence of mt19937 for a given seed is fixed by the standard, and the plain remainder
    // below avoids the library distributions, whose results may differ between implementations.
    // The text is thus the same on every run and platform.
    std::mt19937 random(5);
    // Case variants make the latest spelling matter, while "a" falls to the length filter and
    // "mat" to the stop list, so runs are broken all through the text.
    const char* const words[] = {"the", "The", "cat", "CAT", "sat", "mat", "a", "Ab", "zed"};
    const char* const gaps[] = {" ", " ", ", ", "\n", "\r\n", "\t"};
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        text += words[random() % std::size(words)];
        text += gaps[random() % std::size(gaps)];
    }
    for (std::size_t n = kShortestNGram; n <= kLongestNGram; ++n) {
        const ListingFilters filters = LengthAtLeast("2");
        const std::vector<std::string> stop = {"mat"};
        const ResultGrid bytes = ListNGrams(text, n, WordSplitter(), PreferencesTest(filters, stop), Collator());
        const ResultGrid unicode = ListNGrams(text, n, WordSplitter(false, WordRule::Unicode),
                                              PreferencesTest(filters, stop, WordRule::Unicode), Collator());
        // The heading row counts too, so this asks for at least ten n-grams. Without it, two empty
        // grids would agree and prove nothing.
        ASSERT_GT(bytes.RowCount(), 10u) << "n " << n;
        EXPECT_EQ(DataRows(unicode), DataRows(bytes)) << "n " << n;
    }
}

TEST(NGramListing, RejectsLengthsOutsideTwoToFiveAndBoundsThatAreNotNumbers) {
    // 1 and 6 lie just outside the accepted range. The text has seven words, so a length of 6 is
    // refused for itself and not for lack of words; too few words for a valid length give an empty
    // grid, not an exception.
    for (const std::size_t n : {0u, 1u, 6u}) {
        EXPECT_THROW(ListNGrams("a b c d e f g", n, WordSplitter(), kEveryWord, Collator()),
                     std::invalid_argument)
            << n;
    }
    EXPECT_THROW(ListNGrams("a b", 2, WordSplitter(), Filtered(LengthAtLeast("x")), Collator()),
                 ConversionError);
    // Met on a counting thread, it still reaches the caller.
    EXPECT_THROW(ListNGrams("a b c d e f", 2, WordSplitter(), Filtered(LengthAtLeast("x")), Collator(), 3),
                 ConversionError);
    // As in the listing, a bound is read only when a word reaches it.
    EXPECT_NO_THROW(ListNGrams("", 2, WordSplitter(), Filtered(LengthAtLeast("x")), Collator()));
}

// Many distinct n-grams, so the tables grow several times; every count must
// match a plain count of the folded sequences.
// Every run of `n` tokens, joined by one blank, with how often it occurs.
std::map<std::string, std::uint64_t> PlainGramCounts(const std::vector<std::string>& tokens, std::size_t n) {
    std::map<std::string, std::uint64_t> counts;
    // Written as i + n <= size because size - n would wrap around to a huge unsigned value when
    // there are fewer tokens than n. Five tokens with n = 2 give the four starts 0 to 3. Runs are
    // never broken here, so the result matches a listing only if that listing lets every word
    // through.
    for (std::size_t i = 0; i + n <= tokens.size(); ++i) {
        std::string gram = tokens[i];
        for (std::size_t k = 1; k < n; ++k) gram.append(" ").append(tokens[i + k]);
        // A gram met for the first time starts from zero, as the map value-initialises a new
        // entry.
        ++counts[gram];
    }
    return counts;
}

TEST(NGramListing, AgreesWithAPlainCountOnARandomText) {
    std::mt19937 random(11);
    std::vector<std::string> vocabulary;  // a third of them capitalised
    for (int i = 0; i < 60; ++i) {
        // Gives W0, w1, w2, W3 and so on. Each number has one spelling only, so folding changes
        // the case of a word but merges no two of them.
        std::string word(1, i % 3 == 0 ? 'W' : 'w');
        word.append(std::to_string(i));
        vocabulary.push_back(word);
    }
    std::vector<std::string> tokens;
    std::string text;
    for (int i = 0; i < 30000; ++i) {
        tokens.push_back(vocabulary[random() % vocabulary.size()]);
        text += tokens.back();
        // Every ninth word is followed by a full stop and a line end. Neither breaks a run, so the
        // plain count can ignore them and work on the bare tokens.
        text += (i % 9 == 8) ? ".\n" : " ";
    }
    std::vector<std::string> folded;
    // The grid shows words as they are spelled, while the count must go by the folded word.
    // Folding both sides makes their keys comparable.
    for (const std::string& token : tokens) folded.push_back(FoldAsciiCase(token));
    for (std::size_t n = kShortestNGram; n <= kLongestNGram; ++n) {
        const std::map<std::string, std::uint64_t> expected = PlainGramCounts(folded, n);
        const ResultGrid grid = ListNGrams(text, n, WordSplitter(), kEveryWord, Collator());
        std::map<std::string, std::uint64_t> found;
        // The largest possible value, so that the first row passes the check for falling counts.
        std::uint64_t previousCount = UINT64_MAX;
        for (std::size_t r = 1; r < grid.RowCount(); ++r) {
            // Cell takes the column first and then the row: column 0 is the gram, 1 the frequency
            // and 2 the rank.
            const std::uint64_t count = std::stoull(std::string(grid.Cell(1, r)));
            ASSERT_LE(count, previousCount) << "n " << n << " row " << r;
            // The rank is the row number, so grams with equal counts still get ranks of their own.
            ASSERT_EQ(grid.Cell(2, r), std::to_string(r));
            previousCount = count;
            // Assigned rather than added, so a gram whose count was split over two rows would end
            // up with only a part of it and fail the comparison below.
            found[FoldAsciiCase(grid.Cell(0, r))] = count;
        }
        EXPECT_EQ(found, expected) << "n " << n;
    }
}

// Enough different grams that their texts are written in two halves at
// once: every gram must still read as its words, with its own count.
TEST(NGramListing, ManyDifferentGramsKeepTheirTextsAndCounts) {
    std::mt19937 random(13);
    std::vector<std::string> vocabulary;
    for (int i = 0; i < 500; ++i) {
        std::string word = "w";
        // 7919 shares no factor with 100000, so the 500 numbers are all different: w0, w7919,
        // w15838 and so on. Their lengths vary, which gives grams of different lengths. The
        // product stays below four million and fits an int.
        word += std::to_string(i * 7919 % 100000);
        vocabulary.push_back(word);
    }
    std::vector<std::string> tokens;
    std::string text;
    for (int i = 0; i < 80000; ++i) {
        tokens.push_back(vocabulary[random() % vocabulary.size()]);
        text += tokens.back();
        text += ' ';
    }
    for (const std::size_t n : {std::size_t{2}, std::size_t{3}}) {
        const std::map<std::string, std::uint64_t> expected = PlainGramCounts(tokens, n);
        // Guards the size the test depends on. 500 words allow 250000 different bigrams, and the
        // 79999 positions of this text must hit more than 60000 of them; a smaller vocabulary or a
        // shorter text could fall below that.
        ASSERT_GT(expected.size(), 60000u);
        // Each number of threads is compared with the plain count rather than with the other grid,
        // so a mistake common to both would still show. The words are all lower case, so no
        // folding is needed.
        for (const unsigned threads : {1u, 2u}) {
            const ResultGrid grid = ListNGrams(text, n, WordSplitter(), kEveryWord, Collator(), threads);
            std::map<std::string, std::uint64_t> found;
            for (std::size_t r = 1; r < grid.RowCount(); ++r)
                found[std::string(grid.Cell(0, r))] = std::stoull(std::string(grid.Cell(1, r)));
            EXPECT_EQ(found, expected) << "n " << n << ", " << threads << " threads";
        }
    }
}

// Two texts joined by blanks so that two parts cut the whole right between
// them: the cut lands on the middle of the text, which is a blank.
std::string CutBetween(const std::string& left, const std::string& right) {
    // The longer side sets the middle. The result has 2 * half + 1 bytes, so the byte at offset
    // half has as many bytes before it as after it.
    const std::size_t half = std::max(left.size(), right.size());
    // The blanks after left run up to and including offset half, and right starts at half + 1.
    // With sides of 15 and 16 bytes, half is 16: two blanks fill offsets 15 and 16, right starts
    // at 17, and the total is 33. The shorter side is padded at its outer end or at the cut, and
    // extra blanks add no words.
    return left + std::string(half - left.size() + 1, ' ') + right + std::string(half - right.size(), ' ');
}

std::string RandomText(unsigned seed, std::size_t words) {
    // Case variants, words the filters drop ("a", "psst"), the stop word
    // "the", digits inside a word and long words, between delimiters of
    // every kind.
    const char* const vocabulary[] = {"the",  "The", "THE",       "cat",   "Cat",   "sat",
                                      "a",    "psst", "abc123def", "42",    "mat",   "on",
                                      "Zebra", "zebra", "extraordinarily", "EXTRAORDINARILY"};
    // The repeated blank makes it the likeliest gap, three in eight. Each word gets a gap after
    // it, the last one included, so a caller can append more words without gluing them to the end.
    const char* const gaps[] = {" ", " ", " ", ", ", ".\n", "\r\n", "\t", " -- "};
    std::mt19937 random(seed);
    std::string text;
    for (std::size_t i = 0; i < words; ++i) {
        text += vocabulary[random() % std::size(vocabulary)];
        text += gaps[random() % std::size(gaps)];
    }
    return text;
}

// The byte rule counts parts of the text on threads of their own and joins
// them; the grid must be the one a single pass gives, whatever the cuts fall
// on. Only the cuts of two parts are placed on purpose; the other counts cut
// the same texts elsewhere.
TEST(NGramListing, EveryNumberOfThreadsGivesTheGridOfOne) {
    const ListingFilters filters{true, "2", "50", true};  // at least two bytes, a vowel
    const std::vector<std::string> stop = {"the", "mat"};
    struct ThreadsCase {
        // Shown when a check fails, but also read by the test: a name that starts with "random"
        // makes it demand a minimum number of rows.
        const char* name;
        // The text; with `right`, two parts are cut between the two.
        std::string left;
        // When empty, left is used as it stands and no cut is placed on purpose.
        std::string right;
        bool ignoreNumbers;
        ListedWordTest listed;
    };
    // The placed cuts aim at what a join has to restore. A word that is not listed next to the cut
    // must still break the run, grams that span the cut must be added, and spellings must come
    // from the later part. In the case of seventeen one-letter words, seven parts would average
    // under three words each, so a 5-gram can reach over more than two parts.
    const ThreadsCase cases[] = {
        {"random, filters and stop words", RandomText(3, 4000), "", false, PreferencesTest(filters, stop)},
        {"random, numbers ignored", RandomText(4, 4000), "", true, PreferencesTest(filters, stop)},
        {"random, every word", RandomText(5, 4000), "", false, kEveryWord},
        {"cut right after a word that is not listed", "red fox jumps over the lazy dog red fox jumps over a",
         "red fox jumps over the lazy dog", false, Filtered(LengthAtLeast("2"))},
        {"cut right before a word that is not listed", "red fox jumps over the lazy dog",
         "psst lazy dog red fox jumps over the lazy dog", false, Filtered(NeedVowel())},
        {"cut inside a run, spellings changed after it", "The Cat sat on the MAT the cat sat",
         "on THE mat THE CAT sat on the mat", false, kEveryWord},
        {"words first met after the cut, one of them not listed", "cat sat on THE cat dog",
         "dog psst gnu emu gnu cat sat", false, Filtered(NeedVowel())},
        {"parts of a word or none", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa b c d e f g h i j k l m n o b c d e f g", "",
         false, kEveryWord},
        {"parts of fewer than n-1 words", "a b c d e a b c d e a b c d e a b", "", false, kEveryWord},
        {"fewer words than threads", "x y", "", false, kEveryWord},
    };
    for (const ThreadsCase& c : cases) {
        const WordSplitter rule(c.ignoreNumbers);
        std::string text = c.left;
        if (!c.right.empty()) {
            text = CutBetween(c.left, c.right);
            // Confirms that the first cut offset is the middle blank. If the splitter placed it
            // elsewhere, these cases would still pass but no longer test the words on either side
            // of the cut.
            ASSERT_EQ(SplitAtDelimiters(text, rule.Delimiters(), 2).front(), std::max(c.left.size(), c.right.size()))
                << c.name;
        }
        for (std::size_t n = kShortestNGram; n <= kLongestNGram; ++n) {
            // The single pass is the reference for the same text and length; the grids of several
            // threads must equal it in order, spelling and rank as well as in counts.
            const Rows one = DataRows(ListNGrams(text, n, rule, c.listed, Collator(), 1));
            if (std::string(c.name).starts_with("random")) {
                // Keeps the random cases from passing on grids with next to nothing in them. The
                // small cases are exempt, since "x y" has no trigram at all.
                ASSERT_GT(one.size(), 20u) << c.name << ", n " << n;
            }
            for (const unsigned threads : {2u, 3u, 7u}) {
                EXPECT_EQ(DataRows(ListNGrams(text, n, rule, c.listed, Collator(), threads)), one)
                    << c.name << ", n " << n << ", " << threads << " threads";
            }
        }
    }
}

// The grams across a cut in numbers, so that a join that lost or doubled
// them could not hide behind a grid of one thread that were wrong the same way.
TEST(NGramListing, GramsAcrossTheCutAreCountedOnceInTheirLatestSpelling) {
    // The sides have 15 and 16 bytes, so the cut is at offset 16, between "the" and "CAT".
    const std::string text = CutBetween("the cat sat the", "CAT SAT psst the");
    ASSERT_EQ(SplitAtDelimiters(text, WordDelimiters(), 2).front(), 16u);
    // psst has no vowel and ends the run, leaving the cat sat the CAT SAT. The left part holds
    // "the cat sat" and "cat sat the"; "sat the CAT" and "the CAT SAT" span the cut. The last of
    // these repeats the first gram, hence the count of 2, and the spellings from the right part
    // replace the earlier ones in all three rows.
    const ResultGrid grid = ListNGrams(text, 3, WordSplitter(), Filtered(NeedVowel()), Collator(), 2);
    EXPECT_EQ(DataRows(grid), (Rows{{"the CAT SAT", "2", "1"}, {"SAT the CAT", "1", "2"},
                                    {"CAT SAT the", "1", "3"}}));
}

// The Unicode rule reads every word after the text before it, so it keeps
// to one pass; a number of threads must not change its grid either.
TEST(NGramListing, TheUnicodeRuleGivesTheSameGridForAnyNumberOfThreads) {
    // RandomText ends with a gap, so the accented words stay separate from its last word. They add
    // case pairs beyond ASCII, which only the Unicode rule folds together.
    const std::string text = RandomText(6, 1500) + "\xc3\x89T\xc3\x89 caf\xc3\xa9 \xc3\xa9t\xc3\xa9 CAF\xc3\x89";
    const WordSplitter rule(false, WordRule::Unicode);
    // The one stop word also removes The and THE, as the rule folds before it compares, so runs
    // are broken often in this text.
    const ListedWordTest listed = PreferencesTest(ListingFilters{}, {"the"}, WordRule::Unicode);
    const Rows one = DataRows(ListNGrams(text, 3, rule, listed, Collator(), 1));
    // Makes sure there is a grid of some size to compare, since two empty ones would be equal as
    // well.
    ASSERT_GT(one.size(), 50u);
    EXPECT_EQ(DataRows(ListNGrams(text, 3, rule, listed, Collator(), 4)), one);
}

}  // namespace
}  // namespace vocabra
