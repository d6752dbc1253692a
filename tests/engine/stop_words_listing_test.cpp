/*
 * Runs whole listings against a fake host and checks which words a stop list keeps out of the
 * grid. A test sets the host's fields, scripts edits with AtEvents where it needs them, calls Run
 * and compares DataRows with the expected word, count and rank. The expected rows show that
 * occurrences of a stop word are not lost while the text is read; the list as it stands at the end
 * decides what is left out. Edits have to be scripted before Run, and the grid read after it.
 */
#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <chrono>
#include <string>
#include <vector>

#include "fake_listing_host.h"
#include "fixed_locale_test.h"
#include "integer_conversion.h"
#include "listing_run.h"

namespace vocabra {
namespace {

using testsupport::FakeListingHost;
using Rows = std::vector<std::vector<std::string>>;

// The listed rows; a listing of no words leaves the old rows empty.
Rows DataRows(const ResultGrid& grid) {
    Rows rows;
    // Listed words start at row 1. RowCount can include emptied rows, so an empty word cell ends
    // the listing too.
    for (std::size_t r = 1; r < grid.RowCount() && !grid.Cell(0, r).empty(); ++r) {
        const auto& row = grid.RowAt(r);
        rows.push_back({row[0], row[1], row[2]});
    }
    return rows;
}

class StopWordsListingTest : public testsupport::FixedLocaleTest {
protected:
    // Events after every word, so scripted edits land at exact positions.
    static void Run(FakeListingHost& host) { ListingRun(host, std::chrono::nanoseconds(0)).Run(); }
};

// In the case with filters, "a" falls to the length bounds, "psst" to the vowel filter, and "the"
// and "of" to the stop list; "rhythm" stays because its y counts as a vowel. In the last case
// "über" is dropped by its exact bytes, while "ÜBER" and "Über" stay and count as one word, 2,
// under the latest spelling. "und" still matches "UND", which is all ASCII.
TEST_F(StopWordsListingTest, AllWordsListingLeavesOutStopWords) {
    const struct {
        const char* name;
        std::string text;
        bool leaveOut;
        std::vector<std::string> stopList;
        bool ignoreLength = false;
        bool needVowel = false;
        Rows expected;
    } cases[] = {
        {"any letter case", "The cat and THE dog AND the cat", true, {"the", "And"}, false, false,
         {{"cat", "2", "1"}, {"dog", "1", "2"}}},
        {"box unchecked", "the cat the", false, {"the"}, false, false,
         {{"the", "2", "1"}, {"cat", "1", "2"}}},
        {"empty list", "the cat the", true, {}, false, false,
         {{"the", "2", "1"}, {"cat", "1", "2"}}},
        {"entries with blanks or empty match nothing", "the cat", true, {" the", "", "cat "}, false,
         false, {{"the", "1", "1"}, {"cat", "1", "2"}}},
        {"with the length and vowel filters", "a the rhythm psst of ox", true, {"the", "OF"}, true,
         true, {{"rhythm", "1", "1"}, {"ox", "1", "2"}}},
        {"beyond ASCII only exact bytes", "über ÜBER Über und", true, {"über", "UND"}, false, false,
         {{"Über", "2", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeListingHost host(c.text);
        host.leaveOutStopWords = c.leaveOut;
        host.stopList = c.stopList;
        host.filters.ignoreLength = c.ignoreLength;
        host.filters.needVowel = c.needVowel;
        Run(host);
        EXPECT_EQ(DataRows(host.grid), c.expected);
    }
}

TEST_F(StopWordsListingTest, StopWordsNeverReachTheLengthBounds) {
    // A bound that is not a number fails only at a word that is tested
    // against it; stop words are told apart before that.
    FakeListingHost onlyStopWords("the of THE and");
    onlyStopWords.leaveOutStopWords = true;
    onlyStopWords.stopList = {"the", "of", "and"};
    onlyStopWords.filters.ignoreLength = true;
    onlyStopWords.filters.lowerBound = "x";
    Run(onlyStopWords);
    EXPECT_EQ(DataRows(onlyStopWords.grid), Rows{});
    // All four words are in this figure, so it includes stop words although no row is listed.
    EXPECT_EQ(onlyStopWords.status, "space separated words: 4");

    FakeListingHost withOtherWord("the of cat");
    withOtherWord.leaveOutStopWords = true;
    withOtherWord.stopList = {"the", "of"};
    withOtherWord.filters.ignoreLength = true;
    withOtherWord.filters.lowerBound = "x";
    // "cat" is not a stop word, so it is tested against the bound "x", and the failed conversion
    // leaves the run as an exception.
    EXPECT_THROW(Run(withOtherWord), ConversionError);
}

// The stop list names the very words that are sought, with its box checked, and changes nothing.
// "the" and "THE" count as one word, shown in the spelling met last.
TEST_F(StopWordsListingTest, SeekListListingIgnoresTheStopList) {
    FakeListingHost host("the cat THE dog");
    host.allWords = false;
    host.seekListOption = true;
    host.seekList = {"the", "dog"};
    host.leaveOutStopWords = true;
    host.stopList = {"the", "dog"};
    Run(host);
    EXPECT_EQ(DataRows(host.grid), (Rows{{"THE", "2", "1"}, {"dog", "1", "2"}}));
}

// In "the cat the dog the", call 3 comes after the first "the" was counted. Added to the list
// there, "the" is missing from the result altogether; removed there, it still counts 3, its first
// occurrence included. The last two cases show that a word taken off the list must still pass the
// length bounds: all three words have 3 bytes, so 4 to 50 leaves no row and 3 to 50 leaves all.
TEST_F(StopWordsListingTest, TheListAsItStandsWhenCountingEndsDecides) {
    // Events come before each word is counted: call n precedes word n.
    struct Edit {
        int atEvents;
        bool leaveOut;
        std::vector<std::string> stopList;
    };
    const struct {
        const char* name;
        bool leaveOut;
        std::vector<std::string> stopList;
        std::vector<Edit> edits;
        ListingFilters filters;
        Rows expected;
    } cases[] = {
        {"added after the word was counted", true, {}, {{3, true, {"the"}}}, {},
         {{"dog", "1", "1"}, {"cat", "1", "2"}}},
        {"removed: every occurrence counted", true, {"the"}, {{3, true, {}}}, {},
         {{"the", "3", "1"}, {"dog", "1", "2"}, {"cat", "1", "3"}}},
        {"box unchecked during the run", true, {"the", "cat"}, {{4, false, {"the", "cat"}}}, {},
         {{"the", "3", "1"}, {"dog", "1", "2"}, {"cat", "1", "3"}}},
        {"box checked during the run", false, {"the"}, {{5, true, {"the"}}}, {},
         {{"dog", "1", "1"}, {"cat", "1", "2"}}},
        {"removed, but too short for the bounds now set", true, {"the"},
         {{2, true, {}}}, ListingFilters{true, "4", "50", false},
         {}},
        {"removed, and long enough", true, {"the"}, {{2, true, {}}},
         ListingFilters{true, "3", "50", false},
         {{"the", "3", "1"}, {"dog", "1", "2"}, {"cat", "1", "3"}}},
    };
    for (const auto& c : cases) {
        // A host that tells the list's revision moves it on at every edit.
        for (const bool withRevision : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (withRevision ? ", with revisions" : ""));
            FakeListingHost host("the cat the dog the");
            host.leaveOutStopWords = c.leaveOut;
            host.stopList = c.stopList;
            host.filters = c.filters;
            // Otherwise the revision stays unset, and the edits below leave it so. The rows have
            // to be the same either way.
            if (withRevision) host.stopListRevision = 1;
            for (const Edit& edit : c.edits) {
                host.AtEvents(edit.atEvents, [edit](FakeListingHost& h) {
                    h.leaveOutStopWords = edit.leaveOut;
                    h.stopList = edit.stopList;
                    if (h.stopListRevision) ++*h.stopListRevision;
                });
            }
            Run(host);
            EXPECT_EQ(DataRows(host.grid), c.expected);
        }
    }
}

TEST_F(StopWordsListingTest, AListWithRevisionsIsReadAgainOnlyAfterAnEdit) {
    // Read at every turn, a list of many thousand words costs the run more
    // than its text.
    std::string text;
    for (int i = 0; i < 200; ++i) text += "the cat dog ";
    FakeListingHost unchanged(text);
    unchanged.leaveOutStopWords = true;
    unchanged.stopList = {"the"};
    unchanged.stopListRevision = 5;
    Run(unchanged);
    // The text has 600 words and events come around each, so a list read at every turn would show
    // more than 500 reads.
    EXPECT_GT(unchanged.eventCalls, 500);
    EXPECT_EQ(unchanged.stopListReads, 1);
    EXPECT_EQ(DataRows(unchanged.grid), (Rows{{"dog", "200", "1"}, {"cat", "200", "2"}}));

    FakeListingHost edited(text);
    edited.leaveOutStopWords = true;
    edited.stopList = {"the"};
    edited.stopListRevision = 5;
    edited.AtEvents(100, [](FakeListingHost& h) {
        h.stopList = {"cat"};
        h.stopListRevision = 6;
    });
    // Unchecked and checked again: the list is read afresh.
    edited.AtEvents(200, [](FakeListingHost& h) { h.leaveOutStopWords = false; });
    edited.AtEvents(201, [](FakeListingHost& h) { h.leaveOutStopWords = true; });
    Run(edited);
    // One read at the start, one after the revision moves to 6 at call 100, and one when the box
    // is checked again at call 201, although the revision is still 6. The final list holds just
    // "cat", so "the" returns with all 200 occurrences.
    EXPECT_EQ(edited.stopListReads, 3);
    EXPECT_EQ(DataRows(edited.grid), (Rows{{"the", "200", "1"}, {"dog", "200", "2"}}));
}

}  // namespace
}  // namespace vocabra
