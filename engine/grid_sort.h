#pragma once

#include "collation.h"
#include "result_grid.h"

namespace vocabra {

// Orders the data rows by the key column as the program's exchange sort
// does, rows with equal keys included, in O(n log n). Row 0 stays put.
void SortGridAlpha(ResultGrid& grid, int column, const TextCollator& collator);

// Stable ascending sort of the data rows by the key column read as whole
// numbers of up to 64 bits, signed or not (SortKeyToInteger). Every key is converted before any row moves, so a key that
// is not a number throws ConversionError and leaves the grid as it was.
// With fewer than two data rows nothing is converted.
void SortGridNumeric(ResultGrid& grid, int column);

}  // namespace vocabra
