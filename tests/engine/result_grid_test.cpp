/*
 * Applies the same changes to a ResultGrid and to a plain vector of rows, then compares the two
 * cell by cell. Short texts sit in the cell itself and longer ones in a shared arena, so the tests
 * move texts between the two, reorder and drop rows, and copy grids, looking for cells that change
 * when they should not. They also limit how many arena bytes may remain once texts are overwritten
 * or cleared. The model must follow each change to the grid, or later comparisons lose their
 * meaning.
 */
#include "result_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vocabra {
namespace {

using Rows = std::vector<ResultGrid::Row>;

// `length` bytes that run through every byte value, NUL and 0xFF included;
// texts of one length differ by seed.
std::string Text(std::size_t length, unsigned seed) {
    // 131 is odd, so multiplying by it passes through all 256 byte values before repeating. The
    // length does not enter the formula: Text(7, 2) is exactly the first seven bytes of Text(8,
    // 2), which the equality test relies on.
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>((i * 131 + seed * 7 + 1) % 256);
    return text;
}

// Compares without printing megabytes on a mismatch.
testing::AssertionResult SameText(std::string_view got, std::string_view want) {
    if (got == want) return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure();
    failure << "got " << got.size() << " bytes, want " << want.size();
    // Passing both end iterators keeps this within the shorter text. If one is a prefix of the
    // other, the reported position is the shorter length: 7 for seven bytes against eight.
    const auto at = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    failure << ", first difference at byte " << (at.first - got.begin());
    return failure;
}

testing::AssertionResult Matches(const ResultGrid& grid, const Rows& model) {
    // Has to come first, since the loops below take their bounds from the model and would read
    // past the end of a shorter grid.
    if (grid.RowCount() != model.size()) {
        return testing::AssertionFailure() << grid.RowCount() << " rows, want " << model.size();
    }
    for (std::size_t row = 0; row < model.size(); ++row) {
        for (int column = 0; column < ResultGrid::kColumnCount; ++column) {
            auto result =
                SameText(grid.Cell(column, row), model[row][static_cast<std::size_t>(column)]);
            if (!result) return result << " in column " << column << " of row " << row;
        }
        // Reads the row a second time through RowAt, so that both ways of reading must agree with
        // the model.
        if (grid.RowAt(row) != model[row])
            return testing::AssertionFailure() << "RowAt(" << row << ")";
    }
    return testing::AssertionSuccess();
}

std::size_t LongBytes(const Rows& model) {
    std::size_t bytes = 0;
    for (const auto& row : model) {
        for (const auto& cell : row) {
            // Texts up to the inline length take no arena space and are left out, which makes this
            // the least the arena must hold when no text is shared.
            if (cell.size() > ResultGrid::kInlineLength) bytes += cell.size();
        }
    }
    return bytes;
}

// The arena's garbage stays under half of it, past a few kilobytes.
testing::AssertionResult ArenaBounded(const ResultGrid& grid, const Rows& model) {
    const std::size_t live = LongBytes(model);
    // The fixed 8192 bytes let a small arena keep its garbage: with 100 live bytes up to 8392 are
    // accepted, with 100000 up to 208192.
    if (grid.TextBytes() <= 2 * live + 8192) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << grid.TextBytes() << " arena bytes for " << live << " of text";
}

// The text is a separate string and not a view into the grid; that harder case has a test of its
// own.
void Set(ResultGrid& grid, Rows& model, int column, std::size_t row, const std::string& text) {
    grid.SetCell(column, row, text);
    model[row][static_cast<std::size_t>(column)] = text;
}

TEST(ResultGrid, StoresTextOfEveryLength) {
    constexpr std::size_t kEightMiB = std::size_t{1} << 23;
    const std::vector<std::string> texts = {
        "",
        Text(1, 0),
        std::string(1, '\0'),
        Text(7, 1),
        std::string(7, '\xff'),
        std::string(7, '\0'),
        Text(8, 2),
        std::string(8, '\xff'),
        Text(9, 3),
        Text(255, 4),
        Text(65536, 5),
        // Around the longest length a cell holds itself, and past 8 MiB.
        Text(kEightMiB - 2, 6),
        Text(kEightMiB - 1, 7),
        Text(kEightMiB, 8),
        Text(kEightMiB + 9, 9),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::Message() << text.size() << " bytes");
        ResultGrid grid(3);
        Rows model(3);
        // Neighbours are written both before and after the cell under test, so a text that spills
        // over or a misplaced offset damages one of them.
        Set(grid, model, 1, 1, "left");
        Set(grid, model, 2, 1, Text(20, 10));
        Set(grid, model, 0, 2, Text(30, 11));
        Set(grid, model, 0, 1, text);
        Set(grid, model, 2, 2, text);
        Set(grid, model, 1, 2, "after");
        EXPECT_TRUE(Matches(grid, model));
        // The copy is compared in full as well, since it has to bring along the arena texts and
        // not just the cells.
        const ResultGrid copy = grid;
        EXPECT_TRUE(Matches(copy, model));
    }
}

TEST(ResultGrid, OverwritesBetweenInlineAndArenaText) {
    const std::size_t lengths[] = {0, 5, 7, 8, 30, 5000};
    for (std::size_t from : lengths) {
        for (std::size_t to : lengths) {
            SCOPED_TRACE(testing::Message() << from << " bytes, then " << to);
            ResultGrid grid(2);
            Rows model(2);
            Set(grid, model, 1, 1, Text(40, 1));
            Set(grid, model, 0, 0, Text(9, 2));
            // The two writes use different seeds, so even with equal lengths, such as 30 then 30,
            // a leftover of the first text would be noticed.
            Set(grid, model, 0, 1, Text(from, 3));
            Set(grid, model, 0, 1, Text(to, 4));
            EXPECT_TRUE(Matches(grid, model));
            Set(grid, model, 1, 1, "");
            Set(grid, model, 0, 0, "short");
            EXPECT_TRUE(Matches(grid, model));
            // The other two cells are short by now, so a short text here leaves nothing long in
            // the grid. The arena must then be completely empty, a stricter demand than the usual
            // bound on garbage.
            if (to <= ResultGrid::kInlineLength) {
                EXPECT_EQ(grid.TextBytes(), 0u) << "no long text is left";
            }
        }
    }
}

TEST(ResultGrid, TakesViewsOfItsOwnCells) {
    // Each copy grows the arena, which moves while the view points into it.
    ResultGrid grid(300);
    Rows model(300);
    Set(grid, model, 0, 0, Text(1000, 1));
    Set(grid, model, 1, 0, "abc");
    for (std::size_t row = 1; row < grid.RowCount(); ++row) {
        // The argument is a view into storage that this very call may move, so the text must
        // survive the move before it is copied. 299 such copies of 1000 bytes make growth certain
        // to happen on the way.
        grid.SetCell(0, row, grid.Cell(0, row - 1));
        grid.SetCell(1, row, grid.Cell(1, row - 1));
        model[row] = model[row - 1];
    }
    // Writing a cell onto itself must leave it as it was; the model therefore needs no change.
    grid.SetCell(0, 0, grid.Cell(0, 0));
    grid.SetCell(1, 0, grid.Cell(1, 0));
    grid.SetCell(2, 5, grid.Cell(0, 7));
    model[5][2] = model[7][0];
    EXPECT_TRUE(Matches(grid, model));
}

TEST(ResultGrid, CompactingKeepsEveryOtherCell) {
    ResultGrid grid(101);
    Rows model(101);
    for (std::size_t row = 0; row < model.size(); ++row) {
        for (int column = 0; column < ResultGrid::kColumnCount; ++column) {
            Set(grid, model, column, row,
                Text(20 + (row * 3 + static_cast<std::size_t>(column)) % 50, 0));
        }
    }
    // Stored rows no longer in row order.
    std::vector<std::size_t> order(100);
    // 37 and 100 have no common factor, so this visits each data row once: 0, 37, 74, 11 and so
    // on.
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = (k * 37) % 100;
    grid.ReorderDataRows(order);
    Rows reordered = model;
    // The order counts data rows from zero and leaves the header in row 0 alone, hence the + 1 on
    // both sides: new row 2 takes old row 38. Reading from the untouched model avoids picking up
    // rows already replaced.
    for (std::size_t k = 0; k < order.size(); ++k) reordered[k + 1] = model[order[k] + 1];
    model = reordered;
    ASSERT_TRUE(Matches(grid, model));

    for (unsigned round = 1; round <= 60; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        for (std::size_t row = 0; row < model.size(); ++row) {
            for (int column = 0; column < ResultGrid::kColumnCount; ++column) {
                // Rewrites one half of the cells like a chessboard and the other half in the next
                // round, so each rewritten cell has neighbours that must come through unchanged.
                if ((row + static_cast<std::size_t>(column) + round) % 2 != 0) continue;
                // Now and then a cell goes inline, or empty.
                const std::size_t length =
                    (row + round) % 7 == 0 ? round % 8 : 10 + (row * round) % 60;
                Set(grid, model, column, row, Text(length, round));
            }
        }
        // Stops at the first mismatch, because later rounds build on this state.
        ASSERT_TRUE(Matches(grid, model));
        ASSERT_TRUE(ArenaBounded(grid, model));
    }
}

TEST(ResultGrid, ClearsRowsColumnsAndEverything) {
    const auto filled = [](Rows& model) {
        // Starts from a fresh grid and model on each call, so what one clearing left behind cannot
        // hide a mistake in the next.
        ResultGrid grid(5);
        model.assign(5, {});
        for (std::size_t row = 0; row < 5; ++row) {
            Set(grid, model, 0, row, Text(3000 + row, 1));
            Set(grid, model, 1, row, Text(row, 2));
            Set(grid, model, 2, row, Text(9 + row, 3));
        }
        return grid;
    };
    Rows model;

    ResultGrid grid = filled(model);
    grid.ClearRow(2);
    model[2] = {};
    EXPECT_TRUE(Matches(grid, model));
    EXPECT_TRUE(ArenaBounded(grid, model));

    grid = filled(model);
    grid.ClearColumn(0);
    for (auto& row : model) row[0].clear();
    EXPECT_TRUE(Matches(grid, model));
    // Column 0 held 15010 bytes and column 2 holds 55, so the bound is at most 8302: it is met
    // only if the cleared text was really given back.
    EXPECT_TRUE(ArenaBounded(grid, model)) << "the long column is gone";
    grid.ClearColumn(2);
    for (auto& row : model) row[2].clear();
    EXPECT_TRUE(Matches(grid, model));
    EXPECT_EQ(grid.TextBytes(), 0u) << "no long text is left";

    grid = filled(model);
    grid.ClearAll();
    EXPECT_TRUE(Matches(grid, Rows(5)));
    EXPECT_EQ(grid.TextBytes(), 0u);
    // Still usable afterwards.
    grid.SetCell(1, 4, Text(12, 4));
    EXPECT_EQ(grid.Cell(1, 4), Text(12, 4));
}

TEST(ResultGrid, SetRowCountKeepsReorderedRows) {
    ResultGrid grid(6);
    Rows model(6);
    for (std::size_t row = 0; row < 6; ++row) {
        grid.SetRow(
            row, {Text(2000 + row, 1), std::to_string(row), Text(8, static_cast<unsigned>(row))});
        // The model is read back from the grid, so this test checks that rows survive later
        // changes, not that SetRow stored them correctly.
        model[row] = grid.RowAt(row);
    }
    grid.ReorderDataRows({4, 2, 0, 3, 1});
    // Positions 4, 2, 0, 3, 1 count from the first data row, so the rows now come from old rows 5,
    // 3, 1, 4 and 2.
    model = {model[0], model[5], model[3], model[1], model[4], model[2]};
    ASSERT_TRUE(Matches(grid, model));

    // Rows are dropped by their present position: old rows 4 and 2 go, although old row 5 was
    // stored after them and stays.
    grid.SetRowCount(4);
    model.resize(4);
    EXPECT_TRUE(Matches(grid, model));
    EXPECT_TRUE(ArenaBounded(grid, model));

    // The added rows must come out empty and not show texts of the rows dropped just before.
    grid.SetRowCount(8);
    model.resize(8);
    EXPECT_TRUE(Matches(grid, model));
    grid.SetRow(7, {"new", Text(50, 2), ""});
    grid.SetCell(1, 4, "4");
    model[7] = {"new", Text(50, 2), ""};
    model[4][1] = "4";
    EXPECT_TRUE(Matches(grid, model));

    grid.SetRowCount(1);
    EXPECT_TRUE(Matches(grid, {model[0]}));
}

TEST(ResultGrid, RefusesMoreRowsThanItsPositionsHold) {
    EXPECT_THROW(ResultGrid(ResultGrid::kMaxRowCount + 1), std::length_error);
    ResultGrid grid(2);
    grid.SetRow(1, {"a", Text(20, 1), "1"});
    EXPECT_THROW(grid.SetRowCount(ResultGrid::kMaxRowCount + 1), std::length_error);
    // A refused size must leave the grid as it was, with both its rows and their texts.
    EXPECT_TRUE(Matches(grid, {{}, {"a", Text(20, 1), "1"}}));
}

TEST(ResultGrid, EqualityComparesTextsNotStorage) {
    const Rows rows = {
        {"Word", "Frequency", "Rank"}, {Text(30, 1), "12", "1"}, {"cat", Text(8, 2), "2"}};
    ResultGrid plain(3);
    for (std::size_t row = 0; row < 3; ++row) plain.SetRow(row, rows[row]);

    ResultGrid reordered(3);
    reordered.SetRow(0, rows[0]);
    reordered.SetRow(1, rows[2]);
    reordered.SetRow(2, rows[1]);
    // Swapping the two data rows back gives the same visible order as in the plain grid, while
    // they were stored the other way round.
    reordered.ReorderDataRows({1, 0});
    EXPECT_TRUE(plain == reordered);

    ResultGrid overwritten = plain;
    overwritten.SetCell(0, 1, Text(5000, 3));
    EXPECT_FALSE(plain == overwritten);
    // Restores the original text after a far longer one, so the two grids read alike though their
    // arenas have different histories.
    overwritten.SetCell(0, 1, rows[1][0]);
    EXPECT_TRUE(plain == overwritten) << "garbage in the arena is no difference";

    ResultGrid other = plain;
    other.SetCell(1, 2, Text(8, 3));
    EXPECT_FALSE(plain == other);
    other = plain;
    other.SetCell(1, 2, Text(7, 2));
    EXPECT_FALSE(plain == other) << "a prefix is not the text";
    other = plain;
    // The added row is empty, yet it counts: grids with different numbers of rows are unequal even
    // when their texts agree.
    other.SetRowCount(4);
    EXPECT_FALSE(plain == other);
    EXPECT_TRUE(ResultGrid(2) == ResultGrid(2));
}

}  // namespace
}  // namespace vocabra
