#include "word_tally.h"

#include "collation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vocabra {
namespace {

using Listed = std::vector<std::pair<std::string, std::uint64_t>>;

// Counts words the way a listing does: new words are added, known ones counted.
Listed Tally(const std::vector<std::string>& words) {
    WordTally tally;
    for (const auto& word : words) {
        if (const auto i = tally.Find(word); i != WordTally::npos) {
            tally.Increment(i, word);
        } else {
            tally.Insert(word);
        }
    }
    Listed listed;
    for (std::size_t i = 0; i < tally.Size(); ++i)
        listed.emplace_back(tally.Spelling(i), tally.Count(i));
    return listed;
}

TEST(WordTally, FoldsOnlyAToZAndKeepsTheLatestSpellingInFirstMetOrder) {
    const std::pair<std::vector<std::string>, Listed> cases[] = {
        {{"The", "cat", "the", "CAT", "dog", "THE"}, {{"THE", 3}, {"CAT", 2}, {"dog", 1}}},
        {{"\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89", "\xc3\xa9T\xc3\xa9"},
         {{"\xc3\xa9T\xc3\xa9", 2}, {"\xc3\x89T\xc3\x89", 1}}},
        // Bytes that differ from A to Z only in bit 5 must not fold.
        {{"@", "`", "[", "{", "\xc3\x80", "\xc3\xa0", "^", "~"},
         {{"@", 1},
          {"`", 1},
          {"[", 1},
          {"{", 1},
          {"\xc3\x80", 1},
          {"\xc3\xa0", 1},
          {"^", 1},
          {"~", 1}}},
        // High bytes whose low seven bits are a capital letter.
        {{"x\xc1y", "x\xe1y", "X\xc1Y", "\xda"}, {{"X\xc1Y", 2}, {"x\xe1y", 1}, {"\xda", 1}}},
        {{"a", "aa", "A", "AA", "aaa"}, {{"A", 2}, {"AA", 2}, {"aaa", 1}}},
        {{"Zz", "zZ", "ZZ"}, {{"ZZ", 3}}},
        // Lengths on either side of eight bytes, capitals at every position.
        {{"abcdefg", "ABCDEFG", "abcdefgh", "abcdefgH", "Abcdefghi", "abcdefghI",
          "abcdefghijklmnoP", "ABCDEFGHIJKLMNOPQ", "abcdefghijklmnopq", "abcdefghijklmnoq"},
         {{"ABCDEFG", 2},
          {"abcdefgH", 2},
          {"abcdefghI", 2},
          {"abcdefghijklmnoP", 1},
          {"abcdefghijklmnopq", 2},
          {"abcdefghijklmnoq", 1}}},
    };
    for (const auto& [words, expected] : cases) EXPECT_EQ(Tally(words), expected);
}

TEST(WordTally, HashIsTheSameForWordsOfOneEntry) {
    EXPECT_EQ(WordTally::Hash("Hello"), WordTally::Hash("hELLO"));
    EXPECT_NE(WordTally::Hash("\xc3\x80"), WordTally::Hash("\xc3\xa0"));
}

TEST(WordTally, KeepsOrderAndSpellingsWhileItGrows) {
    std::vector<std::string> words;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 20000; ++i) {
            words.push_back(std::string(round == 2 ? "W" : "w").append(std::to_string(i)));
        }
    }
    const Listed listed = Tally(words);
    ASSERT_EQ(listed.size(), 20000u);
    for (int i = 0; i < 20000; ++i) {
        const auto& [spelling, count] = listed[static_cast<std::size_t>(i)];
        ASSERT_EQ(spelling, std::string("W").append(std::to_string(i)));
        ASSERT_EQ(count, 3u);
    }
}

// Copies made of a tally, as a word test keeps them, go their own way; a
// cleared tally starts again from nothing. Long words keep their bytes
// apart from their entries, and there are enough of both to grow past a
// megabyte several times.
TEST(WordTally, CopiesGoTheirOwnWayAndAClearedTallyStartsAgain) {
    const auto longWord = [](int i) { return "Extraordinarily" + std::to_string(i); };
    WordTally original;
    for (int i = 0; i < 60000; ++i) original.Insert(longWord(i));
    WordTally copy = original;
    copy.Increment(0, "EXTRAORDINARILY0");
    copy.Insert("another");
    WordTally assigned;
    assigned.Insert("short");
    assigned = original;

    for (const WordTally* tally : {&original, &assigned}) {
        ASSERT_EQ(tally->Size(), 60000u);
        EXPECT_EQ(tally->Spelling(0), "Extraordinarily0");
        EXPECT_EQ(tally->Count(0), 1u);
        EXPECT_EQ(tally->Spelling(59999), longWord(59999));
        EXPECT_EQ(tally->Find("another"), WordTally::npos);
    }
    EXPECT_EQ(copy.Spelling(0), "EXTRAORDINARILY0");
    EXPECT_EQ(copy.Count(0), 2u);
    EXPECT_EQ(copy.Find("ANOTHER"), 60000u);

    WordTally moved = std::move(copy);
    EXPECT_EQ(moved.Size(), 60001u);
    EXPECT_EQ(moved.Find(longWord(1234)), 1234u);

    original.Clear();
    EXPECT_EQ(original.Size(), 0u);
    EXPECT_EQ(original.Find("extraordinarily0"), WordTally::npos);
    original.Insert("second");
    original.Insert(longWord(7));
    EXPECT_EQ(original.Find(longWord(7)), 1u);
    EXPECT_EQ(original.Spelling(1), longWord(7));
    EXPECT_EQ(original.Count(1), 1u);
}

// A join that says where the later tally's words went: known words keep
// their place, new ones follow in the later tally's order.
TEST(WordTally, AppendSaysWhereEachLaterWordWent) {
    WordTally earlier;
    for (const char* word : {"the", "cat", "extraordinarily"}) earlier.Insert(word);
    WordTally later;
    for (const char* word : {"dog", "EXTRAORDINARILY", "The", "emu"}) later.Insert(word);
    std::vector<std::size_t> indices = {99};
    earlier.Append(later, &indices);
    EXPECT_EQ(indices, (std::vector<std::size_t>{3, 2, 0, 4}));
    ASSERT_EQ(earlier.Size(), 5u);
    for (std::size_t j = 0; j < later.Size(); ++j) {
        EXPECT_EQ(earlier.Spelling(indices[j]), later.Spelling(j)) << j;
    }
    EXPECT_EQ(earlier.Count(0), 2u);
}

TEST(WordTally, FindMissesWordsNeverInserted) {
    WordTally tally;
    tally.Insert("word");
    EXPECT_EQ(tally.Find("WORD"), 0u);
    EXPECT_EQ(tally.Find("words"), WordTally::npos);
    EXPECT_EQ(tally.Find("wor"), WordTally::npos);
    EXPECT_EQ(tally.Find(""), WordTally::npos);
}

}  // namespace
}  // namespace vocabra

namespace vocabra {
namespace {

TEST(WordTally, KeysDoNotDependOnTheBytesAfterTheWord) {
    // A word in the middle of a text is read with whole 8-byte loads, one at
    // its end byte by byte: both must give the same key, or the two
    // occurrences would become two entries.
    const std::string letters = "AbCdEfGhIjKlMnOpQrStUvWxYz0123\xd0\x96\xd0\xb6ZyXwVu";
    for (std::size_t length = 0; length <= letters.size(); ++length) {
        const std::string word = letters.substr(0, length);
        const std::string folded = FoldAsciiCase(word);
        const std::string inText = word + "!garbage bytes that follow the word";
        const WordTally::Key alone = WordTally::MakeKey(word);
        const WordTally::Key followed =
            WordTally::MakeKey(std::string_view(inText).substr(0, length), inText.data() + inText.size());
        const WordTally::Key lower = WordTally::MakeKey(folded);
        EXPECT_EQ(alone.hash, followed.hash) << length;
        EXPECT_EQ(alone.head, followed.head) << length;
        EXPECT_EQ(alone.foldedHead, followed.foldedHead) << length;
        EXPECT_EQ(alone.hash, lower.hash) << length;
        EXPECT_EQ(alone.foldedHead, lower.foldedHead) << length;

        WordTally tally;
        tally.Insert(followed);
        EXPECT_EQ(tally.Find(lower), 0u) << length;
        tally.Increment(0, alone);
        EXPECT_EQ(tally.Spelling(0), word) << length;
        EXPECT_EQ(tally.Count(0), 2u) << length;
    }
}

}  // namespace
}  // namespace vocabra
