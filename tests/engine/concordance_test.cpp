/*
 * Checks the list of a word's occurrences in a text from three sides: which occurrences are found,
 * how the context on either side is cut, and how the hits are sorted by the words near them.
 * Tables of cases give exact results, while two tests on random text compare with a plain
 * byte-by-byte split and with the other word rule. A new Concordance lists its hits in text order
 * and Sort rearranges them in place, so an index may mean another hit after a sort. For that
 * reason the sorting helper notes the offsets before it sorts and reports each hit by its place in
 * the text.
 */
#include "concordance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "collation.h"

namespace vocabra {
namespace {

// A fixed locale, so the order does not depend on the machine running the tests.
const TextCollator& Collator() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good and the tests share one collator.
    static const TextCollator collator("en_US");
    return collator;
}

// One hit as a reader sees it, held in strings of its own so that a whole result can be compared
// and printed at once.
struct Shown {
    std::uint32_t line;
    std::string left;
    std::string word;
    std::string right;
    // Compares all four fields, so the right word on a wrong line, or with one blank too many
    // beside it, is a mismatch.
    friend bool operator==(const Shown&, const Shown&) = default;
    // GoogleTest prints a mismatch through this operator; the brackets make blanks at the edges of
    // a context visible.
    friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
        return out << s.line << " [" << s.left << "] [" << s.word << "] [" << s.right << "]";
    }
};

// Reads the hits by index in whatever order the concordance has at the moment. Its callers never
// sort, so they expect text order.
std::vector<Shown> ShowAll(const Concordance& concordance, std::size_t width) {
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < concordance.Size(); ++i) {
        shown.push_back({concordance.Hit(i).line, concordance.Left(i, width),
                         std::string(concordance.Word(i)), concordance.Right(i, width)});
    }
    return shown;
}

// A search and the full list it must give. An empty expected list means the word has no hits at
// all, which is a valid result and not an error.
struct HitCase {
    const char* name;
    std::string text;
    std::string word;
    // Means different things under the two rules: the byte rule then treats digits as delimiters,
    // so abc123def holds the word abc, while the Unicode rule drops words that are numbers but
    // keeps abc123 whole.
    bool ignoreNumbers;
    // Counts characters as a reader does, not bytes, and applies to each side separately.
    std::size_t width;
    std::vector<Shown> expected;
};

TEST(Concordance, FindsEveryOccurrenceAsTheTallyTellsWordsApart) {
    const HitCase cases[] = {
        {"case of A to Z ignored, spelling kept",
         "The cat saw the dog; THE end",
         "the",
         false,
         4,
         {{1, "", "The", " cat"}, {1, "saw ", "the", " dog"}, {1, "og; ", "THE", " end"}}},
        {"whole words only",
         "there other the theme",
         "THE",
         false,
         40,
         {{1, "there other ", "the", " theme"}}},
        {"letters beyond ASCII are not folded",
         "\xc3\x89t\xc3\xa9 \xc3\xa9t\xc3\xa9",
         "\xc3\xa9t\xc3\xa9",
         false,
         40,
         {{1, "\xc3\x89t\xc3\xa9 ", "\xc3\xa9t\xc3\xa9", ""}}},
        {"digits belong to words",
         "abc123def abc",
         "abc",
         false,
         40,
         {{1, "abc123def ", "abc", ""}}},
        {"digits separate words when numbers are ignored",
         "abc123def abc",
         "abc",
         true,
         40,
         {{1, "", "abc", "123def abc"}, {1, "abc123def ", "abc", ""}}},
        {"a number is no word when numbers are ignored", "route 66 and 66", "66", true, 40, {}},
        {"a word the rule would split has no hits", "don't don t", "don't", false, 40, {}},
        {"an empty word has no hits", "a b", "", false, 40, {}},
        {"hyphen and exclamation mark are word bytes",
         "e-mail Hello! hello",
         "hello",
         false,
         40,
         {{1, "e-mail Hello! ", "hello", ""}}},
        {"CR LF, LF and a lone CR each end a line",
         "a\r\nb\rc\nthe\r\n\r\nthe",
         "the",
         false,
         3,
         {{4, " c ", "the", "  t"}, {6, "e  ", "the", ""}}},
    };
    for (const HitCase& c : cases) {
        // The searched word goes through the same rule as the text. That is why "don't" finds
        // nothing under the byte rule: the apostrophe separates, so no word of the text can equal
        // it.
        const Concordance concordance(c.text, c.word, WordSplitter(c.ignoreNumbers));
        EXPECT_EQ(ShowAll(concordance, c.width), c.expected) << c.name;
    }
}

// Under the Unicode rule a hit is any word of that rule whose folded form
// (NFC, full case folding, U+2019 as an apostrophe) is the searched word's.
TEST(Concordance, UnderTheUnicodeRuleFindsTheWordsThatRuleHoldsEqual) {
    // Some literals are split in two, as in "\xc3\x89" "clair", because a hex escape takes in
    // every hex digit after it and would swallow the c. The contexts count characters here too: in
    // the Japanese case a width of 2 gives two characters of three bytes each on the right, and on
    // the left of the second hit the full stop and a blank for the line end.
    const HitCase cases[] = {
        {"accented capitals fold; an unaccented spelling is another word",
         "\xc3\x89" "clair eclair \xc3\xa9" "clair \xc3\x89" "CLAIR",
         "\xc3\xa9" "clair",
         false,
         3,
         {{1, "", "\xc3\x89" "clair", " ec"}, {1, "ir ", "\xc3\xa9" "clair", " \xc3\x89" "C"},
          {1, "ir ", "\xc3\x89" "CLAIR", ""}}},
        {"precomposed and decomposed accents match",
         "caf\xc3\xa9 cafe\xcc\x81 cafe",
         "CAFE\xcc\x81",
         false,
         1,
         {{1, "", "caf\xc3\xa9", " "}, {1, " ", "cafe\xcc\x81", " "}}},
        {"typographic and plain apostrophes are one word",
         "don\xe2\x80\x99t don't DON'T dont",
         "don\xe2\x80\x99t",
         false,
         1,
         {{1, "", "don\xe2\x80\x99t", " "}, {1, " ", "don't", " "}, {1, " ", "DON'T", " "}}},
        {"the plain apostrophe finds the typographic one",
         "I don\xe2\x80\x99t",
         "Don't",
         false,
         40,
         {{1, "I ", "don\xe2\x80\x99t", ""}}},
        {"Greek capital, medial and final sigma fold alike",
         "\xce\xa3\xce\x9f\xce\xa6\xce\x9f\xce\xa3 \xcf\x83\xce\xbf\xcf\x86\xce\xbf\xcf\x82 "
         "\xcf\x83\xce\xbf\xcf\x86\xce\xbf\xcf\x83",
         "\xcf\x83\xce\xbf\xcf\x86\xce\xbf\xcf\x82",
         false,
         0,
         {{1, "", "\xce\xa3\xce\x9f\xce\xa6\xce\x9f\xce\xa3", ""},
          {1, "", "\xcf\x83\xce\xbf\xcf\x86\xce\xbf\xcf\x82", ""},
          {1, "", "\xcf\x83\xce\xbf\xcf\x86\xce\xbf\xcf\x83", ""}}},
        {"sharp s folds to ss",
         "Stra\xc3\x9f" "e STRASSE",
         "strasse",
         false,
         0,
         {{1, "", "Stra\xc3\x9f" "e", ""}, {1, "", "STRASSE", ""}}},
        {"dotted capital I folds to i and a dot above, not to i",
         "\xc4\xb0stanbul istanbul",
         "ISTANBUL",
         false,
         40,
         {{1, "\xc4\xb0stanbul ", "istanbul", ""}}},
        {"CJK words found by the dictionary inside an unbroken line",
         "\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xab\xe8\xa1\x8c\xe3\x81\x8d\xe3\x81\xbe\xe3\x81\x97\xe3\x81\x9f\xe3\x80\x82"
         "\n\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xb8",
         "\xe6\x9d\xb1\xe4\xba\xac",
         false,
         2,
         {{1, "", "\xe6\x9d\xb1\xe4\xba\xac", "\xe3\x81\xab\xe8\xa1\x8c"},
          {2, "\xe3\x80\x82 ", "\xe6\x9d\xb1\xe4\xba\xac", "\xe3\x81\xb8"}}},
        {"quotes and hyphens are not part of words",
         "\xe2\x80\x9cmail\xe2\x80\x9d e-mail",
         "mail",
         false,
         1,
         {{1, "\xe2\x80\x9c", "mail", "\xe2\x80\x9d"}, {1, "-", "mail", ""}}},
        {"a word this rule would split has no hits", "e-mail e mail", "e-mail", false, 40, {}},
        {"a word with blanks around it has no hits", "cat", " cat", false, 40, {}},
        {"punctuation alone is no word", "a , b", ",", false, 40, {}},
        {"a number is a word", "route 66 and 3.14", "3.14", false, 1, {{1, " ", "3.14", ""}}},
        {"a number is no word when numbers are ignored", "route 66 and 66", "66", true, 40, {}},
        {"digits inside a word stay when numbers are ignored",
         "abc123 abc",
         "ABC123",
         true,
         0,
         {{1, "", "abc123", ""}}},
    };
    for (const HitCase& c : cases) {
        // The rule must be named, since a splitter made without it follows the byte rule.
        const Concordance concordance(c.text, c.word, WordSplitter(c.ignoreNumbers, WordRule::Unicode));
        EXPECT_EQ(ShowAll(concordance, c.width), c.expected) << c.name;
    }
}

// A text with the word KEY in it exactly once, and what must stand on either side of it.
struct ContextCase {
    const char* name;
    std::string text;
    std::size_t width;
    std::string left;
    std::string right;
};

TEST(Concordance, ContextsStopAtTheEdgesAndCutWholeCharacters) {
    // Width counts what a reader sees as one character, however many code points it has. In the
    // case with two combining accents a width of 4 gives, on the left, e with both accents, n, g
    // and the blank: six code points and eight bytes. CR LF also counts as one, so with a width of
    // 5 "one\r\ntwo KEY" gives a blank, the three letters of two and a blank.
    const ContextCase cases[] = {
        {"word at the very start and end", "KEY", 40, "", ""},
        {"edges within the width", "ab KEY cd", 40, "ab ", " cd"},
        {"cut to the width", "abcdef KEY ghijkl", 3, "ef ", " gh"},
        {"zero width", "ab KEY cd", 0, "", ""},
        {"two-byte characters", "\xc3\xa9\xc3\xa9\xc3\xa9 KEY \xc3\xb1\xc3\xb1\xc3\xb1", 2,
         "\xc3\xa9 ", " \xc3\xb1"},
        {"three-byte characters", "\xe2\x82\xac\xe2\x82\xac KEY \xe2\x82\xac\xe2\x82\xac", 2,
         "\xe2\x82\xac ", " \xe2\x82\xac"},
        {"four-byte characters",
         "\xf0\x9f\x98\x80\xf0\x9f\x98\x81 KEY \xf0\x9f\x98\x82\xf0\x9f\x98\x83", 2,
         "\xf0\x9f\x98\x81 ", " \xf0\x9f\x98\x82"},
        {"the cut falls before a whole character", "x\xc3\xa9 KEY", 2, "\xc3\xa9 ", ""},
        {"CR LF is one character and one blank", "one\r\ntwo KEY\r\nthree", 5, " two ", " thre"},
        {"all line breaks and TABs become blanks", "a\rb\nc\td KEY e\tf\r\ng", 40, "a b c d ",
         " e f g"},
        {"a line break at the cut counts whole", "ab\r\nKEY\r\n", 1, " ", " "},
        // What a reader counts as one character is never cut.
        {"letters with two combining accents", "Tie\xcc\x82\xcc\x81ng KEY Vie\xcc\xa3\xcc\x82t", 4,
         "e\xcc\x82\xcc\x81ng ", " Vie\xcc\xa3\xcc\x82"},
        {"an accent after an ASCII letter at the cut", "ae\xcc\x81 KEY ae\xcc\x81" "b", 2, "e\xcc\x81 ",
         " a"},
        {"the same one further out", "ae\xcc\x81 KEY ae\xcc\x81" "b", 3, "ae\xcc\x81 ", " ae\xcc\x81"},
        {"flags are pairs",
         "x\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa KEY "
         "\xf0\x9f\x87\xab\xf0\x9f\x87\xb7\xf0\x9f\x87\xab\xf0\x9f\x87\xb7",
         2, "\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa ", " \xf0\x9f\x87\xab\xf0\x9f\x87\xb7"},
        {"an emoji sequence joined by ZWJ",
         "a\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9 KEY \xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9" "b", 2,
         "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9 ", " \xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9"},
        {"CR LF before other characters", "\xc3\xa9\r\nKEY\r\n\xc3\xa9x", 2, "\xc3\xa9 ", " \xc3\xa9"},
    };
    for (const ContextCase& c : cases) {
        // The search is for the small-letter spelling and matches KEY because A to Z are folded;
        // the capitals only make the hit easy to see in the texts.
        const Concordance concordance(c.text, "key", WordSplitter());
        // Left and Right are asked for hit 0, so there has to be one. A failure here ends the
        // test, and the cases after it do not run.
        ASSERT_EQ(concordance.Size(), 1u) << c.name;
        EXPECT_EQ(concordance.Left(0, c.width), c.left) << c.name;
        EXPECT_EQ(concordance.Right(0, c.width), c.right) << c.name;
    }
}

// Hits named by their place in text order.
std::vector<std::size_t> SortedPlaces(const std::string& text, const std::string& word,
                                      KwicSort order, const WordSplitter& rule = WordSplitter()) {
    // Not const, because Sort reorders the concordance itself. The offsets must be collected
    // before that call, while the hits are still in text order.
    Concordance concordance(text, word, rule);
    std::vector<std::size_t> textOrder;
    for (std::size_t i = 0; i < concordance.Size(); ++i)
        textOrder.push_back(concordance.Hit(i).offset);
    concordance.Sort(order, Collator());
    // The concordance must also report the order it was last sorted by.
    EXPECT_EQ(concordance.Order(), order);
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < concordance.Size(); ++i) {
        // An offset belongs to one hit only, so it identifies the hit after sorting. With hits at
        // 2, 13, 24 and 35 and a sorted order of 35, 24, 13, 2, the places are 3, 2, 1, 0. An
        // offset not found would give the number of hits, a place that no case expects.
        places.push_back(static_cast<std::size_t>(
            std::find(textOrder.begin(), textOrder.end(), concordance.Hit(i).offset) -
            textOrder.begin()));
    }
    return places;
}

struct SortCase {
    const char* name;
    std::string text;
    KwicSort order;
    // Element i is the text-order place of the hit that comes i-th after sorting, not the new
    // position of hit i: {3, 2, 0, 1} puts the last hit of the text first.
    std::vector<std::size_t> expected;
};

TEST(Concordance, SortsByTheWordsAroundTheHitAsTheGridCompares) {
    // Hits 0 to 3 of "the": 1R b, A, a, none; 2R k, z, c, none; 3R n, o, m, none;
    // 1L m, n, o, m; 2L none, k, z, c; 3L none, b, A, a.
    const std::string text = "m the b k. n the A z. o the a c. m the";
    // For Right1, hit 3 has no word after it and comes first; hits 1 and 2 tie on A and a, and c
    // before z in 2R puts hit 2 ahead; b comes last, giving 3, 2, 1, 0. Ties are broken only by
    // words further out: in Left3, hits 2 and 3 tie on A and a and keep text order, although 1L, o
    // against m, would swap them.
    const SortCase cases[] = {
        {"text order", text, KwicSort::TextOrder, {0, 1, 2, 3}},
        {"1R: no word first, ties broken by 2R", text, KwicSort::Right1, {3, 2, 1, 0}},
        {"2R", text, KwicSort::Right2, {3, 2, 0, 1}},
        {"3R", text, KwicSort::Right3, {3, 2, 0, 1}},
        {"1L: ties broken by 2L", text, KwicSort::Left1, {0, 3, 1, 2}},
        {"2L", text, KwicSort::Left2, {0, 3, 1, 2}},
        {"3L: equal but for case keep text order", text, KwicSort::Left3, {0, 2, 3, 1}},
        {"collation, not bytes", "the Zebra. the apple", KwicSort::Right1, {1, 0}},
        {"accents after the base letter",
         "the \xc3\xa9t\xc3\xa9 the ete the f",
         KwicSort::Right1,
         {1, 0, 2}},
        {"words equal but for case keep text order",
         "the A b c the a B C",
         KwicSort::Right1,
         {0, 1}},
        {"equal words before keep text order", "Z X Y the z x y the", KwicSort::Left1, {0, 1}},
        {"the words around may lie on other lines", "the\r\nb\nthe\na", KwicSort::Right1, {1, 0}},
    };
    for (const SortCase& c : cases) {
        EXPECT_EQ(SortedPlaces(c.text, "the", c.order), c.expected) << c.name;
    }
}

TEST(Concordance, UnderTheUnicodeRuleSortsByThatRulesWords) {
    // Both splitters must be declared before the table and outlive it, as its rows refer to them.
    const WordSplitter unicode(false, WordRule::Unicode);
    const WordSplitter unicodeNoNumbers(true, WordRule::Unicode);
    const struct {
        const char* name;
        std::string text;
        KwicSort order;
        // A reference, not a copy, so a row must name one of the splitters above; a temporary
        // would not serve.
        const WordSplitter& rule;
        std::vector<std::size_t> expected;
    } cases[] = {
        {"1R: the apostrophes are one word, 2R decides",
         "the don\xe2\x80\x99t x. the a. the don't b",
         KwicSort::Right1,
         unicode,
         {1, 2, 0}},
        {"1R: quotes and dashes are passed over",
         "the \xe2\x80\x9cz\xe2\x80\x9d \xe2\x80\x94 the \xe2\x80\x94 b the",
         KwicSort::Right1,
         unicode,
         {2, 1, 0}},
        {"2R across a line end", "the z\nb. the a\r\nc the", KwicSort::Right2, unicode, {2, 0, 1}},
        {"1L: accented words collate beside their base letters",
         "Z\xc3\xbcrich the. apple the. \xc3\xbc" "ber the",
         KwicSort::Left1,
         unicode,
         {1, 2, 0}},
        {"2L: folded words equal, 3L decides",
         "c \xc3\x89T\xc3\x89 x the. a \xc3\xa9t\xc3\xa9 y the",
         KwicSort::Left2,
         unicode,
         {1, 0}},
        {"3L: words before the first hit only", "b the a the", KwicSort::Left3, unicode, {0, 1}},
        {"numbers are words", "the 42 b. the 7 a", KwicSort::Right1, unicode, {0, 1}},
        {"ignored numbers are passed over", "the 42 b. the 7 a", KwicSort::Right1, unicodeNoNumbers, {1, 0}},
        {"hits next to each other name each other",
         "x the the the a",
         KwicSort::Right1,
         unicode,
         {2, 1, 0}},
        {"CJK words around the hit",
         "\xe3\x81\x8b the \xe3\x81\x82. \xe3\x81\x82 the \xe3\x81\x8b",
         KwicSort::Left1,
         unicode,
         {1, 0}},
    };
    // Where numbers are words, 42 sorts before 7, since digits are compared as characters and not
    // by value. Ignoring numbers moves 1R on to b and a, which turns the order round. In "x the
    // the the a" a neighbouring hit is a context word like any other: 1R is the, the, a, so hit 2
    // leads, and 2R, the against a, puts hit 1 before hit 0.
    for (const auto& c : cases) {
        EXPECT_EQ(SortedPlaces(c.text, "the", c.order, c.rule), c.expected) << c.name;
    }
}

// On plain ASCII words between blanks, commas and line ends both rules find
// the same words and tell them apart alike, so the hits, their lines and
// every order must match: the Unicode rule takes the context words from one
// walk through the text, the byte rule from each hit.
TEST(Concordance, BothRulesAgreeWhereTheirWordsAgree) {
    // The standard fixes this generator's output for a given seed, and taking remainders avoids
    // the library's distributions, whose results may differ between implementations, so a failure
    // can be repeated.
    std::mt19937 random(3);
    // Apart from case there are just five words, so many hits share their neighbours and the sorts
    // often have to fall back on words further out or on text order.
    const char* const words[] = {"the", "The", "THE", "a", "b", "B", "zed", "apple", "Apple"};
    // A gap follows every word, so words never run together, and a CR from one gap never meets an
    // LF from the next. The blank is listed twice to make it more frequent.
    const char* const gaps[] = {" ", " ", ", ", "\n", "\r\n", "\r", "\t"};
    std::string text;
    for (int i = 0; i < 6000; ++i) {
        text += words[random() % std::size(words)];
        text += gaps[random() % std::size(gaps)];
    }
    for (const KwicSort order :
         {KwicSort::TextOrder, KwicSort::Right1, KwicSort::Right2, KwicSort::Right3,
          KwicSort::Left1, KwicSort::Left2, KwicSort::Left3}) {
        // A new pair for each order, so nothing carries over from the order tested before.
        Concordance bytes(text, "the", WordSplitter());
        Concordance unicode(text, "the", WordSplitter(false, WordRule::Unicode));
        // Sorted twice, so that the second sort starts from hits out of text order.
        for (const KwicSort first : {KwicSort::Left1, order}) {
            bytes.Sort(first, Collator());
            unicode.Sort(first, Collator());
        }
        // About a third of the 6000 words are spellings of the searched one, some 2000 hits; the
        // bound keeps the comparison from passing on an almost empty list.
        ASSERT_GT(bytes.Size(), 1000u);
        // Has to hold before the loop, which uses indexes below one size to read from both lists.
        ASSERT_EQ(unicode.Size(), bytes.Size()) << KwicSortName(order);
        for (std::size_t i = 0; i < bytes.Size(); ++i) {
            // Comparing offsets and not words means that hits with equal neighbours must also come
            // out in the same order under both rules.
            ASSERT_EQ(unicode.Hit(i).offset, bytes.Hit(i).offset) << KwicSortName(order) << " " << i;
            ASSERT_EQ(unicode.Hit(i).line, bytes.Hit(i).line) << KwicSortName(order) << " " << i;
        }
    }
}

TEST(Concordance, SortingAgainDependsOnlyOnTheNewOrder) {
    const std::string text = "m the b k. n the A z. o the a c. m the";
    Concordance concordance(text, "the", WordSplitter());
    // One concordance goes through Left2 and Right1 and the other through Right1 alone; both then
    // return to text order, where their hits are compared one by one.
    concordance.Sort(KwicSort::Left2, Collator());
    concordance.Sort(KwicSort::Right1, Collator());
    Concordance fresh(text, "the", WordSplitter());
    fresh.Sort(KwicSort::Right1, Collator());
    concordance.Sort(KwicSort::TextOrder, Collator());
    fresh.Sort(KwicSort::TextOrder, Collator());
    ASSERT_EQ(concordance.Size(), 4u);
    for (std::size_t i = 0; i < concordance.Size(); ++i) {
        EXPECT_EQ(concordance.Hit(i).offset, fresh.Hit(i).offset);
    }
    // Two lists could agree and both still be out of order, so this also asks that the first hit
    // precede the second: 2 before 13. Left in Right1 order, the list would start with 35.
    EXPECT_LT(concordance.Hit(0).offset, concordance.Hit(1).offset);
}

TEST(Concordance, AgreesWithAPlainCountOfWordsAndLinesOnARandomText) {
    std::mt19937 random(7);
    // The pieces are joined without gaps, so they also form longer words such as "thea" or "the-",
    // which are no hits, and a CR piece before an LF piece becomes a single line end. The
    // exclamation mark is a word byte, so "tHe!" is never a hit.
    const char* const pieces[] = {"the", "The",  "THE", "then", "a",  "theirs", " ",   " ",
                                  ",",   "\r\n", "\n",  "\r",   "\t", "-",      "tHe!"};
    std::string text;
    for (int i = 0; i < 20000; ++i) text += pieces[random() % std::size(pieces)];

    // The reference: split byte by byte, count lines as they come.
    std::vector<std::pair<std::size_t, std::uint32_t>> expected;
    std::uint32_t line = 1;
    // The table without digits as delimiters, matching the default splitter used for the
    // concordance below.
    const DelimiterTable& delimiters = WordDelimiters();
    for (std::size_t i = 0; i < text.size();) {
        if (delimiters[static_cast<unsigned char>(text[i])]) {
            if (text[i] == '\n' ||
                (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
                ++line;
            ++i;
            continue;
        }
        // The byte at i is not a delimiter, so end always moves past it and the outer loop makes
        // progress.
        std::size_t end = i;
        while (end < text.size() && !delimiters[static_cast<unsigned char>(text[end])]) ++end;
        // Line ends are delimiters, so no word spans two lines and the count so far is right for
        // the whole word.
        if (FoldAsciiCase(text.substr(i, end - i)) == "the") expected.emplace_back(i, line);
        // Stops on the delimiter itself, not after it, so that a line end right behind a word is
        // still counted.
        i = end;
    }
    // A hit needs one of 3 pieces in 15 with one of 7 delimiter pieces on either side, so about
    // 870 of the 20000 pieces should qualify.
    ASSERT_GT(expected.size(), 100u);

    const Concordance concordance(text, "the", WordSplitter());
    std::vector<std::pair<std::size_t, std::uint32_t>> found;
    for (std::size_t i = 0; i < concordance.Size(); ++i) {
        found.emplace_back(concordance.Hit(i).offset, concordance.Hit(i).line);
    }
    // The concordance was not sorted, so both lists run in text order, and equality covers the
    // number of hits, their offsets and their lines.
    EXPECT_EQ(found, expected);
}

TEST(Concordance, SortNamesReadBackAndNothingElseIsOne) {
    for (const KwicSort order :
         {KwicSort::TextOrder, KwicSort::Right1, KwicSort::Right2, KwicSort::Right3,
          KwicSort::Left1, KwicSort::Left2, KwicSort::Left3}) {
        // The parser returns an optional, which equals the order only if it holds a value, so a
        // name that is not recognised fails here too.
        EXPECT_EQ(ParseKwicSort(KwicSortName(order)), order);
    }
    // Near misses: a small letter, a fourth word, letter and digit swapped, half a name, and a
    // trailing blank, which is not trimmed.
    for (const char* wrong : {"", "1r", "4R", "R1", "1", "L", "text "}) {
        EXPECT_FALSE(ParseKwicSort(wrong).has_value()) << wrong;
    }
}

}  // namespace
}  // namespace vocabra
