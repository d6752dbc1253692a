/*
 * Orders a grid's data rows in place by one column: by exchanges of whole rows through the
 * collator, or by bubble passes over copies with the keys read as integers. Row 0 is neither read
 * nor moved in either sort.
 */
#include "reference_sorts.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "integer_conversion.h"

namespace vocabra::reference {

void SortGridAlpha(ResultGrid& grid, int column, const TextCollator& collator) {
    const std::size_t n = grid.RowCount();
    // "For i from 1 to n-2" is empty when there are fewer than two data rows.
    for (std::size_t i = 1; i + 2 <= n; ++i) {
        for (std::size_t j = i + 1; j <= n - 1; ++j) {
            if (collator.Compare(grid.Cell(column, i), grid.Cell(column, j)) > 0) {
                // A copy, as row i is overwritten next. Equal keys can change places: b1 b2 a
                // becomes a b2 b1.
                const ResultGrid::Row held = grid.RowAt(i);
                grid.SetRow(i, grid.RowAt(j));
                grid.SetRow(j, held);
            }
        }
    }
}

void SortGridNumeric(ResultGrid& grid, int column) {
    const std::size_t n = grid.RowCount();
    // Without this, n - 1 would wrap to a huge count when n is 0.
    if (n < 2) return;

    struct Entry {
        std::string key;
        ResultGrid::Row cells;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 1; i <= n - 1; ++i)
        entries.push_back({std::string(grid.Cell(column, i)), grid.RowAt(i)});

    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t k = 0; k + 1 < entries.size(); ++k) {
            const auto left = SortKeyToInteger(entries[k].key);
            const auto right = SortKeyToInteger(entries[k + 1].key);
            // Strictly greater: if equal keys were swapped too, the passes would never end.
            if (left > right) {
                std::swap(entries[k], entries[k + 1]);
                exchanged = true;
            }
        }
    }

    for (std::size_t k = 0; k < entries.size(); ++k) grid.SetRow(k + 1, entries[k].cells);
}

}  // namespace vocabra::reference
