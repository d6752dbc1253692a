#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vocabra {

// Makes every block of a megabyte or more go back to the system when it
// is freed. A listing's large tables are built, copied once and dropped;
// otherwise the allocator raises its threshold and keeps them, and the next
// ones come on top. For the start of a program.
void ReturnLargeBlocksWhenFreed();

// The allocator's settings with large pages asked for its large blocks, or
// nothing when `current` (empty when none are set) says already whether to
// use them. Tables of millions of words are read at random: with large
// pages they cost a fraction of the page faults and address translations.
std::optional<std::string> SettingsWithLargePages(std::string_view current);

// Starts the program again with those settings, which the allocator reads
// only as a program starts; `argv` as main received it. In the restarted
// program, which comes to the same call, it gives back the environment the
// program was started with, so whatever it starts in turn sees no
// difference. Returns there, when nothing needs to change, or when the
// restart fails: the program then goes on as it is. For before anything is
// read or written.
void RestartWithLargePages(char** argv);

}  // namespace vocabra
