/*
 * Checks the alphabetical and the numeric grid sort against hand-written orders, then against
 * slower reference sorts on thousands of random grids. Row 0 holds the titles and has to stay in
 * place, so the helpers put data from row 1 on. The two sorts treat ties differently: the numeric
 * one is stable, while the alphabetical one has to reproduce the order an exchange sort leaves.
 * Whole grids are compared, which catches wrong tie orders as well as rows whose cells were
 * separated. A numeric sort that meets an invalid key throws ConversionError and has to leave the
 * grid unchanged.
 */
#include "grid_sort.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "integer_conversion.h"
#include "reference_sorts.h"

namespace vocabra {
namespace {

using Rows = std::vector<ResultGrid::Row>;

const ResultGrid::Row kTitles = {"Word", "Frequency", "Rank"};

// Data row r lands in grid row r + 1, so an empty list still gives a grid with its title row.
ResultGrid MakeGrid(const Rows& rows, const ResultGrid::Row& titles = kTitles) {
    ResultGrid grid(rows.size() + 1);
    grid.SetRow(0, titles);
    for (std::size_t r = 0; r < rows.size(); ++r) grid.SetRow(r + 1, rows[r]);
    return grid;
}

// Printed only when a comparison fails; the brackets make empty cells and stray spaces visible.
std::string Describe(const ResultGrid& grid) {
    std::ostringstream out;
    for (std::size_t r = 0; r < grid.RowCount(); ++r) {
        const auto& row = grid.RowAt(r);
        out << r << ": [" << row[0] << "] [" << row[1] << "] [" << row[2] << "]\n";
    }
    return out.str();
}

// A fixed locale, so the order does not depend on the machine running the tests.
const TextCollator& Collator() {
    // Built on the first call and shared by the tests after that; being static, it outlives every
    // reference handed out.
    static const TextCollator collator("en_US");
    return collator;
}

// Both lists leave out the title row, which the tests add through MakeGrid.
struct SortCase {
    const char* name;
    Rows rows;
    Rows expected;
};

// An exchange sort swaps a row with any later row that is strictly smaller, which can carry it
// past its equals. For b, B, a the first pass swaps b with a and gives a, B, b, so the tie is
// reversed. For b, a, B the same swap gives a, b, B and the tie keeps its order. A plain stable
// sort would fail the first of these.
TEST(GridSort, AlphaSortOrdersByWordAndKeepsTheExchangeOrderOfEqualWords) {
    const SortCase cases[] = {
        {"rows travel whole",
         {{"pear", "3", "1"}, {"Apple", "2", "2"}, {"banana", "1", "3"}},
         {{"Apple", "2", "2"}, {"banana", "1", "3"}, {"pear", "3", "1"}}},
        {"equal words, later one first",
         {{"b", "1", ""}, {"B", "2", ""}, {"a", "3", ""}},
         {{"a", "3", ""}, {"B", "2", ""}, {"b", "1", ""}}},
        {"equal words, order kept",
         {{"b", "1", ""}, {"a", "2", ""}, {"B", "3", ""}},
         {{"a", "2", ""}, {"b", "1", ""}, {"B", "3", ""}}},
        {"empty words first",
         {{"b", "1", ""}, {"", "2", ""}, {"a", "3", ""}, {"", "4", ""}},
         {{"", "2", ""}, {"", "4", ""}, {"a", "3", ""}, {"b", "1", ""}}},
        {"one data row", {{"b", "x", "y"}}, {{"b", "x", "y"}}},
        {"no data rows", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This title would sort after every word in the cases, so a sort that included row 0 would
        // move it.
        const ResultGrid::Row titles = {"zzz", "", "0"};
        ResultGrid grid = MakeGrid(c.rows, titles);
        SortGridAlpha(grid, 0, Collator());
        EXPECT_EQ(grid, MakeGrid(c.expected, titles)) << Describe(grid);
    }
}

// Keys run from -2^63 to 2^64 - 1, a span that neither a signed nor an unsigned 64-bit type covers
// alone. Comparison therefore has to handle negative keys and keys of 2^63 and more together. The
// digits as text do not count: 007 is 7 and goes after +3 but before 10.
TEST(GridSort, NumericSortIsStableAndAscendingByValue) {
    const SortCase cases[] = {
        {"by count, equal counts keep their order",
         {{"dog", "2", "1"}, {"cat", "2", "2"}, {"ant", "1", "3"}},
         {{"ant", "1", "3"}, {"dog", "2", "1"}, {"cat", "2", "2"}}},
        {"values, not texts",
         {{"a", "10", ""},
          {"b", "-1", ""},
          {"c", "2", ""},
          {"d", "-20", ""},
          {"e", "007", ""},
          {"f", "+3", ""}},
         {{"d", "-20", ""},
          {"b", "-1", ""},
          {"c", "2", ""},
          {"f", "+3", ""},
          {"e", "007", ""},
          {"a", "10", ""}}},
        {"the whole 32-bit range",
         {{"a", "2147483647", ""}, {"b", "-2147483648", ""}, {"c", "0", ""}},
         {{"b", "-2147483648", ""}, {"c", "0", ""}, {"a", "2147483647", ""}}},
        {"counts of 2^31 and more, up to the largest unsigned 64-bit number",
         {{"a", "18446744073709551615", ""},
          {"b", "2181038080", ""},
          {"c", "2147483648", ""},
          {"d", "4294967296", ""},
          {"e", "2147483647", ""},
          {"f", "9223372036854775808", ""},
          {"g", "4294967295", ""},
          {"h", "2181038080", ""}},
         {{"e", "2147483647", ""},
          {"c", "2147483648", ""},
          {"b", "2181038080", ""},
          {"h", "2181038080", ""},
          {"g", "4294967295", ""},
          {"d", "4294967296", ""},
          {"f", "9223372036854775808", ""},
          {"a", "18446744073709551615", ""}}},
        {"negative numbers of 64 bits among large counts",
         {{"a", "5000000000", ""},
          {"b", "-1", ""},
          {"c", "-9223372036854775808", ""},
          {"d", "18446744073709551615", ""},
          {"e", "-5000000000", ""},
          {"f", "0", ""}},
         {{"c", "-9223372036854775808", ""},
          {"e", "-5000000000", ""},
          {"b", "-1", ""},
          {"f", "0", ""},
          {"a", "5000000000", ""},
          {"d", "18446744073709551615", ""}}},
        {"a single row converts nothing", {{"a", "not a number", ""}}, {{"a", "not a number", ""}}},
        {"no data rows", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The title of the key column is no number, so converting row 0 along with the data would
        // throw.
        const ResultGrid::Row titles = {"Word", "x", "-9"};
        ResultGrid grid = MakeGrid(c.rows, titles);
        SortGridNumeric(grid, 1);
        EXPECT_EQ(grid, MakeGrid(c.expected, titles)) << Describe(grid);
    }
}

// The key named in the error is the first invalid one from the top: with 5, x, 3, y it is x,
// although y is invalid too. The limits are tested one step outside the range, at 2^64 and at
// -2^63 - 1.
TEST(GridSort, NumericSortNamesTheFirstInvalidKeyAndLeavesTheGridAsItWas) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"5", "x", "3", "y"}, "x"},
        {{"9", "1", "bad"}, "bad"},  // rows exchanged before the bad key is met
        {{"1", ""}, ""},
        {{"", "1"}, ""},
        {{"2", "18446744073709551616", "1"}, "18446744073709551616"},
        {{"1", "-9223372036854775809"}, "-9223372036854775809"},
        {{"4294967296", "+-5"}, "+-5"},
        {{"3", "1 ", "2"}, "1 "},
        {{"3", "0x10"}, "0x10"},
    };
    for (const auto& [keys, invalid] : cases) {
        Rows rows;
        // The index in column 0 tells the rows apart, so any row left moved after the error shows
        // in the comparison.
        for (std::size_t i = 0; i < keys.size(); ++i)
            rows.push_back({std::to_string(i), keys[i], ""});
        ResultGrid grid = MakeGrid(rows);
        const ResultGrid before = grid;
        try {
            SortGridNumeric(grid, 1);
            // Reached only if the sort returned normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "no error for " << invalid;
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), "\"" + invalid + "\" is an invalid integer");
        }
        // Undoing nothing would show here: for 9, 1, bad the grid has to read 9, 1, bad again, not
        // 1, 9, bad.
        EXPECT_EQ(grid, before) << Describe(grid);
    }
}

TEST(GridSort, SortsAfterClearingAColumn) {
    const Rows listing = {{"dog", "2", "1"}, {"cat", "2", "2"}, {"ant", "1", "3"}};

    // Frequency cleared, title cell included: Rank still sorts and Frequency stays empty.
    ResultGrid grid = MakeGrid(listing);
    // This puts ant first, so the later sort by Rank has real work to do in bringing back dog,
    // cat, ant.
    SortGridNumeric(grid, 1);
    grid.ClearColumn(1);
    EXPECT_EQ(grid.RowAt(0), (ResultGrid::Row{"Word", "", "Rank"}));
    SortGridNumeric(grid, 2);
    EXPECT_EQ(grid, MakeGrid({{"dog", "", "1"}, {"cat", "", "2"}, {"ant", "", "3"}},
                             {"Word", "", "Rank"}));
    // Sorting the cleared column would fail on its empty keys.
    EXPECT_THROW(SortGridNumeric(grid, 1), ConversionError);

    // Starts again from the full listing, because the cleared counts cannot be recovered from the
    // grid.
    grid = MakeGrid(listing);
    grid.ClearColumn(2);
    SortGridNumeric(grid, 1);
    EXPECT_EQ(grid, MakeGrid({{"ant", "1", ""}, {"dog", "2", ""}, {"cat", "2", ""}},
                             {"Word", "Frequency", ""}));
}

TEST(GridSort, StartGridIsLeftAlone) {
    ResultGrid grid;
    SortGridAlpha(grid, 0, Collator());
    EXPECT_EQ(grid, ResultGrid());
    // The start grid has many data rows with empty cells, and an empty key is an invalid integer.
    // The alphabetical sort above accepts the same cells as ties.
    EXPECT_THROW(SortGridNumeric(grid, 1), ConversionError);
    EXPECT_EQ(grid, ResultGrid());
    // Zero rows means there is not even a title row, so a sort that computes the row count minus
    // one has to guard against wrapping around.
    for (const std::size_t rowCount : {0u, 1u}) {
        ResultGrid tiny(rowCount);
        SortGridAlpha(tiny, 0, Collator());
        SortGridNumeric(tiny, 1);
        EXPECT_EQ(tiny.RowCount(), rowCount);
    }
}

// --- The fast sorts against the step-by-step procedures ---

// Few distinct keys, most of them equal to another under the comparison
// (case of A to Z, canonically equal accents, ignorable control bytes), so
// nearly every grid has several rows that tie.
const std::vector<std::string> kTieKeys = {
    "",
    "a",
    "A",
    "b",
    "B",
    "ab",
    "aB",
    "Ab",
    "\xc3\xa9",
    "\xc3\x89",
    "e\xcc\x81",
    " a",
    "\x01"
    "a",
    "\x01",      // ignored as a whole: equal to the soft hyphen, after the empty text
    "\xc2\xad",
    "a-b",
    "z",
};

// Several spellings share a value, such as 1 and 01, 2 and +2, or 0 and -0, so ties arise between
// different texts as well as equal ones.
const std::vector<std::string> kIntegerKeys = {"-1", "0", "1", "2", "3", "01", "+2", "-0", "3"};
const std::vector<std::string> kInvalidKeys = {"x", "", "1.5", " 1", "2147483648", "--1"};

template <typename Generator>
const std::string& Pick(const std::vector<std::string>& from, Generator& random) {
    // The list must not be empty: size() - 1 would wrap around to the largest std::size_t and the
    // index would run past the end.
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

// Row ids in `idColumn` make every row distinguishable, so a wrong order
// among equal keys shows.
template <typename Generator>
ResultGrid RandomGrid(std::size_t dataRows, int idColumn, const std::vector<std::string>& keys,
                      Generator& random, double invalidShare = 0) {
    std::bernoulli_distribution invalid(invalidShare);
    ResultGrid grid(dataRows + 1);
    for (int column = 0; column < ResultGrid::kColumnCount; ++column) {
        // Titles come from the tie keys whatever the data holds, so they may be smaller than the
        // data or no number at all. A sort that touched row 0 would then move it or throw.
        grid.SetCell(column, 0, Pick(kTieKeys, random));
    }
    for (std::size_t r = 1; r <= dataRows; ++r) {
        for (int column = 0; column < ResultGrid::kColumnCount; ++column) {
            // A key is drawn for the id column too and then dropped in favour of the row number.
            // Skipping that draw would shift the random sequence and change every grid after it.
            const auto& key = invalid(random) ? Pick(kInvalidKeys, random) : Pick(keys, random);
            grid.SetCell(column, r, column == idColumn ? std::to_string(r) : key);
        }
    }
    return grid;
}

TEST(GridSortOracle, AlphaSortMatchesTheExchangeSortOnRandomGrids) {
    // The fixed seed repeats the same grids on each run with the same standard library.
    // Distributions may give other values under another library, so a failing round number need
    // not carry over.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> smallSize(0, 12);
    std::uniform_int_distribution<std::size_t> largeSize(40, 250);
    for (int round = 0; round < 6000; ++round) {
        // Mostly small grids; now and then a long one with long runs of ties.
        const std::size_t dataRows = round % 200 == 0 ? largeSize(random) : smallSize(random);
        // Column 1 holds the row ids, so the key alternates between the other two. Long grids fall
        // on even rounds and are therefore sorted by column 0.
        const int keyColumn = round % 2 == 0 ? 0 : 2;
        const ResultGrid original = RandomGrid(dataRows, 1, kTieKeys, random);

        ResultGrid expected = original;
        reference::SortGridAlpha(expected, keyColumn, Collator());
        ResultGrid actual = original;
        SortGridAlpha(actual, keyColumn, Collator());
        // Stops at the first mismatch, since the message prints three whole grids.
        ASSERT_EQ(actual, expected) << "round " << round << ", column " << keyColumn << "\n"
                                    << "original:\n"
                                    << Describe(original) << "fast:\n"
                                    << Describe(actual) << "reference:\n"
                                    << Describe(expected);
    }
}

TEST(GridSortOracle, NumericSortMatchesTheBubbleSortOnRandomGrids) {
    std::mt19937 random(7031);
    std::uniform_int_distribution<std::size_t> smallSize(0, 12);
    // Beyond the size where library sorts switch from insertion sort, which
    // happens to be stable.
    std::uniform_int_distribution<std::size_t> largeSize(40, 250);
    int failures = 0;
    for (int round = 0; round < 6000; ++round) {
        // A remainder of 1 makes the round odd, so the long grids are sorted by column 2 and hold
        // integer keys only.
        const std::size_t dataRows = round % 100 == 1 ? largeSize(random) : smallSize(random);
        const int keyColumn = round % 2 == 0 ? 1 : 2;
        // Every fourth grid may hold invalid keys, in any row.
        const double invalidShare = round % 4 == 0 ? 0.08 : 0.0;
        const ResultGrid original = RandomGrid(dataRows, 0, kIntegerKeys, random, invalidShare);

        ResultGrid expected = original;
        // An empty text stands for a sort that did not throw; the messages themselves are not
        // empty, as they quote the key.
        std::string expectedError;
        try {
            reference::SortGridNumeric(expected, keyColumn);
        } catch (const ConversionError& error) {
            expectedError = error.what();
        }
        ResultGrid actual = original;
        std::string actualError;
        try {
            SortGridNumeric(actual, keyColumn);
        } catch (const ConversionError& error) {
            actualError = error.what();
        }
        // Errors are compared before the grids, so both sorts have to agree on whether a key is
        // invalid and on which one is reported first.
        ASSERT_EQ(actualError, expectedError) << "round " << round << "\n" << Describe(original);
        ASSERT_EQ(actual, expected) << "round " << round << ", column " << keyColumn << "\n"
                                    << "original:\n"
                                    << Describe(original) << "fast:\n"
                                    << Describe(actual) << "reference:\n"
                                    << Describe(expected);
        if (!expectedError.empty()) {
            ++failures;
            // The reference grid has already matched, and this also ties both to the input, so two
            // sorts that left the same half-sorted grid would still fail.
            ASSERT_EQ(actual, original);
        }
    }
    // The generator must have produced grids of both kinds for the test to mean anything.
    EXPECT_GT(failures, 100);
    // Only 1500 of the 6000 rounds can hold invalid keys. Staying under 1400 shows that some of
    // those sorted normally, for example grids with no more than one data row, where nothing is
    // converted.
    EXPECT_LT(failures, 1400);
}

}  // namespace
}  // namespace vocabra
