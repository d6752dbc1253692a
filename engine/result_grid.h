#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vocabra {

// The result table: exactly three columns of text cells; row 0 is the title
// row, rows 1 to RowCount()-1 are data rows. A value type, so a command can
// work on a copy and hand the result back whole.
class ResultGrid {
public:
    static constexpr int kColumnCount = 3;
    static constexpr std::size_t kInitialRowCount = 500;
    using Row = std::array<std::string, kColumnCount>;

    ResultGrid() : rows_(kInitialRowCount) {}
    explicit ResultGrid(std::size_t rowCount) : rows_(rowCount) {}

    std::size_t RowCount() const { return rows_.size(); }
    // New rows are empty; removed rows are gone.
    void SetRowCount(std::size_t rowCount) { rows_.resize(rowCount); }

    const std::string& Cell(int column, std::size_t row) const { return rows_[row][column]; }
    void SetCell(int column, std::size_t row, std::string_view text) {
        rows_[row][column].assign(text);
    }

    const Row& RowAt(std::size_t row) const { return rows_[row]; }
    Row& RowAt(std::size_t row) { return rows_[row]; }

    void ClearRow(std::size_t row);
    void ClearColumn(int column);
    void ClearAll();

    bool operator==(const ResultGrid&) const = default;

private:
    std::vector<Row> rows_;
};

}  // namespace vocabra
