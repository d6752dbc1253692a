#include "grid_export.h"

#include "file_io.h"

namespace vocabra {

std::string FormatGrid(const ResultGrid& grid, std::string_view separator) {
    std::size_t size = 0;
    for (std::size_t row = 0; row < grid.RowCount(); ++row) {
        for (int column = 0; column < ResultGrid::kColumnCount; ++column) {
            size += grid.Cell(column, row).size();
        }
    }
    size += grid.RowCount() * (2 * separator.size() + 2);

    std::string bytes;
    bytes.reserve(size);
    for (std::size_t row = 0; row < grid.RowCount(); ++row) {
        bytes.append(grid.Cell(0, row)).append(separator);
        bytes.append(grid.Cell(1, row)).append(separator);
        bytes.append(grid.Cell(2, row)).append("\r\n");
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
