/*
 * Turns a rectangle of grid cells into one string and saves whole grids as text files. Both save
 * functions go through FormatGrid, which passes the full range to FormatCells, and they differ
 * only in the separator. The string is complete before WriteFileAtomically is called.
 */
#include "grid_export.h"

#include "file_io.h"

namespace vocabra {

std::string FormatGrid(const ResultGrid& grid, std::string_view separator) {
    return FormatCells(grid, {0, grid.RowCount(), 0, ResultGrid::kColumnCount}, separator);
}

std::string FormatCells(const ResultGrid& grid, const CellRange& range, std::string_view separator) {
    // Besides giving an empty string, this keeps columns - 1 below from wrapping around at zero
    // columns.
    if (range.firstRow >= range.endRow || range.firstColumn >= range.endColumn) return {};
    const auto columns = static_cast<std::size_t>(range.endColumn - range.firstColumn);
    // Separators and line ends first: 2 rows of 3 columns with a two-byte separator take 2 * (2 *
    // 2 + 2) = 12 bytes. The loop adds the cells.
    std::size_t size = (range.endRow - range.firstRow) * ((columns - 1) * separator.size() + 2);
    for (std::size_t row = range.firstRow; row < range.endRow; ++row) {
        for (int column = range.firstColumn; column < range.endColumn; ++column) {
            size += grid.Cell(column, row).size();
        }
    }

    std::string bytes;
    bytes.reserve(size);
    for (std::size_t row = range.firstRow; row < range.endRow; ++row) {
        bytes.append(grid.Cell(range.firstColumn, row));
        for (int column = range.firstColumn + 1; column < range.endColumn; ++column) {
            bytes.append(separator).append(grid.Cell(column, row));
        }
        bytes.append("\r\n");
    }
    return bytes;
}

void SaveGridText(const ResultGrid& grid, const std::string& path) {
    WriteFileAtomically(path, FormatGrid(grid, kTextFileSeparator), NoRoomBeside::WriteInPlace,
                        PipeWithoutReader::Fail);
}

void SaveGridCsv(const ResultGrid& grid, const std::string& path) {
    WriteFileAtomically(path, FormatGrid(grid, kCsvSeparator), NoRoomBeside::WriteInPlace,
                        PipeWithoutReader::Fail);
}

}  // namespace vocabra
