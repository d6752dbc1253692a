#pragma once

#include <string>
#include <string_view>

#include "result_grid.h"

namespace vocabra {

// Every row from the title row on: the three cells joined by `separator`,
// CR LF after each row, the last one included. No quoting, no byte-order mark.
std::string FormatGrid(const ResultGrid& grid, std::string_view separator);

inline constexpr std::string_view kTextFileSeparator = "\t\t";
inline constexpr std::string_view kCsvSeparator = ";";
inline constexpr std::string_view kClipboardSeparator = "\t";

// The results files, as the window saves them: a file that cannot be
// replaced is written where it stands, and a pipe that nothing reads fails
// at once (see WriteFileAtomically). A failed write throws IoError.
void SaveGridText(const ResultGrid& grid, const std::string& path);
void SaveGridCsv(const ResultGrid& grid, const std::string& path);

}  // namespace vocabra
