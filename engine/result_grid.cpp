#include "result_grid.h"

#include <numeric>

namespace vocabra {

ResultGrid::ResultGrid(std::size_t rowCount) : rows_(rowCount), positions_(rowCount) {
    std::iota(positions_.begin(), positions_.end(), std::size_t{0});
}

void ResultGrid::SetRowCount(std::size_t rowCount) {
    if (rowCount < positions_.size()) {
        // Keep the rows that stay, in their order, and drop the others.
        std::vector<Row> kept;
        kept.reserve(rowCount);
        for (std::size_t row = 0; row < rowCount; ++row) kept.push_back(std::move(RowAt(row)));
        rows_.swap(kept);
        positions_.resize(rowCount);
        std::iota(positions_.begin(), positions_.end(), std::size_t{0});
        return;
    }
    while (positions_.size() < rowCount) {
        positions_.push_back(rows_.size());
        rows_.emplace_back();
    }
}

void ResultGrid::ReorderDataRows(const std::vector<std::size_t>& order) {
    std::vector<std::size_t> positions(positions_.size());
    positions[0] = positions_[0];
    for (std::size_t k = 0; k < order.size(); ++k) positions[k + 1] = positions_[order[k] + 1];
    positions_.swap(positions);
}

void ResultGrid::ClearRow(std::size_t row) {
    for (auto& cell : RowAt(row)) cell.clear();
}

void ResultGrid::ClearColumn(int column) {
    for (auto& row : rows_) row[column].clear();
}

void ResultGrid::ClearAll() {
    for (auto& row : rows_) {
        for (auto& cell : row) cell.clear();
    }
}

bool operator==(const ResultGrid& a, const ResultGrid& b) {
    if (a.RowCount() != b.RowCount()) return false;
    for (std::size_t row = 0; row < a.RowCount(); ++row) {
        if (a.RowAt(row) != b.RowAt(row)) return false;
    }
    return true;
}

}  // namespace vocabra
