#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "options.h"
#include "result_grid.h"

namespace vocabra::cli {

// The grid in the chosen output format, every row of it.
std::string FormatResult(const ResultGrid& grid, OutputFormat format);

// Writes the bytes to `path` atomically, or to standard output in one
// piece. Throws FileError "Unable to create file ..." for `path`, or
// "Unable to write standard output", with the system's reason.
void WriteResult(std::string_view bytes, const std::optional<std::string>& path);

}  // namespace vocabra::cli
