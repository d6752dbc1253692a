#pragma once

#include "options.h"
#include "result_grid.h"

namespace vocabra::cli {

// Puts the listed rows in the order the command line asks for: presses the
// sort button, reverses the data rows, keeps the first --top of them.
void OrderRows(ResultGrid& grid, const CountOptions& options);

}  // namespace vocabra::cli
