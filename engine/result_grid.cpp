#include "result_grid.h"

namespace vocabra {

void ResultGrid::ClearRow(std::size_t row) {
    for (auto& cell : rows_[row]) cell.clear();
}

void ResultGrid::ClearColumn(int column) {
    for (auto& row : rows_) row[column].clear();
}

void ResultGrid::ClearAll() {
    for (auto& row : rows_) {
        for (auto& cell : row) cell.clear();
    }
}

}  // namespace vocabra
