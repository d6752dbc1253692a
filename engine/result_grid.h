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
//
// Rows are stored once and reached through a table of positions, so a sort
// reorders small numbers instead of moving rows of text.
class ResultGrid {
public:
    static constexpr int kColumnCount = 3;
    static constexpr std::size_t kInitialRowCount = 500;
    using Row = std::array<std::string, kColumnCount>;

    ResultGrid() : ResultGrid(kInitialRowCount) {}
    explicit ResultGrid(std::size_t rowCount);

    std::size_t RowCount() const { return positions_.size(); }
    // New rows are empty; removed rows are gone.
    void SetRowCount(std::size_t rowCount);

    const std::string& Cell(int column, std::size_t row) const { return RowAt(row)[column]; }
    void SetCell(int column, std::size_t row, std::string_view text) { RowAt(row)[column].assign(text); }

    const Row& RowAt(std::size_t row) const { return rows_[positions_[row]]; }
    Row& RowAt(std::size_t row) { return rows_[positions_[row]]; }

    // Puts data row order[k] + 1 at row k + 1, for k from 0.
    void ReorderDataRows(const std::vector<std::size_t>& order);

    void ClearRow(std::size_t row);
    void ClearColumn(int column);
    void ClearAll();

    friend bool operator==(const ResultGrid& a, const ResultGrid& b);

private:
    std::vector<Row> rows_;
    std::vector<std::size_t> positions_;  // row number -> index in rows_
};

}  // namespace vocabra
