/*
 * Pins the exact bytes a result grid turns into when it is saved or copied. FormatGrid and
 * FormatCells are held against spelled-out texts. The file test then compares what the two save
 * functions wrote with FormatGrid's output, so it relies on the formatting tests for the bytes
 * themselves.
 */
#include "grid_export.h"

#include <gtest/gtest.h>

#include <string>

#include "file_io.h"
#include "temp_folder.h"

namespace vocabra {
namespace {

std::string Repeat(const std::string& line, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += line;
    return text;
}

// Gathers the awkward cells: a non-ASCII word, a cell holding the CSV separator and quotes, an
// empty middle cell and an untouched row. The expected texts below change with any edit here.
ResultGrid SmallGrid() {
    ResultGrid grid(4);
    grid.SetRow(0, {"Word", "Frequency", "Rank"});
    grid.SetRow(1, {"caf\xc3\xa9", "12", "1"});
    grid.SetRow(2, {"a;b \"q\"", "", "2"});  // exported as is: no quoting
    return grid;                              // row 3 stays empty
}

struct FormatCase {
    const char* name;
    std::string_view separator;
    std::string small;
    std::string emptyRow;
};

const FormatCase kFormats[] = {
    {"text file", kTextFileSeparator,
     "Word\t\tFrequency\t\tRank\r\ncaf\xc3\xa9\t\t12\t\t1\r\na;b \"q\"\t\t\t\t2\r\n\t\t\t\t\r\n",
     "\t\t\t\t\r\n"},
    {"CSV file", kCsvSeparator, "Word;Frequency;Rank\r\ncaf\xc3\xa9;12;1\r\na;b \"q\";;2\r\n;;\r\n",
     ";;\r\n"},
    {"clipboard", kClipboardSeparator,
     "Word\tFrequency\tRank\r\ncaf\xc3\xa9\t12\t1\r\na;b \"q\"\t\t2\r\n\t\t\r\n", "\t\t\r\n"},
};

TEST(GridExport, FormatsEveryRowByteForByte) {
    for (const auto& format : kFormats) {
        SCOPED_TRACE(format.name);
        EXPECT_EQ(FormatGrid(SmallGrid(), format.separator), format.small);
        // A default grid has 500 rows, and three empty cells still give two separators and a line
        // end.
        EXPECT_EQ(FormatGrid(ResultGrid(), format.separator), Repeat(format.emptyRow, 500));
    }
}

TEST(GridExport, FormatsARectangleOfCellsAsTheClipboardTakesThem) {
    const struct {
        const char* name;
        // Half-open bounds: first row, end row, first column, end column. {1, 3, 1, 3} takes
        // columns 1 and 2 of rows 1 and 2, while {2, 2, 0, 3} holds no row and gives an empty
        // text.
        CellRange range;
        std::string expected;
    } cases[] = {
        {"one cell", {1, 2, 0, 1}, "caf\xc3\xa9\r\n"},
        {"one empty cell", {2, 3, 1, 2}, "\r\n"},
        {"a column", {1, 4, 2, 3}, "1\r\n2\r\n\r\n"},
        {"two rows, the last two columns", {1, 3, 1, 3}, "12\t1\r\n\t2\r\n"},
        {"with the title row", {0, 2, 0, 2}, "Word\tFrequency\r\ncaf\xc3\xa9\t12\r\n"},
        {"nothing", {2, 2, 0, 3}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatCells(SmallGrid(), c.range, kClipboardSeparator), c.expected);
    }
}

TEST(GridExport, TitleCellsAreExportedEvenWhenCleared) {
    ResultGrid grid = SmallGrid();
    grid.ClearColumn(1);
    // The prefix is 4 + 4 + 4 + 2 bytes: the cleared title keeps the double tab on both sides, so
    // Rank stays in the third column.
    EXPECT_EQ(FormatGrid(grid, kTextFileSeparator).substr(0, 14), "Word\t\t\t\tRank\r\n");
    EXPECT_EQ(FormatGrid(grid, kCsvSeparator).substr(0, 12), "Word;;Rank\r\n");
}

TEST(GridExport, SavedFilesHoldExactlyTheFormattedBytes) {
    testsupport::TempFolder folder;
    for (const auto& grid : {SmallGrid(), ResultGrid()}) {
        // The second grid is saved under the same names, so a save has to replace the earlier
        // content.
        SaveGridText(grid, folder.File("results.txt"));
        SaveGridCsv(grid, folder.File("results.csv"));
        EXPECT_EQ(ReadWholeFile(folder.File("results.txt")), FormatGrid(grid, "\t\t"));
        EXPECT_EQ(ReadWholeFile(folder.File("results.csv")), FormatGrid(grid, ";"));
    }
}

}  // namespace
}  // namespace vocabra
