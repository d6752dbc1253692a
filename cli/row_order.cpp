/*
 * Sorts the grid, then reverses it, then cuts it, so the cut keeps the first rows of the final
 * order. Row 0 holds the titles; reversing and cutting count without it and need it to be there.
 */
#include "row_order.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "collation.h"
#include "grid_sort.h"

namespace vocabra::cli {
namespace {

// The sort buttons, each with its guard on the first data row's key cell.
void ApplySort(ResultGrid& grid, SortOrder order) {
    const auto keyPresent = [&](int column) {
        return grid.RowCount() > 1 && !grid.Cell(column, 1).empty();
    };
    switch (order) {
        case SortOrder::None:
            break;
        case SortOrder::Alpha:
            if (keyPresent(0)) SortGridAlpha(grid, 0, TextCollator());
            break;
        case SortOrder::Frequency:
            if (keyPresent(1)) SortGridNumeric(grid, 1);
            break;
        case SortOrder::Rank:
            if (keyPresent(2)) SortGridNumeric(grid, 2);
            break;
    }
}

void ReverseDataRows(ResultGrid& grid) {
    std::vector<std::size_t> order(grid.RowCount() - 1);
    // Filled from the back: three data rows give 2, 1, 0.
    std::iota(order.rbegin(), order.rend(), std::size_t{0});
    grid.ReorderDataRows(order);
}

}  // namespace

void OrderRows(ResultGrid& grid, const CountOptions& options) {
    ApplySort(grid, options.sort);
    if (options.reverse) ReverseDataRows(grid);
    // Ten data rows and a top of 3 leave 4 rows, titles included; a larger top drops nothing.
    if (options.top) grid.SetRowCount(std::min(grid.RowCount() - 1, *options.top) + 1);
}

}  // namespace vocabra::cli
