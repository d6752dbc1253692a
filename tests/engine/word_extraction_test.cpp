/*
 * Tests the splitting of text at delimiter bytes, the lookup of a word by its position, and the
 * counting of words and vowels. Small cases have their answers written out; long generated texts
 * are checked against slow, byte-by-byte versions defined here, which serve as the definition for
 * the block-wise code. WordScanner, WordAt and WordAtNoDigits must agree on the same words, so the
 * tests also hold them against each other, once for each of the two delimiter tables.
 */
#include "word_extraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vocabra {
namespace {

// Positions count words from one. Zero, or a position past the last word, gives an empty string
// rather than an error.
struct WordAtCase {
    std::string text;
    std::size_t position;
    std::string expected;
    // Here digits separate words as well, so "abc123def 42" holds "abc" and "def", and its second
    // word is "def" instead of "42".
    std::string expectedNoDigits;
};

TEST(WordExtraction, WordAtFindsTheWordAtEachPosition) {
    const WordAtCase cases[] = {
        {"  Hello, world!", 1, "Hello", "Hello"},
        {"  Hello, world!", 2, "world!", "world!"},
        {"  Hello, world!", 3, "", ""},
        {"don't", 1, "don", "don"},
        {"don't", 2, "t", "t"},
        {"e-mail", 1, "e-mail", "e-mail"},
        {"abc123def 42", 1, "abc123def", "abc"},
        {"abc123def 42", 2, "42", "def"},
        {"abc123def 42", 3, "", ""},
        {"2+2=4", 3, "4", ""},
        {"café au lait", 1, "café", "café"},
        {"a\tb", 2, "b", "b"},
        {"any text", 0, "", ""},
        {"", 1, "", ""},
        {"...,;", 1, "", ""},
        {"x@y\x7f", 1, "x@y\x7f", "x@y\x7f"},
        {"a_b`c~d|e", 5, "e", "e"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WordAt(c.text, c.position), c.expected) << c.text << " @" << c.position;
        EXPECT_EQ(WordAtNoDigits(c.text, c.position), c.expectedNoDigits)
            << c.text << " @" << c.position;
    }
}

TEST(WordExtraction, DelimiterSetsAreExactlyTheListedBytes) {
    int count = 0;
    int countWithDigits = 0;
    for (int b = 0; b < 256; ++b) {
        // Each entry adds 0 or 1, so the sum is the number of delimiter bytes in the table.
        count += WordDelimiters()[b];
        countWithDigits += WordDelimitersWithDigits()[b];
        // Every byte of a multi-byte UTF-8 character is 128 or above, so a delimiter up there
        // could cut a character such as é in two.
        if (b >= 128) {
            EXPECT_FALSE(WordDelimiters()[b]) << b;
        }
    }
    // The second table is larger by ten, as many as there are digits. A change to either set has
    // to change these totals too.
    EXPECT_EQ(count, 33);
    EXPECT_EQ(countWithDigits, 43);
    // The literal is split because a hex escape takes in all hex digits that follow it: "\x7f09a"
    // would be read as one escape.
    for (char kept : std::string("!-@\x01\x7f""09azAZ")) {
        EXPECT_FALSE(WordDelimiters()[static_cast<unsigned char>(kept)]) << int(kept);
    }
}

// The count is one for any text that is not empty, plus one for each step from a separator to
// another byte. So "   " gives 1 and " a" gives 2, while tabs and commas separate nothing.
TEST(WordExtraction, CountSpaceSeparatedWords) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0}, {"   ", 1}, {" a", 2}, {"a b\r\nd", 3}, {"a,b", 1}, {"a\tb", 1},
        {"one two  three\n", 3}, {"\r\nx", 2},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(CountSpaceSeparatedWords(text), expected) << '"' << text << '"';
    }
}

TEST(WordExtraction, CountVowelsCountsOnlyAsciiVowelsAndY) {
    EXPECT_EQ(CountVowels("rhythm"), 1u);
    EXPECT_EQ(CountVowels("PSST"), 0u);
    EXPECT_EQ(CountVowels("été"), 0u);
    EXPECT_EQ(CountVowels("AEIOUYaeiouy"), 12u);
    EXPECT_EQ(CountVowels("\xc1\xc5\xc9"), 0u);  // bytes that are vowels with bit 7 set
}

TEST(WordExtraction, ScannerWalksTheSameWordsAsWordAt) {
    const std::string text = " The quick, brown fox's 42nd jump-over!\r\nend";
    for (const auto* table : {&WordDelimiters(), &WordDelimitersWithDigits()}) {
        WordScanner scanner(text, *table);
        // Has no upper bound: the scanner's empty word ends the loop, after it has been compared
        // with the lookup one position past the last word, which must be empty as well.
        for (std::size_t position = 1;; ++position) {
            const auto word = scanner.Next();
            // The lookup has to use the same delimiters as the scanner, so the table's address
            // decides which of the two is asked.
            const auto expected = table == &WordDelimiters() ? WordAt(text, position)
                                                             : WordAtNoDigits(text, position);
            EXPECT_EQ(word, expected) << position;
            if (word.empty()) break;
        }
    }
}

}  // namespace
}  // namespace vocabra

namespace vocabra {
namespace {

// The plain definition, byte by byte, against which the fast count is checked.
std::size_t CountSpaceSeparatedWordsSlowly(std::string_view text) {
    if (text.empty()) return 0;
    // Starts at one whatever the first byte is, so a leading separator leads to an extra word:
    // "\r\nx" gives 2.
    std::size_t count = 1;
    const auto separator = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    // Starts at the second byte because each step looks back at the one before.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (separator(text[i - 1]) && !separator(text[i])) ++count;
    }
    return count;
}

TEST(WordExtraction, CountSpaceSeparatedWordsAgreesWithTheDefinitionOnLongTexts) {
    // Lengths around the 16-byte blocks and past the 255-block counter fold.
    const char alphabet[] = {' ', '\r', '\n', 'a', '\t', ',', '\xc3', '\xa9'};
    // A small generator with unsigned arithmetic, where overflow wraps by definition, so every run
    // builds the same texts.
    unsigned state = 12345;
    // 255 blocks of 16 bytes are 4080 bytes, hence the lengths on either side of it; 70000 bytes
    // hold 4375 blocks and pass that mark many times.
    for (std::size_t length : {15u, 16u, 17u, 31u, 32u, 33u, 4079u, 4080u, 4081u, 9000u, 70000u}) {
        for (int round = 0; round < 4; ++round) {
            std::string text(length, 'x');
            for (char& c : text) {
                state = state * 1103515245u + 12345u;
                // The high bits are used because the low bits of such a generator repeat quickly.
                // The last round draws from the first three entries only, which must stay the
                // separators: its texts have no word start and count as one.
                c = alphabet[(state >> 16) % (round == 3 ? 3 : sizeof alphabet)];
            }
            EXPECT_EQ(CountSpaceSeparatedWords(text), CountSpaceSeparatedWordsSlowly(text))
                << "length " << length << " round " << round;
        }
    }
    // No step from a separator to another byte occurs in either text, so both keep the initial
    // one.
    EXPECT_EQ(CountSpaceSeparatedWords(std::string(100000, ' ')), 1u);
    EXPECT_EQ(CountSpaceSeparatedWords(std::string(100000, 'a')), 1u);
}

TEST(WordExtraction, CountSpaceSeparatedWordsReadsNoByteAfterAShortText) {
    // Each text sits in a heap block of exactly its size, so a read past its
    // end shows under the address sanitizer; a std::string's own buffer
    // would hide short texts in its padding.
    const std::string texts[] = {"a",
                                 " ",
                                 "a b",
                                 "\r\n",
                                 " a\nb c\r",
                                 "fifteen bytes!!",
                                 "sixteen bytes!!!",
                                 "seventeen bytes!!",
                                 " x x x x x x x x x x"};
    for (const std::string& text : texts) {
        const auto block = std::make_unique<char[]>(text.size());
        std::copy(text.begin(), text.end(), block.get());
        const std::string_view exact(block.get(), text.size());
        // Only the fast count reads the exact block; the slow one gets the original string.
        EXPECT_EQ(CountSpaceSeparatedWords(exact), CountSpaceSeparatedWordsSlowly(text))
            << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace vocabra

namespace vocabra {
namespace {

// The words are views into the text, which must outlive them.
std::vector<std::string_view> SplitSlowly(std::string_view text, const DelimiterTable& delimiters) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Runs one past the last byte so that the end of the text closes a word like a delimiter does;
    // the size is tested first, so no byte is read there.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || delimiters[static_cast<unsigned char>(text[i])]) {
            // Adjacent delimiters yield no empty word. For "a,,b" the second comma finds i equal
            // to start and adds nothing, and the end at 4 adds "b" from 3.
            if (i > start) words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

TEST(WordExtraction, ScannerAgreesWithAByteByByteSplitOnLongTexts) {
    // Words and delimiter runs of every length around the 64-byte blocks
    // the scanner classifies at once, every byte value included.
    unsigned state = 777;
    const auto next = [&] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const std::size_t length = next() % 700;
        // Zero in every third round, which then has runs of 1 to 9 bytes only; in the others about
        // one run in five is 60 to 199 bytes long.
        const int longRuns = round % 3;  // some texts with runs longer than a block
        while (text.size() < length) {
            const bool delimiterRun = next() % 2 == 0;
            const std::size_t run = longRuns && next() % 5 == 0 ? 60 + next() % 140 : 1 + next() % 9;
            for (std::size_t k = 0; k < run; ++k) {
                // A run that is not meant as delimiters may still contain some, since any byte
                // value can come up.
                char c = static_cast<char>(next() % 256);
                // The digits are delimiters for one table and parts of words for the other, so the
                // same text splits differently in the two passes below.
                if (delimiterRun) c = " ,.:\t\r\n\"'()[]{}~=?0123456789"[next() % 29];
                text.push_back(c);
            }
        }
        for (const auto* table : {&WordDelimiters(), &WordDelimitersWithDigits()}) {
            const auto expected = SplitSlowly(text, *table);
            WordScanner scanner(text, *table);
            std::vector<std::string_view> words;
            // An empty word means the end, so the scanner must never return one between adjacent
            // delimiters.
            for (auto word = scanner.Next(); !word.empty(); word = scanner.Next()) words.push_back(word);
            ASSERT_EQ(words, expected) << "round " << round;
            // Positions start at one, so the number of words is also the position of the last. A
            // text without words has no last element to compare.
            if (!expected.empty()) {
                const std::size_t last = expected.size();
                EXPECT_EQ(table == &WordDelimiters() ? WordAt(text, last) : WordAtNoDigits(text, last),
                          expected.back());
            }
        }
    }
}

}  // namespace
}  // namespace vocabra
