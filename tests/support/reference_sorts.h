#pragma once

#include "collation.h"
#include "result_grid.h"

// The row sorts written out step for step, in quadratic time, as the
// program first did them. Tests hold the fast sorts to their row order;
// benchmarks measure what the fast sorts save.
namespace vocabra::reference {

// Exchange sort: for i from 1 to n-2 and j from i+1 to n-1, rows i and j
// swap whole when row i's key compares greater than row j's.
void SortGridAlpha(ResultGrid& grid, int column, const TextCollator& collator);

// Bubble passes over adjacent data rows, exchanging when the left key is
// greater, until a pass exchanges nothing. Keys are converted at every
// comparison, so an invalid key throws ConversionError during the first pass;
// the passes run on a copy, so the grid is then untouched.
void SortGridNumeric(ResultGrid& grid, int column);

}  // namespace vocabra::reference
