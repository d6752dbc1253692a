#pragma once

#include <string_view>

namespace vocabra::cli {

// A file mapped into memory raises SIGBUS when another process truncates it
// while it is being read. While a guard lives, a fault inside the watched
// bytes puts zero-filled pages in place of the lost ones, so reading runs on
// to its end, and Tripped() then tells that the bytes were not the file's.
// One guard at a time; the process's earlier SIGBUS action comes back after.
class TruncationGuard {
public:
    // `watched` must start on a page boundary, as a mapping does.
    explicit TruncationGuard(std::string_view watched);
    ~TruncationGuard();
    TruncationGuard(const TruncationGuard&) = delete;
    TruncationGuard& operator=(const TruncationGuard&) = delete;

    bool Tripped() const;
};

}  // namespace vocabra::cli
