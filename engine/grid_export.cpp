#include "grid_export.h"

#include "file_io.h"

namespace vocabra {

std::string FormatGrid(const ResultGrid& grid, std::string_view separator) {
    std::size_t size = 0;
    for (std::size_t row = 0; row < grid.RowCount(); ++row) {
        for (const auto& cell : grid.RowAt(row)) size += cell.size();
    }
    size += grid.RowCount() * (2 * separator.size() + 2);

    std::string bytes;
    bytes.reserve(size);
    for (std::size_t row = 0; row < grid.RowCount(); ++row) {
        const auto& cells = grid.RowAt(row);
        bytes.append(cells[0]).append(separator);
        bytes.append(cells[1]).append(separator);
        bytes.append(cells[2]).append("\r\n");
    }
    return bytes;
}

void SaveGridText(const ResultGrid& grid, const std::string& path) {
    WriteFileAtomically(path, FormatGrid(grid, kTextFileSeparator));
}

void SaveGridCsv(const ResultGrid& grid, const std::string& path) {
    WriteFileAtomically(path, FormatGrid(grid, kCsvSeparator));
}

}  // namespace vocabra
