#include "word_tally.h"

#include "collation.h"

#include <gtest/gtest.h>

#include <random>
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

// Large tallies are joined on several threads. The result must be the one
// a join on one thread gives: the same entries in the same order, with the
// same counts, spellings and indices, and every word found where it went.
TEST(WordTally, AppendOnThreadsEqualsAppendOnOne) {
    std::mt19937 random(20261216);
    // Words below nine bytes, of nine to sixteen and longer: each length
    // class is kept and matched its own way. Capitals come at random.
    const auto word = [&](std::uint32_t id) {
        static const char* const stems[] = {"w", "lengthier", "extraordinarily-long-"};
        std::string spelt = stems[id % 3] + std::to_string(id);
        for (char& c : spelt) {
            if (c >= 'a' && c <= 'z' && random() % 4 == 0) c = static_cast<char>(c - 'a' + 'A');
        }
        return spelt;
    };
    const auto tallyOf = [&](std::uint32_t firstId, std::uint32_t distinct, std::size_t occurrences) {
        WordTally tally;
        for (std::size_t k = 0; k < occurrences; ++k) {
            const std::string spelt = word(firstId + static_cast<std::uint32_t>(random() % distinct));
            if (const std::size_t i = tally.Find(spelt); i != WordTally::npos) {
                tally.Increment(i, spelt);
            } else {
                tally.Insert(spelt);
            }
        }
        return tally;
    };
    struct Case {
        std::uint32_t earlierWords;
        std::uint32_t laterWords;  // the later words half overlap the earlier ones
        unsigned threads;
    };
    for (const auto [earlierWords, laterWords, threads] :
         {Case{0, 50000, 2}, Case{30000, 60000, 2}, Case{90000, 70000, 3}, Case{40000, 40000, 8}}) {
        SCOPED_TRACE(testing::Message() << earlierWords << " then " << laterWords << " on " << threads);
        const WordTally earlier = earlierWords == 0 ? WordTally() : tallyOf(0, earlierWords, earlierWords * 2);
        const WordTally later = tallyOf(earlierWords / 2, laterWords, laterWords * 2);

        WordTally onOne = earlier;
        std::vector<std::size_t> indicesOnOne;
        onOne.Append(later, &indicesOnOne);
        WordTally onThreads = earlier;
        std::vector<std::size_t> indicesOnThreads;
        onThreads.Append(later, &indicesOnThreads, threads);

        ASSERT_EQ(onThreads.Size(), onOne.Size());
        ASSERT_GT(onOne.Size(), earlier.Size());
        if (earlierWords != 0) {
            ASSERT_LT(onOne.Size(), earlier.Size() + later.Size());
        }
        EXPECT_EQ(indicesOnThreads, indicesOnOne);
        for (std::size_t i = 0; i < onOne.Size(); ++i) {
            ASSERT_EQ(onThreads.Spelling(i), onOne.Spelling(i)) << i;
            ASSERT_EQ(onThreads.Count(i), onOne.Count(i)) << i;
            ASSERT_EQ(onThreads.Find(FoldAsciiCase(std::string(onOne.Spelling(i)))), i);
        }
        EXPECT_EQ(onThreads.Find(word(earlierWords / 2 + laterWords)), WordTally::npos);
        // The joined tally goes on counting like any other.
        onThreads.Insert("afterwards");
        EXPECT_EQ(onThreads.Find("AFTERWARDS"), onOne.Size());
    }
}

// Each thread of a large join fills its own range of the table. Words that
// all start their lookups in the last slot before a range ends must still
// be found once their probes run on into the next range, or round from the
// table's end to its start.
TEST(WordTally, AppendOnThreadsPlacesWordsWhoseProbesRunOutOfTheirRange) {
    // Sixteen low bits set: in a table of 2^17 or 2^18 slots, the last slot
    // before a half or a quarter of the table, or the last of all.
    std::vector<std::string> crowded;
    for (std::uint32_t id = 0; crowded.size() < 12; ++id) {
        std::string word = "crowd" + std::to_string(id);
        if ((WordTally::Hash(word) & 0xFFFF) == 0xFFFF) crowded.push_back(std::move(word));
    }
    for (const std::uint32_t laterWords : {40000u, 70000u}) {
        WordTally later;
        for (std::uint32_t id = 0; id < laterWords; ++id) later.Insert("filler" + std::to_string(id));
        for (const std::string& word : crowded) later.Insert(word);
        for (const unsigned threads : {2u, 4u}) {
            WordTally joined;
            joined.Insert("first");
            std::vector<std::size_t> indices;
            joined.Append(later, &indices, threads);
            ASSERT_EQ(joined.Size(), later.Size() + 1);
            for (std::size_t j = 0; j < later.Size(); ++j) {
                ASSERT_EQ(indices[j], j + 1);
                ASSERT_EQ(joined.Find(later.Spelling(j)), j + 1) << later.Spelling(j) << " on " << threads;
            }
        }
    }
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
