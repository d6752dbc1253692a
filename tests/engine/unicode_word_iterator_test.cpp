/*
 * Checks the words, byte offsets and letter flags that UnicodeWordIterator reports, first against
 * lists written by hand and then against ICU run alone over the same text. Words drains an
 * iterator into Segments, ReferenceWords turns ICU's own answer into the same form, and the tests
 * compare the two lists whole, so a missing, extra or shifted word fails. The random texts come
 * from generators with fixed seeds, so a failure comes up again on the next run with the same
 * standard library.
 */
#include "unicode_word_iterator.h"

#include <gtest/gtest.h>

#include "icu_alone_words.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vocabra {
namespace {

// Owns its text, so a list of segments can outlive the iterator and the word it was filled from.
struct Segment {
    std::string text;
    std::size_t offset;
    // False for a word of digits alone, such as "3.14" or "_1"; one letter is enough to make it
    // true, as in "2nd".
    bool hasLetter;
    // Compares all three fields, so a right word at a wrong offset is still a mismatch.
    friend bool operator==(const Segment&, const Segment&) = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the namespace of Segment. The number 3.14 at byte 5 prints as "3.14"@5 (number).
void PrintTo(const Segment& s, std::ostream* out) {
    *out << '"' << s.text << "\"@" << s.offset << (s.hasLetter ? "" : " (number)");
}

// The window can be set so that a test can force a long text through several of them; the other
// tests take the iterator's own size.
std::vector<Segment> Words(std::string_view text,
                           std::size_t window = UnicodeWordIterator::kIcuWindow) {
    std::vector<Segment> words;
    UnicodeWordIterator iterator(text, window);
    UnicodeWord word;
    while (iterator.Next(word)) {
        // The offset must count from the start of the whole text, not of the current window, and
        // the word must be the very bytes found there.
        EXPECT_EQ(text.substr(word.offset, word.text.size()), word.text);
        words.push_back({std::string(word.text), word.offset, word.hasLetter});
    }
    EXPECT_FALSE(iterator.Next(word)) << "an exhausted iterator stays exhausted";
    return words;
}

// ICU alone over the whole text: what the iterator must agree with.
std::vector<Segment> ReferenceWords(std::string_view text) {
    // Offsets and sizes from the helper are used as byte positions in the UTF-8 text, which makes
    // them comparable with what Words collects.
    std::vector<Segment> words;
    for (const testsupport::IcuWord& word : testsupport::IcuAloneWords(text)) {
        words.push_back({std::string(text.substr(word.offset, word.size)), word.offset, word.hasLetter});
    }
    return words;
}

// The expected offsets follow from UTF-8 lengths. In the Hebrew case the letter takes two bytes
// and the curly apostrophe three, so after a space the second word starts at 6; that word is three
// bytes long, which puts the "a" at 10.
TEST(UnicodeWordIteratorTest, FindsTheWordsOfEveryScript) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Segment> expected;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"no words at all", " ,.;:!? \r\n\t-- \"\" '' __ ", {}},
        {"apostrophes of both kinds keep a word whole",
         "don't don\u2019t",
         {{"don't", 0, true}, {"don\u2019t", 6, true}}},
        {"after a Hebrew letter either apostrophe stays in the word",
         "ש’ ש' a’",
         {{"ש’", 0, true}, {"ש'", 6, true}, {"a", 10, true}}},
        {"quotes are not part of words",
         "\u201cquoted\u201d \"plain\"",
         {{"quoted", 3, true}, {"plain", 14, true}}},
        {"full stops join letters, and digits, but not the two",
         "e.g. 3.14 a.1 1.a",
         {{"e.g", 0, true},
          {"3.14", 5, false},
          {"a", 10, true},
          {"1", 12, false},
          {"1", 14, false},
          {"a", 16, true}}},
        {"commas join digits only; the colon joins nothing",
         "1,000 a,b 12:30 x:y",
         {{"1,000", 0, false},
          {"a", 6, true},
          {"b", 8, true},
          {"12", 10, false},
          {"30", 13, false},
          {"x", 16, true},
          {"y", 18, true}}},
        {"underscores join, but alone are no word",
         "snake_case __ _1",
         {{"snake_case", 0, true}, {"_1", 14, false}}},
        {"letters and digits run together",
         "mp3 B2B 2nd",
         {{"mp3", 0, true}, {"B2B", 4, true}, {"2nd", 8, true}}},
        {"French", "L'été, où ça?", {{"L'été", 0, true}, {"où", 9, true}, {"ça", 13, true}}},
        {"German", "Straße GRÜSSE", {{"Straße", 0, true}, {"GRÜSSE", 8, true}}},
        {"Greek", "ΣΟΦΟΣ σοφός", {{"ΣΟΦΟΣ", 0, true}, {"σοφός", 11, true}}},
        {"Cyrillic", "Привет, мир!", {{"Привет", 0, true}, {"мир", 14, true}}},
        {"Turkish", "İstanbul ılık", {{"İstanbul", 0, true}, {"ılık", 10, true}}},
        {"Chinese is split by ICU's dictionary",
         "我们学习中文",
         {{"我们", 0, true}, {"学习", 6, true}, {"中文", 12, true}}},
        {"Japanese with kana",
         "東京へ行く",
         {{"東京", 0, true}, {"へ", 6, true}, {"行く", 9, true}}},
        {"emoji are no words, not even between words",
         "I \u2764\ufe0f NY 😀😀",
         {{"I", 0, true}, {"NY", 9, true}}},
        {"a combining mark stays with its letter",
         "cafe\u0301 e\u0301",
         {{"cafe\u0301", 0, true}, {"e\u0301", 7, true}}},
        {"digits of other scripts are digits", "٣٤ १२३", {{"٣٤", 0, false}, {"१२३", 5, false}}},
        {"CR LF and spaces",
         "a\r\nb  c\td",
         {{"a", 0, true}, {"b", 3, true}, {"c", 6, true}, {"d", 8, true}}},
        {"ASCII word then an accented letter is one word",
         "resume\u0301 naïve",
         {{"resume\u0301", 0, true}, {"naïve", 9, true}}},
        {"a narrow no-break space at a word's ends is a space, within a number not",
         "Bonjour\u202f! \u00ab\u202fmot\u202f\u00bb 1\u202f000 a\u202fb",
         {{"Bonjour", 0, true}, {"mot", 17, true}, {"1\u202f000", 26, false}, {"a\u202fb", 34, true}}},
        {"a full stop before an accented letter joins",
         "a.é x",
         {{"a.é", 0, true}, {"x", 5, true}}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure; since the comparison is an EXPECT, the remaining cases
        // still run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Words(c.text), c.expected);
    }
}

// Pieces that meet every rule the byte loop handles, next to every kind of
// character that makes it hand over to ICU.
const char* const kPieces[] = {
    "a",
    "Z",
    "word",
    "7",
    "42",
    ".",
    "'",
    ",",
    ";",
    ":",
    "_",
    " ",
    "  ",
    "\r",
    "\n",
    "\t",
    "-",
    "\"",
    "!",
    "é",
    "e\u0301",
    "\u0301",
    "\u2019",
    "\u2018",
    "ß",
    "日本語",
    "中文",
    "😀",
    "\u200d",
    "\u00ad",
    "ש",
    "ק",
    "١٢",
    "\u3000",
    "ﬁ",
    "Σ",
    "i\u0307",
    "\U0001D400",
    "\xEF\xBC\x8E",
    "@",
    "a@b.c",
    "The quick brown fox jumps over the lazy dog; it's 3.14 o'clock, isn't it? ",
};

// Appends the pieces with nothing between them, so words form across the joins: "a", "." and "é"
// in a row make the single word "a.é". A piece may be drawn more than once.
std::string RandomText(std::mt19937& random, int pieces) {
    // Both ends of the distribution are included, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
    std::string text;
    for (int i = 0; i < pieces; ++i) text += kPieces[pick(random)];
    return text;
}

TEST(UnicodeWordIteratorTest, AgreesWithIcuAloneOnMixedTexts) {
    std::mt19937 random(20261215);
    for (int round = 0; round < 3000; ++round) {
        // Gives texts of 1 to 60 pieces, each count 50 times over the 3000 rounds, so short texts
        // are tried as often as long ones.
        const std::string text = RandomText(random, 1 + round % 60);
        SCOPED_TRACE(testing::Message() << "text: " << text);
        // Stops at the first text that disagrees, and the trace above prints it.
        ASSERT_EQ(Words(text), ReferenceWords(text));
    }
}

TEST(UnicodeWordIteratorTest, AgreesWithIcuAcrossLongStretches) {
    // Long ASCII stretches between non-ASCII islands, and long non-ASCII
    // runs that take many converted chunks, forwards and back.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(0, 300);
    for (int round = 0; round < 40; ++round) {
        std::string text;
        for (int part = 0; part < 6; ++part) {
            // At most 100 letters x, followed by words whose full stop and comma have to join.
            text += std::string(static_cast<std::size_t>(length(random)) / 3, 'x') + " y.z 1,2 ";
            // Counts down, putting a space at each multiple of seven and otherwise é for odd and 日
            // for even numbers, so two- and three-byte characters alternate and at most six stand
            // between spaces.
            for (int i = length(random); i > 0; --i)
                text += (i % 7 == 0) ? " " : (i % 2 ? "é" : "日");
            text += RandomText(random, 5);
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        ASSERT_EQ(Words(text), ReferenceWords(text));
    }
}

// Where the ASCII rules hand a text over to ICU after a long stretch of
// ASCII: a long word, or a long run of spaces and marks, that runs into a
// letter beyond ASCII. ICU must not hand such a text straight back.
TEST(UnicodeWordIteratorTest, HandsOverAfterLongAsciiStretchesOnce) {
    // The stretches end in different states: within a word, after a mark that may yet join, or
    // outside any word. Seventy letters followed by é are one word of 72 bytes, while after
    // seventy spaces é is a word of its own at offset 70.
    const std::string stretches[] = {std::string(70, 'a'), std::string(64, 'K') + "aaA", std::string(70, ' '),
                                     std::string(40, '.') + std::string(40, ' '), std::string(70, 'a') + "'",
                                     std::string(70, '1') + ",", std::string(100, '\n'), "x " + std::string(200, '-')};
    const std::string after[] = {"\xc3\xa9", "\xcc\x81", "\xe6\x97\xa5\xe6\x9c\xac", "\xc3\xa9 tail"};
    for (const std::string& stretch : stretches) {
        for (const std::string& next : after) {
            const std::string text = stretch + next;
            SCOPED_TRACE(testing::Message() << "text: " << text);
            ASSERT_EQ(Words(text), ReferenceWords(text));
            // The same join again with ASCII words around it, so the stretch no longer starts the
            // text and the iterator has to find "end" after the part beyond ASCII.
            ASSERT_EQ(Words("word " + text + " end"), ReferenceWords("word " + text + " end"));
        }
    }
}

TEST(UnicodeWordIteratorTest, WindowsOverALongTextLoseNoWord) {
    // Short words only, so none is long enough to be cut at a window's seam.
    std::string text;
    std::mt19937 random(11);
    const char* const words[] = {"été ",        "naïve, ", "a.b ", "日本 ",
                                 "don\u2019t ", "x ",      "42 ",  "Σ. "};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
    while (text.size() < 300000) text += words[pick(random)];
    // A window of 65536 bytes passes over at least 300000, so the text crosses several seams,
    // while the reference sees it in one piece.
    EXPECT_EQ(Words(text, std::size_t{1} << 16), ReferenceWords(text));
}

// ICU's dictionary engines may cut a text otherwise over UTF-8, which the
// iterator gives it, than over UTF-16 (Myanmar letters in ICU 72): the
// iterator must then agree with ICU over UTF-8, ASCII stretches and all.
TEST(UnicodeWordIteratorTest, FollowsIcuOverUtf8WhereIcuCutsItOtherwise) {
    const std::vector<std::string> texts = {"e e \u100D\u100Dy", "\u100D\u100Dy",
                                            "words " + std::string(70, 'x') + " \u100D\u100Dy"};
    for (const std::string& text : texts) {
        std::vector<Segment> overUtf8;
        // Takes the helper that runs over UTF-8 in place of ReferenceWords, whose cuts may differ
        // for these letters.
        for (const testsupport::IcuWord& word : testsupport::IcuAloneWordsOverUtf8(text)) {
            overUtf8.push_back({std::string(text.substr(word.offset, word.size)), word.offset, word.hasLetter});
        }
        EXPECT_EQ(Words(text), overUtf8) << text;
    }
}

TEST(UnicodeWordIteratorTest, SkipPassesOverWords) {
    const std::string text = "one été 3 four";
    UnicodeWordIterator iterator(text);
    // Passes over "one" and "été"; Skip and Next share one position, so the next word is the
    // third.
    ASSERT_TRUE(iterator.Skip(2));
    UnicodeWord word;
    ASSERT_TRUE(iterator.Next(word));
    EXPECT_EQ(word.text, "3");
    // Only "four" is left, and skipping more words than remain must report false.
    EXPECT_FALSE(iterator.Skip(2));
}

}  // namespace
}  // namespace vocabra
