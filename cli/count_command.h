#pragma once

#include "options.h"

namespace vocabra::cli {

// Exit statuses of vocabra-count.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitInvalidInput = 1;  // text, bound or Seek List
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFileError = 3;
inline constexpr int kExitOutOfMemory = 4;

// Reads the inputs, lists them as "List!" would with the given settings,
// sorts and writes the grid. Errors go to standard error; returns the exit
// status.
int RunCountCommand(const CountOptions& options);

}  // namespace vocabra::cli
