#pragma once

#include <optional>

// What `vocabra --help` and `vocabra --version` print, as every program on
// the system answers them, without opening a window: the exit status once
// printed, or nothing when the window is to open. Any other arguments are
// Qt's.
std::optional<int> answerInformationOptions(int argc, char* argv[]);
