/*
 * Drives whole listing runs against a fake host that holds the text, the preferences, the grid and
 * the status, then checks the rows written and what the host was told. Scripted changes hang on
 * numbered event calls, and the fixture's zero interval puts such a call after every word, so a
 * change lands at a known word. The cases go from the byte rule through changes during a run and
 * bounds that are not numbers to the Unicode rule. The last tests leave out the run: they hand
 * ready-made words to FillResultGrid and check the order against the collator and the cells
 * against the words.
 */
#include "listing_run.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "collation.h"
#include "fake_listing_host.h"
#include "fixed_locale_test.h"
#include "integer_conversion.h"
#include "word_extraction.h"

namespace vocabra {
namespace {

using testsupport::FakeListingHost;
using Rows = std::vector<std::vector<std::string>>;

// Row 0 holds the titles, so the data starts at row 1. The cells are copied into strings, which
// lets a test keep the result while the grid changes.
Rows DataRows(const ResultGrid& grid) {
    Rows rows;
    for (std::size_t r = 1; r < grid.RowCount(); ++r) {
        const auto& row = grid.RowAt(r);
        rows.push_back({row[0], row[1], row[2]});
    }
    return rows;
}

// Row count unchanged, titles written, every data cell empty.
void ExpectTitlesOnly(const ResultGrid& grid, std::size_t rowCount) {
    // A failed ASSERT leaves this helper but not the test that called it, so checks after the call
    // still run.
    ASSERT_EQ(grid.RowCount(), rowCount);
    EXPECT_EQ(grid.RowAt(0), (ResultGrid::Row{"Word", "Frequency", "Rank"}));
    for (std::size_t r = 1; r < grid.RowCount(); ++r) {
        ASSERT_EQ(grid.RowAt(r), ResultGrid::Row{}) << "row " << r;
    }
}

// Takes the rows in rank order without the titles, hence the + 1. Do not pass an empty list for a
// run that found nothing: such a run keeps the grid's row count instead of shrinking it to the
// titles, which is what ExpectTitlesOnly checks.
void ExpectListed(const ResultGrid& grid, const Rows& expected) {
    ASSERT_EQ(grid.RowCount(), expected.size() + 1);
    EXPECT_EQ(grid.RowAt(0), (ResultGrid::Row{"Word", "Frequency", "Rank"}));
    EXPECT_EQ(DataRows(grid), expected);
}

// Tests that want the default event interval must construct ListingRun themselves, as the large
// tally test does; the Run below hides that choice.
class ListingRunTest : public testsupport::FixedLocaleTest {
protected:
    // Events after every word, so scripted edits land at exact positions.
    static void Run(FakeListingHost& host) { ListingRun(host, std::chrono::nanoseconds(0)).Run(); }
};

// The bounds are text because the run converts them itself, and they matter only with ignoreLength
// on. An empty expected list stands for titles only in the byte rule's test; the Unicode rule's
// test hands the list straight to ExpectListed, so its cases need at least one row. The cases are
// filled in by position, so reordering the fields changes their meaning.
struct ListingCase {
    const char* name;
    std::string text;
    bool ignoreLength = false;
    std::string lower = "2";
    std::string upper = "50";
    bool needVowel = false;
    bool ignoreNumbers = false;
    Rows expected;
};

TEST_F(ListingRunTest, AllWordsListingCountsFiltersAndRanks) {
    const std::string fifty(50, 'x');
    const std::string fiftyOne(51, 'y');
    // Some results follow from bytes. "café" is five bytes, its é being two, so bounds of 5 and 5
    // keep it and drop "cafe" with four and "cafés" with six. "a1b22cc" without its numbers falls
    // into a, b and cc, and a lower bound of 2 then leaves cc. For the vowel filter y counts, so
    // "rhythm" stays, while "été" goes because the byte rule sees no plain vowel in it.
    const ListingCase cases[] = {
        {"latest spelling kept",
         "The the THE",
         false,
         "2",
         "50",
         false,
         false,
         {{"THE", "3", "1"}}},
        {"equal counts: later text ranks first",
         "dog cat dog cat ant",
         false,
         "2",
         "50",
         false,
         false,
         {{"dog", "2", "1"}, {"cat", "2", "2"}, {"ant", "1", "3"}}},
        {"higher count first",
         "z a a",
         false,
         "2",
         "50",
         false,
         false,
         {{"a", "2", "1"}, {"z", "1", "2"}}},
        {"first-met entry, latest spelling",
         "Dog cat DOG dOg",
         false,
         "2",
         "50",
         false,
         false,
         {{"dOg", "3", "1"}, {"cat", "1", "2"}}},
        {"letters beyond A to Z are not folded",
         "été ÉTÉ été",
         false,
         "2",
         "50",
         false,
         false,
         {{"été", "2", "1"}, {"ÉTÉ", "1", "2"}}},
        {"bounds keep 2 to 50 bytes", "a an", true, "2", "50", false, false, {{"an", "1", "1"}}},
        {"50 bytes kept, 51 dropped",
         fifty + " " + fiftyOne,
         true,
         "2",
         "50",
         false,
         false,
         {{fifty, "1", "1"}}},
        {"no bounds without the check box",
         fifty + " " + fiftyOne + " a",
         false,
         "2",
         "50",
         false,
         false,
         {{fiftyOne, "1", "1"}, {fifty, "1", "2"}, {"a", "1", "3"}}},
        {"length counts bytes",
         "café cafe cafés",
         true,
         "5",
         "5",
         false,
         false,
         {{"café", "1", "1"}}},
        {"lower bound above upper drops all", "abcd abc", true, "5", "3", false, false, {}},
        {"vowel filter", "rhythm psst été", false, "2", "50", true, false, {{"rhythm", "1", "1"}}},
        {"vowel filter with the others on",
         "rhythm PSST a",
         true,
         "2",
         "50",
         true,
         true,
         {{"rhythm", "1", "1"}}},
        {"numbers ignored",
         "abc123def 42",
         false,
         "2",
         "50",
         false,
         true,
         {{"def", "1", "1"}, {"abc", "1", "2"}}},
        {"numbers kept",
         "abc123def 42",
         false,
         "2",
         "50",
         false,
         false,
         {{"abc123def", "1", "1"}, {"42", "1", "2"}}},
        {"numbers ignored, then bounds",
         "a1b22cc",
         true,
         "2",
         "50",
         false,
         true,
         {{"cc", "1", "1"}}},
        // Canonically equal spellings collate equal; their bytes decide.
        {"collation ties broken by bytes",
         "caf\xc3\xa9 cafe\xcc\x81",
         false,
         "2",
         "50",
         false,
         false,
         {{"caf\xc3\xa9", "1", "1"}, {"cafe\xcc\x81", "1", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeListingHost host(c.text);
        // The filters are looked up word by word while the run goes on; ignoreNumbers, read once
        // at the start, is a separate field of the host.
        host.filters = {c.ignoreLength, c.lower, c.upper, c.needVowel};
        host.ignoreNumbers = c.ignoreNumbers;
        Run(host);
        // A run without rows empties the cells but leaves the row count alone, and here that is
        // the count the host's grid began with.
        if (c.expected.empty()) {
            ExpectTitlesOnly(host.grid, ResultGrid::kInitialRowCount);
        } else {
            ExpectListed(host.grid, c.expected);
        }
    }
}

TEST_F(ListingRunTest, DelimiterOnlyTextClearsTheGridToItsTitles) {
    FakeListingHost host("...,;");
    // SetCell takes the column first, so this puts old text into the word column of row 7, for the
    // run to clear.
    host.grid.SetCell(0, 7, "old");
    Run(host);
    ExpectTitlesOnly(host.grid, ResultGrid::kInitialRowCount);
    // The status figure is not the number of words listed: this text yields no row and still
    // counts as 1.
    EXPECT_EQ(host.status, "space separated words: 1");
}

TEST_F(ListingRunTest, NoRowsAfterRowsKeepsTheRowCount) {
    FakeListingHost host("dog cat dog");
    Run(host);
    // Titles, dog and cat. The second run on the same host finds no word and must blank these
    // three rows, neither dropping them nor going back to the initial count.
    ASSERT_EQ(host.grid.RowCount(), 3u);
    host.EditText("...");
    Run(host);
    ExpectTitlesOnly(host.grid, 3);
}

TEST_F(ListingRunTest, EmptyTextChangesNothing) {
    for (const bool seek : {false, true}) {
        FakeListingHost host("");
        host.allWords = !seek;
        host.seekListOption = seek;
        // The list has to hold something here, since an empty one is reported even when the text
        // is empty. With a word in it, the run gets as far as the empty text and must return
        // before it touches the grid, the status or the progress display.
        host.seekList = {"word"};
        host.grid = ResultGrid(4);
        host.grid.SetCell(0, 2, "kept");
        host.status = "before";
        const ResultGrid before = host.grid;
        Run(host);
        EXPECT_EQ(host.grid, before);
        EXPECT_EQ(host.status, "before");
        EXPECT_TRUE(host.progressBegins.empty());
        EXPECT_EQ(host.gridUpdates, 0);
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST_F(ListingRunTest, StatusAndProgressFollowTheSpaceSeparatedCount) {
    FakeListingHost host(" one two,three\r\nfour");
    host.cancel = true;  // left over from an earlier run; cleared at the start
    Run(host);
    EXPECT_EQ(host.clearCancelCalls, 1);
    EXPECT_EQ(DataRows(host.grid).size(), 4u);
    // Progress begins once, with the space separated count of the text as its maximum.
    ASSERT_EQ(host.progressBegins, std::vector<std::size_t>{4});
    EXPECT_EQ(host.progressEnds, 1);
    EXPECT_FALSE(host.progressVisible);
    // The end of the progress display puts the maximum back to 1 from the 4 it began with.
    EXPECT_EQ(host.progressMaximum, 1u);
    EXPECT_EQ(host.status, "space separated words: 4");
}

// The command line shows neither unless asked; the words it lists must not
// depend on the figure it then goes without.
TEST_F(ListingRunTest, AHostThatShowsNoStatusGetsTheSameListingWithoutOne) {
    std::string text;
    // 3000 words over 700 distinct numbers: w0 to w199 occur five times and the others four, since
    // 3000 is 4 * 700 + 200. That gives the 700 rows and the status of 3000 expected below.
    for (int i = 0; i < 3000; ++i) text.append("w").append(std::to_string(i % 700)).append(i % 3 ? " " : ",\r\n");
    for (const unsigned threads : {1u, 2u}) {
        FakeListingHost shown(text);
        shown.countingThreads = threads;
        Run(shown);
        FakeListingHost unseen(text);
        unseen.countingThreads = threads;
        unseen.showsProgressAndStatus = false;
        unseen.status = "before";
        Run(unseen);
        // Compared with the shown host's rows at the same number of threads, so skipping the
        // status figure may change neither the words nor their counts and order.
        EXPECT_EQ(DataRows(unseen.grid), DataRows(shown.grid)) << threads << " threads";
        EXPECT_EQ(DataRows(unseen.grid).size(), 700u);
        EXPECT_EQ(shown.status, "space separated words: 3000");
        EXPECT_EQ(unseen.status, "before");
    }
}

TEST_F(ListingRunTest, CountsEveryWordOfATextLongerThan65535Words) {
    // More distinct words than 16 bits can number, so an index or count cut to that width would
    // merge or lose words.
    constexpr int kDistinct = 70000;
    std::string text;
    for (int i = 0; i < kDistinct; ++i) text.append("w").append(std::to_string(i)).append(" ");
    // Adds one to w0 and two to w69999, which ends at 3 with its lower case spelling, the latest.
    // The other words stay at 1, so the frequencies add up to kDistinct + 3.
    text += "w0 W69999 w69999";
    FakeListingHost host(text);
    Run(host);

    ASSERT_EQ(host.grid.RowCount(), static_cast<std::size_t>(kDistinct) + 1);
    EXPECT_EQ(host.grid.RowAt(1), (ResultGrid::Row{"w69999", "3", "1"}));
    EXPECT_EQ(host.grid.RowAt(2), (ResultGrid::Row{"w0", "2", "2"}));
    long total = 0;
    for (std::size_t r = 1; r < host.grid.RowCount(); ++r) {
        // Cell takes the column first: 1 is the frequency and 2 the rank, which must run on
        // without a gap down to the last row.
        total += std::stol(std::string(host.grid.Cell(1, r)));
        ASSERT_EQ(host.grid.Cell(2, r), std::to_string(r));
    }
    EXPECT_EQ(total, kDistinct + 3);
    EXPECT_EQ(host.status, "space separated words: " + std::to_string(kDistinct + 3));
}

// A tally of over 100,000 words is gathered into the listing on two
// threads: every word must come out once, with its count and its latest
// spelling.
TEST_F(ListingRunTest, ListsEveryWordOfALargeTallyOnceWithItsCountAndLatestSpelling) {
    constexpr std::size_t kDistinct = 120000;
    std::string text;
    for (std::size_t i = 0; i < kDistinct; ++i) text.append("word").append(std::to_string(i)).append(" ");
    // Every third word comes back in capitals, so 40,000 words end with a count of 2 and the WORD
    // spelling, and the other 80,000 keep a count of 1 and their small letters.
    for (std::size_t i = 0; i < kDistinct; i += 3) text.append("WORD").append(std::to_string(i)).append(" ");
    FakeListingHost host(text);
    // Uses the default interval between events instead of the fixture's zero; no change is
    // scripted here, so it does not matter where the events fall.
    ListingRun(host).Run();

    ASSERT_EQ(host.grid.RowCount(), kDistinct + 1);
    // The grid has exactly kDistinct data rows, so once no number is out of range or seen twice,
    // none can be absent either.
    std::vector<bool> seen(kDistinct);
    for (std::size_t row = 1; row <= kDistinct; ++row) {
        const std::string word(host.grid.Cell(0, row));
        // Both spellings have a four-letter prefix, and what follows it is the word's number.
        const std::size_t i = std::stoul(word.substr(4));
        ASSERT_LT(i, kDistinct) << word;
        ASSERT_FALSE(seen[i]) << word;
        seen[i] = true;
        EXPECT_EQ(word, (i % 3 == 0 ? "WORD" : "word") + std::to_string(i));
        EXPECT_EQ(host.grid.Cell(1, row), i % 3 == 0 ? "2" : "1") << word;
    }
}

struct SeekCase {
    const char* name;
    std::vector<std::string> seekList;
    std::string text;
    Rows expected;
};

TEST_F(ListingRunTest, SeekListListingMatchesEntriesInListOrder) {
    // The rows come ranked by count, whatever place an entry has in the list, and an entry that
    // matches no word gives no row. Entries are compared whole, without trimming, so " the" and
    // "the\r\n" find nothing. "CAFé" differs from "café" and "Café" only in A to Z and matches
    // both, for a count of 2; "CAFÉ" does not, since É is not folded to é.
    const SeekCase cases[] = {
        {"case of A to Z ignored", {"The", "zebra"}, "the cat THE", {{"THE", "2", "1"}}},
        {"an entry listed twice is matched twice",
         {"cat", "the", "cat"},
         "the cat THE",
         {{"THE", "2", "1"}, {"cat", "1", "2"}, {"cat", "1", "3"}}},
        {"no entry occurs", {"zebra"}, "the cat", {}},
        {"only A to Z fold", {"CAFé", "CAFÉ"}, "café Café", {{"Café", "2", "1"}}},
        {"blanks and empty entries match nothing",
         {" the", "", "the cat", "the\r\n"},
         "the cat",
         {}},
        {"digits stay in words", {"abc123", "abc"}, "abc123", {{"abc123", "1", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeListingHost host(c.text);
        host.allWords = false;
        host.seekListOption = true;
        host.seekList = c.seekList;
        Run(host);
        EXPECT_TRUE(host.messages.empty());
        if (c.expected.empty()) {
            ExpectTitlesOnly(host.grid, ResultGrid::kInitialRowCount);
        } else {
            ExpectListed(host.grid, c.expected);
        }
    }
}

TEST_F(ListingRunTest, SeekListListingIgnoresThePreferences) {
    FakeListingHost host("abc123 psst a");
    host.allWords = false;
    host.seekListOption = true;
    host.seekList = {"abc123", "psst", "a"};
    host.ignoreNumbers = true;
    // Each preference would spoil the listing if it were applied: ignoring numbers would cut
    // abc123, the lower bound of 5 would drop psst and a, the vowel filter would drop psst, and
    // the upper bound would raise an error as soon as it was read.
    host.filters = {true, "5", "not a number", true};
    Run(host);
    ExpectListed(host.grid, {{"psst", "1", "1"}, {"abc123", "1", "2"}, {"a", "1", "3"}});
}

TEST_F(ListingRunTest, EmptySeekListIsReportedAndChangesNothing) {
    // The empty text is there for the order of the checks: the empty list is reported first,
    // although a run over an empty text otherwise does nothing.
    for (const std::string text : {"the cat", ""}) {
        FakeListingHost host(text);
        host.allWords = false;
        host.seekListOption = true;
        host.grid.SetCell(0, 3, "kept");
        host.status = "before";
        const ResultGrid before = host.grid;
        Run(host);
        EXPECT_EQ(host.messages, std::vector<std::string>{"\"Seek List\" is empty"});
        EXPECT_EQ(host.grid, before);
        EXPECT_EQ(host.status, "before");
        EXPECT_TRUE(host.progressBegins.empty());
    }
}

// --- What the run sees of commands that run while it lets events in ---
// Call k of ProcessEvents comes after the k-th word is taken from the text
// and before it is counted or tested against the preferences.

TEST_F(ListingRunTest, EditedTextIsTakenUpAtTheNextWordPosition) {
    // The second call comes when beta has been taken from the old text, so beta still counts. The
    // run then goes on at position 3 of the new text and takes three, four, five and six; one and
    // two are passed over.
    FakeListingHost host("alpha beta gamma delta");
    host.AtEvents(2, [](FakeListingHost& h) { h.EditText("one two three four five six"); });
    Run(host);
    ExpectListed(host.grid, {{"three", "1", "1"},
                             {"six", "1", "2"},
                             {"four", "1", "3"},
                             {"five", "1", "4"},
                             {"beta", "1", "5"},
                             {"alpha", "1", "6"}});
    // The progress maximum stays at the old text's 4, while the status, written at the end, counts
    // the new text's 6.
    EXPECT_EQ(host.progressBegins, std::vector<std::size_t>{4});
    EXPECT_EQ(host.status, "space separated words: 6");
}

TEST_F(ListingRunTest, EditsSeenAcrossSeveralEventsAndShorterTexts) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<int, std::string>> edits;
        Rows expected;
        std::string status;
    };
    // The word position carries over from text to text. In "two edits" the run takes a, then q and
    // r from the second text at positions 2 and 3, then 4 and x from the third at positions 4 and
    // 5. A new text with no word at the next position simply ends the counting. "a b" still has a
    // third event call, made when no word is left.
    const Case cases[] = {
        {"new text too short", "a b c d", {{1, "x"}}, {{"a", "1", "1"}}, "1"},
        {"emptied", "a b c", {{2, "   "}}, {{"b", "1", "1"}, {"a", "1", "2"}}, "1"},
        {"two edits",
         "a b c d e",
         {{1, "p q r s t"}, {3, "1 2 3 4 x"}},
         {{"x", "1", "1"}, {"r", "1", "2"}, {"q", "1", "3"}, {"a", "1", "4"}, {"4", "1", "5"}},
         "5"},
        // After the last word counting is over; the status still counts the new text.
        {"edited after the last word",
         "a b",
         {{3, "w x y z"}},
         {{"b", "1", "1"}, {"a", "1", "2"}},
         "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeListingHost host(c.text);
        for (const auto& [call, text] : c.edits) {
            host.AtEvents(call, [text](FakeListingHost& h) { h.EditText(text); });
        }
        Run(host);
        if (c.expected.empty()) {
            ExpectTitlesOnly(host.grid, ResultGrid::kInitialRowCount);
        } else {
            ExpectListed(host.grid, c.expected);
        }
        EXPECT_EQ(host.status, "space separated words: " + c.status);
    }
}

TEST_F(ListingRunTest, CancelOrTerminationListsTheWordsCountedSoFar) {
    for (const bool terminate : {false, true}) {
        SCOPED_TRACE(terminate ? "termination" : "cancel");
        FakeListingHost host("a b a b c a");
        host.AtEvents(
            4, [terminate](FakeListingHost& h) { (terminate ? h.terminate : h.cancel) = true; });
        Run(host);
        // Words 1 to 3 counted; the fourth, b, taken as the run stopped, is not.
        ExpectListed(host.grid, {{"a", "2", "1"}, {"b", "1", "2"}});
        // No events are let in after the stop has been seen. The status below still gives all 6
        // words of the text, not the 3 that were counted.
        EXPECT_EQ(host.eventCalls, 4);
        EXPECT_EQ(host.status, "space separated words: 6");
        EXPECT_FALSE(host.progressVisible);
        EXPECT_EQ(host.progressEnds, 1);
    }
}

TEST_F(ListingRunTest, CancelTogetherWithAnEditCountsTheNewText) {
    FakeListingHost host("a b c");
    host.AtEvents(2, [](FakeListingHost& h) {
        h.EditText("one two three four");
        h.cancel = true;
    });
    Run(host);
    // Only a was counted: b had been taken when the cancel came and is dropped, and nothing is
    // read from the new text for the listing. The new text does decide the status, which is 4.
    ExpectListed(host.grid, {{"a", "1", "1"}});
    EXPECT_EQ(host.status, "space separated words: 4");
}

TEST_F(ListingRunTest, PreferenceChangesApplyToWordsFirstMetAfterThem) {
    FakeListingHost host("x yy x z ww z psst z");
    // x is already listed and still counts; z is new and too short.
    host.AtEvents(3, [](FakeListingHost& h) { h.filters.ignoreLength = true; });
    // z and psst have no vowel.
    host.AtEvents(6, [](FakeListingHost& h) {
        h.filters.ignoreLength = false;
        h.filters.needVowel = true;
    });
    // A dropped word is tested again when it comes back.
    host.AtEvents(8, [](FakeListingHost& h) { h.filters.needVowel = false; });
    Run(host);
    // z occurs three times but counts once. Words 4 and 6 were turned down under the filters of
    // the moment and are not made up for when word 8 is let in.
    ExpectListed(host.grid, {{"x", "2", "1"}, {"z", "1", "2"}, {"yy", "1", "3"}, {"ww", "1", "4"}});
}

TEST_F(ListingRunTest, ChangedBoundsApplyFromTheWordBeingTested) {
    // The raised bound drops ij, the fourth word, in both cases; the call decides what happens to
    // de. At call 3 de is already listed and stays.
    const std::pair<int, Rows> cases[] = {
        {3, {{"fgh", "1", "1"}, {"de", "1", "2"}, {"abc", "1", "3"}}},
        // de was taken before the change but is tested after it.
        {2, {{"fgh", "1", "1"}, {"abc", "1", "2"}}},
    };
    for (const auto& [call, expected] : cases) {
        FakeListingHost host("abc de fgh ij");
        host.filters.ignoreLength = true;
        host.AtEvents(call, [](FakeListingHost& h) { h.filters.lowerBound = "3"; });
        Run(host);
        ExpectListed(host.grid, expected);
    }
}

TEST_F(ListingRunTest, IgnoreNumbersIsReadOnlyAtTheStart) {
    struct Case {
        bool atStart;
        std::string text;
        Rows expected;
    };
    const Case cases[] = {
        {false, "abc123 x9y", {{"x9y", "1", "1"}, {"abc123", "1", "2"}}},
        {true, "a1b c2d", {{"d", "1", "1"}, {"c", "1", "2"}, {"b", "1", "3"}, {"a", "1", "4"}}},
    };
    for (const auto& c : cases) {
        FakeListingHost host(c.text);
        host.ignoreNumbers = c.atStart;
        // The switch is flipped right after the first word and must change nothing: "x9y" stays
        // whole in one case and "c2d" is still cut into c and d in the other.
        host.AtEvents(1, [&c](FakeListingHost& h) { h.ignoreNumbers = !c.atStart; });
        Run(host);
        ExpectListed(host.grid, c.expected);
    }
}

TEST_F(ListingRunTest, ChoosingOnlySeekListDuringARunMakesASeekListingFollow) {
    FakeListingHost host("the cat The");
    // The counting of all words goes on to its end and writes its listing. The options are looked
    // at again after that, and the Seek List listing then replaces the first one, which is why
    // progress, grid updates and cancel resets come in twos below.
    host.AtEvents(1, [](FakeListingHost& h) {
        h.allWords = false;
        h.seekListOption = true;
        h.seekList = {"the"};
    });
    Run(host);
    ExpectListed(host.grid, {{"The", "2", "1"}});
    EXPECT_EQ(host.progressBegins.size(), 2u);
    EXPECT_EQ(host.progressEnds, 2);
    EXPECT_EQ(host.gridUpdates, 2);
    EXPECT_EQ(host.clearCancelCalls, 2);
}

TEST_F(ListingRunTest, SeekListEditedDuringCountingAppliesToTheMatching) {
    FakeListingHost host("the cat the");
    host.allWords = false;
    host.seekListOption = true;
    host.seekList = {"cat"};
    // The words are counted first and the list is read afterwards, so cat, no longer in it, gives
    // no row, and neither does dog, which the text does not have.
    host.AtEvents(1, [](FakeListingHost& h) { h.seekList = {"the", "dog"}; });
    Run(host);
    ExpectListed(host.grid, {{"the", "2", "1"}});
}

TEST_F(ListingRunTest, SeekListEmptiedDuringCountingListsNothing) {
    FakeListingHost host("the cat the");
    host.allWords = false;
    host.seekListOption = true;
    host.seekList = {"the"};
    host.AtEvents(1, [](FakeListingHost& h) { h.seekList.clear(); });
    Run(host);
    ExpectTitlesOnly(host.grid, ResultGrid::kInitialRowCount);
    // The check that reports an empty list had already passed at the start of the run, so a list
    // emptied later gives bare titles without a message.
    EXPECT_TRUE(host.messages.empty());
}

// --- A bound that is not a number ---

struct BoundErrorCase {
    const char* name;
    std::string text;
    std::string lower;
    std::string upper;
    std::string message;  // empty: no error
    int failingWord = 0;  // the word whose test raised it
};

TEST_F(ListingRunTest, InvalidBoundFailsAtTheFirstNewWordThatReachesIt) {
    // The lower bound is converted first, and the upper one only for a word that reaches the
    // lower. With bounds "3" and "many", a and bb are turned down as too short before "many" is
    // looked at, and ccc, the third word, raises the error. In "a bb a" no word gets that far, so
    // the run ends normally.
    const BoundErrorCase cases[] = {
        {"lower bound", "a b", "abc", "50", "\"abc\" is an invalid integer", 1},
        {"empty lower bound", "a b", "", "50", "\"\" is an invalid integer", 1},
        {"lower bound with a blank", "a b", " 2", "50", "\" 2\" is an invalid integer", 1},
        {"lower bound out of range", "a", "2147483648", "50",
         "\"2147483648\" is an invalid integer", 1},
        {"lower bound read before the upper", "a", "x", "y", "\"x\" is an invalid integer", 1},
        {"upper bound read for a long enough word", "a bb ccc", "3", "many",
         "\"many\" is an invalid integer", 3},
        {"upper bound never read for short words", "a bb a", "3", "many", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeListingHost host(c.text);
        host.filters = {true, c.lower, c.upper, false};
        // With this option on, a Seek List listing would follow the listing of all words; the
        // count of progress begins at the end shows that an error prevents it.
        host.seekListOption = true;
        host.seekList = {"a"};
        host.grid = ResultGrid(3);
        host.grid.SetCell(0, 1, "earlier");
        host.status = "space separated words: 9";
        const ResultGrid before = host.grid;

        // A run without an error rewrites the grid and the status, so the checks below, which
        // expect both unchanged, do not apply to it.
        if (c.message.empty()) {
            EXPECT_NO_THROW(Run(host));
            continue;
        }
        try {
            Run(host);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        // The event call comes after a word is taken and before it is tested, so the number of
        // calls equals the number of the word that failed.
        EXPECT_EQ(host.eventCalls, c.failingWord);
        EXPECT_EQ(host.grid, before);
        EXPECT_EQ(host.status, "space separated words: 9");
        EXPECT_FALSE(host.progressVisible);
        // Progress must be closed on the way out of an exception too, or the host would go on
        // showing it.
        EXPECT_EQ(host.progressEnds, 1);
        EXPECT_EQ(host.progressBegins.size(), 1u) << "no Seek List listing follows an error";
    }
}

TEST_F(ListingRunTest, InvalidBoundIsHarmlessWithoutTheLengthFilter) {
    FakeListingHost host("a bb a");
    host.filters = {false, "abc", "", false};
    Run(host);
    ExpectListed(host.grid, {{"a", "2", "1"}, {"bb", "1", "2"}});
}

TEST_F(ListingRunTest, InvalidBoundSetDuringARunFailsAtTheNextNewWord) {
    FakeListingHost host("a b a b c d");
    // Not a number, but harmless while the length filter is off; the event at word 3 turns the
    // filter on.
    host.filters.lowerBound = "q";
    host.AtEvents(3, [](FakeListingHost& h) { h.filters.ignoreLength = true; });
    host.status = "before";
    const ResultGrid before = host.grid;
    // Words 3 and 4 are already listed and never reach the test; c does.
    EXPECT_THROW(Run(host), ConversionError);
    // c is the fifth word and the first new one after the filter came on.
    EXPECT_EQ(host.eventCalls, 5);
    EXPECT_EQ(host.grid, before);
    EXPECT_EQ(host.status, "before");
    EXPECT_FALSE(host.progressVisible);
}

// --- The Unicode word rule ---

TEST_F(ListingRunTest, UnicodeRuleTellsWordsApartByTheirFoldedForms) {
    // Length and vowels are judged for each spelling, while counts are kept for the folded word.
    // With an upper bound of 6, "STRASSE" and "strasse" have seven letters and are turned down, so
    // only "straße" counts, once. Between bounds of 3 and 4, "été" in five code points still
    // passes as three characters and joins the plain "été" for a count of 2, shown in the later
    // spelling.
    const ListingCase cases[] = {
        {"French: accents fold with their letters, both apostrophes alike",
         "L'été est là. L\u2019ÉTÉ aussi, été!",
         false,
         "2",
         "50",
         false,
         false,
         {{"L\u2019ÉTÉ", "2", "1"},
          {"là", "1", "2"},
          {"été", "1", "3"},
          {"est", "1", "4"},
          {"aussi", "1", "5"}}},
        {"German: ß folds to ss",
         "Straße STRASSE strasse Maß",
         false,
         "2",
         "50",
         false,
         false,
         {{"strasse", "3", "1"}, {"Maß", "1", "2"}}},
        {"Turkish under default folding: İ and ı stay apart from i",
         "İstanbul istanbul ISTANBUL ılık ILIK",
         false,
         "2",
         "50",
         false,
         false,
         {{"ISTANBUL", "2", "1"}, {"ılık", "1", "2"}, {"İstanbul", "1", "3"}, {"ILIK", "1", "4"}}},
        {"Greek: capital, medial and final sigma fold together",
         "ΣΟΦΟΣ σοφος Σοφος σοφοσ",
         false,
         "2",
         "50",
         false,
         false,
         {{"σοφοσ", "4", "1"}}},
        {"Cyrillic",
         "Привет привет ПРИВЕТ, мир!",
         false,
         "2",
         "50",
         false,
         false,
         {{"ПРИВЕТ", "3", "1"}, {"мир", "1", "2"}}},
        {"Chinese words from ICU's dictionary",
         "我们学习中文。我们",
         false,
         "2",
         "50",
         false,
         false,
         {{"我们", "2", "1"}, {"学习", "1", "2"}, {"中文", "1", "3"}}},
        {"emoji are not counted",
         "😀 love 😀 \u2764\ufe0f love 👍🏽",
         false,
         "2",
         "50",
         false,
         false,
         {{"love", "2", "1"}}},
        {"combining marks: e and U+0301 are é",
         "café cafe\u0301 CAFÉ",
         false,
         "2",
         "50",
         false,
         false,
         {{"CAFÉ", "3", "1"}}},
        {"quotes are not part of words",
         "\u201cdon\u2019t\u201d don't \"DON\u2019T\"",
         false,
         "2",
         "50",
         false,
         false,
         {{"DON\u2019T", "3", "1"}}},
        {"bounds count characters, not bytes",
         "été ab café x Straße e\u0301te\u0301",
         true,
         "3",
         "4",
         false,
         false,
         {{"e\u0301te\u0301", "2", "1"}, {"café", "1", "2"}}},
        {"each spelling is judged: a turned down one leaves the others to the filter",
         "STRASSE straße strasse",
         true,
         "2",
         "6",
         false,
         false,
         {{"straße", "1", "1"}}},
        {"a spelling turned down is not counted after one let in either",
         "straße STRASSE a",
         true,
         "1",
         "6",
         false,
         false,
         {{"straße", "1", "1"}, {"a", "1", "2"}}},
        {"a ligature has no vowel, but the word it spells may",
         "ﬁx FIX ﬁx fix",
         false,
         "2",
         "50",
         true,
         false,
         {{"fix", "2", "1"}}},
        {"vowels are counted without their accents",
         "été rhythm ø psst Ÿ",
         false,
         "2",
         "50",
         true,
         false,
         {{"Ÿ", "1", "1"}, {"rhythm", "1", "2"}, {"été", "1", "3"}}},
        {"numbers are words unless ignored",
         "42 42 3.14 a1",
         false,
         "2",
         "50",
         false,
         false,
         {{"42", "2", "1"}, {"a1", "1", "2"}, {"3.14", "1", "3"}}},
        {"ignored numbers: only segments without a letter go",
         "2024 a1 3.14 1,000 ٣٤ x 42 _7",
         false,
         "2",
         "50",
         false,
         true,
         {{"x", "1", "1"}, {"a1", "1", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeListingHost host(c.text);
        host.rule = WordRule::Unicode;
        host.filters = {c.ignoreLength, c.lower, c.upper, c.needVowel};
        // Under this rule the setting drops whole segments that have no letter, so "a1" stays in
        // one piece; the byte rule cuts words at their digits instead.
        host.ignoreNumbers = c.ignoreNumbers;
        Run(host);
        ExpectListed(host.grid, c.expected);
        // The word rule has no part in this figure, which depends on the text alone.
        EXPECT_EQ(host.status,
                  "space separated words: " + std::to_string(CountSpaceSeparatedWords(c.text)));
    }
}

// Large enough for the Unicode rule's parallel count to cut it into two parts.
TEST_F(ListingRunTest, UnicodeRuleFiltersGiveTheSameListingOnEveryNumberOfThreads) {
    // FIX opens the text and its ligature spelling comes at the end, so when the text is cut in
    // two the spellings are met in different parts. Joining the parts must not add the ligature's
    // count to FIX, since the vowel filter turns that spelling down.
    std::string text = "FIX\n";
    while (text.size() < (std::size_t{9} << 19)) text += "ab cd \xC3\xA9t\xC3\xA9 xyz\n";
    // The literal is broken before the e because a hex escape takes in every hex digit that
    // follows, and e is one.
    text += "\uFB01x \uFB01x STRASSE stra\xC3\x9F" "e\n";
    std::vector<std::vector<std::string>> listings;
    for (const unsigned threads : {1u, 2u}) {
        FakeListingHost host(text);
        host.rule = WordRule::Unicode;
        host.filters = {true, "2", "6", true};
        host.countingThreads = threads;
        Run(host);
        std::vector<std::string> rows;
        // The rank is left out of the compared text, but the rows keep their order, so a listing
        // ordered differently on two threads still fails.
        for (std::size_t r = 1; r < host.grid.RowCount(); ++r) {
            rows.push_back(std::string(host.grid.Cell(0, r)) + ' ' + std::string(host.grid.Cell(1, r)));
        }
        listings.push_back(rows);
    }
    EXPECT_EQ(listings[0], listings[1]);
    // A count of 1 means that neither of the two ligature spellings was added. Likewise "straße"
    // stays at 1 because "STRASSE", with seven letters, is over the bound of 6.
    EXPECT_NE(std::find(listings[0].begin(), listings[0].end(), "FIX 1"), listings[0].end());
    EXPECT_NE(std::find(listings[0].begin(), listings[0].end(), "stra\xC3\x9F" "e 1"), listings[0].end());
}

// A stop word met again in another spelling, which the filters judge on
// its own, stays left out, and the words after it are listed as usual.
TEST_F(ListingRunTest, UnicodeRuleStopWordsInTwoSpellingsUnderTheFilters) {
    FakeListingHost host("stra\xC3\x9F" "e STRASSE zebra zebra Stra\xC3\x9F" "e ox");
    host.rule = WordRule::Unicode;
    host.stopList = {"strasse"};
    host.leaveOutStopWords = true;
    // Bounds of 1 and 10 turn no word away here. They switch the length filter on so that each
    // spelling is judged, and leave the stop list as the one reason for a word to be missing.
    host.filters = {true, "1", "10", false};
    Run(host);
    ExpectListed(host.grid, {{"zebra", "2", "1"}, {"ox", "1", "2"}});
}

TEST_F(ListingRunTest, UnicodeRuleMatchesSeekEntriesByTheSameFolding) {
    FakeListingHost host("éclair Straße don\u2019t Éclair 42");
    host.rule = WordRule::Unicode;
    host.allWords = false;
    host.seekListOption = true;
    host.ignoreNumbers = true;  // never applies to the Seek List
    // Seven entries give five rows. The composed and the decomposed éclair fold alike and both
    // match, which lists that word twice; "don" is only part of a word, and the entry with a
    // leading blank is not trimmed.
    host.seekList = {"ÉCLAIR", "strasse", "DON'T", "don", "e\u0301clair", "42", " éclair"};
    Run(host);
    ExpectListed(host.grid, {{"Éclair", "2", "1"},
                             {"Éclair", "2", "2"},
                             {"Straße", "1", "3"},
                             {"don\u2019t", "1", "4"},
                             {"42", "1", "5"}});
}

TEST_F(ListingRunTest, UnicodeRuleTakesUpAnEditedTextAtTheNextWord) {
    FakeListingHost host("été, 7 hiver");
    host.rule = WordRule::Unicode;
    host.ignoreNumbers = true;
    host.AtEvents(1, [](FakeListingHost& h) { h.EditText("un 2 deux trois"); });
    Run(host);
    // "été" is counted, then the new text goes on after its first word:
    // numbers are not words here, so that is "deux".
    ExpectListed(host.grid, {{"trois", "1", "1"}, {"été", "1", "2"}, {"deux", "1", "3"}});
}

TEST_F(ListingRunTest, ByteRuleStaysTheDefault) {
    FakeListingHost host("Éclair éclair don\u2019t");
    Run(host);
    // With no rule set, É and é are different letters and the two spellings get a row each; the
    // Unicode rule would join them.
    ExpectListed(host.grid, {{"Éclair", "1", "1"}, {"éclair", "1", "2"}, {"don\u2019t", "1", "3"}});
}

}  // namespace
}  // namespace vocabra

namespace vocabra {
namespace {

// Whether the rows are ranked 1, 2, 3... in the listing order: counts
// descending, then "word=count" in descending collation order, the bytes
// breaking collation ties.
::testing::AssertionResult InListingOrder(const ResultGrid& grid, const TextCollator& collator) {
    // Builds the text the listing is ordered by, so what gets compared is "dog=2" with "cat=2" and
    // not the bare words.
    const auto entry = [&](std::size_t row) {
        return std::string(grid.Cell(0, row)).append("=").append(grid.Cell(1, row));
    };
    for (std::size_t row = 1; row < grid.RowCount(); ++row) {
        if (grid.Cell(2, row) != std::to_string(row)) {
            return ::testing::AssertionFailure() << "row " << row << " is ranked " << grid.Cell(2, row);
        }
        if (row == 1) continue;
        const auto above = std::stoull(std::string(grid.Cell(1, row - 1)));
        const auto here = std::stoull(std::string(grid.Cell(1, row)));
        if (above < here) return ::testing::AssertionFailure() << "row " << row << " counts more than the one above";
        if (above != here) continue;
        const int order = collator.Compare(entry(row - 1), entry(row));
        // Equal entries fail as well, since the same word with the same count in two neighbouring
        // rows means it was listed twice.
        if (order < 0 || (order == 0 && entry(row - 1) <= entry(row))) {
            return ::testing::AssertionFailure() << "\"" << entry(row - 1) << "\" above \"" << entry(row) << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

// A listing large enough to be ordered on two threads must come out in the
// order one comparison at a time gives: counts descending, then "word=count"
// in descending collation order, the bytes breaking collation ties.
TEST(FillResultGrid, LargeListingsKeepTheListingOrder) {
    // The seed is fixed and the generator's numbers are used directly, without a library
    // distribution. The standard fixes the sequence of mt19937, so a failure comes back with the
    // same words.
    std::mt19937 random(3);
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::string> spellings;
    std::set<std::string> folded;
    while (spellings.size() < 150000) {
        std::string word;
        const std::size_t length = 1 + random() % 7;
        for (std::size_t i = 0; i < length; ++i) word += letters[random() % letters.size()];
        // A third share their first twelve bytes and more, as n-grams
        // often do: their order is settled past what a record holds.
        if (random() % 3 == 0) word.insert(0, random() % 2 ? "Commandments" : "commandments and ");
        // Words that differ only in case would be one entry in a tally, so a repeat is thrown away
        // and the loop draws again until it has 150,000 distinct ones.
        if (folded.insert(FoldAsciiCase(word)).second) spellings.push_back(word);
    }
    // Words with an accent, which the ASCII shortcut leaves to the full
    // collation, all have even counts: those counts go the slow way, the
    // odd ones take the shortcut.
    for (std::size_t i = 0; i < spellings.size(); i += 50) spellings[i].insert(random() % spellings[i].size(), "\xc3\xa9");
    LargeVector<ListedWord> words;
    // The loop must take each word by reference: a ListedWord only points at its text, and a copy
    // made for one pass would be gone before the grid is filled. For the same reason spellings may
    // not change from here on.
    for (const std::string& word : spellings) {
        const bool accented = word.find('\xc3') != std::string::npos;
        // Accented words get a count of 2 or 4 and plain ones 1 to 4, so accented and plain words
        // are compared with each other at 2 and 4, while 1 and 3 hold plain words alone.
        words.push_back({word, accented ? 2 + 2 * (random() % 2) : 1 + random() % 4});
    }

    // POSIX names every ASCII character in its own rules, en_US none.
    for (const char* locale : {"en_US", "en_US_POSIX"}) {
        const TextCollator collator(locale);
        ResultGrid grid;
        FillResultGrid(grid, words, collator);
        ASSERT_EQ(grid.RowCount(), words.size() + 1);
        // The order is checked with the collator that made it, so the test needs no fixed list for
        // either locale.
        EXPECT_TRUE(InListingOrder(grid, collator)) << locale;
    }
}

// Words that need the full collation, some alone at their count and some
// sharing it, in listings ordered on one thread and on two. Some share
// their count with a twin the collation holds equal to them: one with a
// soft hyphen, which it ignores, or with its "é" in two code points.
TEST(FillResultGrid, WordsAloneAtTheirCountAndTiedWordsKeepTheListingOrder) {
    const TextCollator collator("en_US");
    for (const std::size_t size : {std::size_t{40}, std::size_t{30000}}) {
        std::mt19937 random(static_cast<unsigned>(size));
        std::vector<std::string> spellings;
        std::vector<std::string> twins;
        // A push_back that reallocated would move the strings, and short ones may keep their text
        // inside the string object, which would leave earlier words pointing at freed memory. At
        // most one twin is made per spelling, so this room is enough; spellings itself is complete
        // before the first word points into it.
        twins.reserve(size);  // the words point into both
        LargeVector<ListedWord> words;
        for (std::size_t i = 0; i < size; ++i) {
            // The leading é sends every word to the full collation, and the number added at the
            // end keeps words with the same letters apart.
            std::string word = "\xc3\xa9";
            for (int k = 0; k < 4; ++k) word += static_cast<char>("aAbBeEzZ"[random() % 8]);
            spellings.push_back(word + std::to_string(i));
        }
        for (std::size_t i = 0; i < size; ++i) {
            // Every third word alone at its count, the others among four counts.
            const std::uint64_t count = i % 3 == 0 ? 1000 + i : 1 + random() % 4;
            words.push_back({spellings[i], count});
            // A twin gets the same count as its word, so the bytes alone decide between them. For
            // i = 1 a soft hyphen goes in at byte 3, after the two bytes of é and one letter; for
            // i = 5 the é is replaced by e and a combining accent. i = 9 is alone at its count and
            // gets no twin.
            if (i % 3 != 0 && i % 4 == 1) {
                twins.push_back(i % 8 == 1 ? std::string(spellings[i]).insert(3, "\xc2\xad")
                                           : "e\xcc\x81" + spellings[i].substr(2));
                words.push_back({twins.back(), count});
            }
        }
        ResultGrid grid;
        FillResultGrid(grid, words, collator);
        ASSERT_EQ(grid.RowCount(), words.size() + 1);
        EXPECT_TRUE(InListingOrder(grid, collator)) << size << " words";
    }
}

// A large listing is written in two halves on two threads. Every row must
// hold what one thread would write there: with counts that all differ the
// order is known, highest first. Words of every length up to forty bytes
// and one too long for a cell's length field, counts of seven digits and
// eight; the second half starts just before its rank gains a digit, or
// just after.
TEST(FillResultGrid, LargeListingsWriteEveryRowWhereverItsHalfBegins) {
    for (const std::size_t size : {std::size_t{199998}, std::size_t{200001}}) {
        std::vector<std::string> spellings(size);
        LargeVector<ListedWord> words;
        for (std::size_t i = 0; i < size; ++i) {
            spellings[i] = std::string(i % 40, static_cast<char>('a' + i % 26)) + std::to_string(i);
        }
        // One word of 8,388,608 bytes, which lands in a different half for each size. With 199998
        // words its index is odd, its count is among the large ones and it ranks 49999; with
        // 200001 the index is even and it ranks 150000.
        spellings[size / 2 + 2] = std::string(std::size_t{1} << 23, 'z');
        for (std::size_t i = 0; i < size; ++i) {
            // Even i counts 1 + i, at most 200001; odd i starts at 9999991 and has eight digits
            // from i = 11 on. The two ranges do not meet and neither repeats a count, so collation
            // never has to decide.
            words.push_back({spellings[i], (i % 2 == 1 ? 9999990 : 1) + i});
        }
        ResultGrid grid;
        FillResultGrid(grid, words, TextCollator("en_US"));
        ASSERT_EQ(grid.RowCount(), size + 1);
        std::vector<std::size_t> byCount(size);
        std::iota(byCount.begin(), byCount.end(), std::size_t{0});
        // Sorting indices leaves words as it was handed over. With no two counts equal it does not
        // matter that std::sort is not stable.
        std::sort(byCount.begin(), byCount.end(),
                  [&](std::size_t a, std::size_t b) { return words[a].count > words[b].count; });
        for (std::size_t row = 1; row <= size; ++row) {
            const ListedWord& word = words[byCount[row - 1]];
            // ASSERT stops at the first wrong row; a shifted half would otherwise report about
            // 100,000 of them.
            ASSERT_EQ(grid.Cell(0, row), word.word) << size << " words, row " << row;
            ASSERT_EQ(grid.Cell(1, row), std::to_string(word.count)) << size << " words, row " << row;
            ASSERT_EQ(grid.Cell(2, row), std::to_string(row)) << size << " words, row " << row;
        }
    }
}

// Cells on both sides of the longest text a grid cell holds itself: words
// of seven and eight bytes, counts of seven digits and more.
TEST(FillResultGrid, WritesLongWordsAndLargeCounts) {
    const std::string longWord(300, 'x');
    // 12345678901 does not fit in 32 bits, so a count narrowed on its way to the grid would show
    // here.
    const LargeVector<ListedWord> words = {
        {"seventh", 7}, {longWord, 5}, {"a", 12345678901}, {"eighteen", 10000000}, {"mid", 9999999},
    };
    ResultGrid grid;
    // Row 3 is where "mid" ends up, so a short word has to replace a long text completely.
    grid.SetCell(0, 3, std::string(100, 'o'));  // an earlier listing's text
    FillResultGrid(grid, words, TextCollator("en_US"));
    ExpectListed(grid, {{"a", "12345678901", "1"},
                        {"eighteen", "10000000", "2"},
                        {"mid", "9999999", "3"},
                        {"seventh", "7", "4"},
                        {longWord, "5", "5"}});
}

}  // namespace
}  // namespace vocabra
