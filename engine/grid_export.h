#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "result_grid.h"

namespace vocabra {

// Every row from the title row on: the three cells joined by `separator`,
// CR LF after each row, the last one included. No quoting, no byte-order mark.
std::string FormatGrid(const ResultGrid& grid, std::string_view separator);

// A rectangle of the grid's cells: rows [firstRow, endRow), the title row
// being row 0, and columns [firstColumn, endColumn).
struct CellRange {
    std::size_t firstRow = 0;
    std::size_t endRow = 0;
    int firstColumn = 0;
    int endColumn = 0;
};

// The cells of `range` as FormatGrid writes a row's: joined by `separator`,
// CR LF after each row.
std::string FormatCells(const ResultGrid& grid, const CellRange& range, std::string_view separator);

inline constexpr std::string_view kTextFileSeparator = "\t\t";
inline constexpr std::string_view kCsvSeparator = ";";
inline constexpr std::string_view kClipboardSeparator = "\t";

// The results files, as the window saves them: a file that cannot be
// replaced is written where it stands, and a pipe that nothing reads fails
// at once (see WriteFileAtomically). A failed write throws IoError.
void SaveGridText(const ResultGrid& grid, const std::string& path);
void SaveGridCsv(const ResultGrid& grid, const std::string& path);

}  // namespace vocabra
