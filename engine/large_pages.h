#pragma once

#include <cstddef>

namespace vocabra {

// Blocks of whole 2 MiB pages straight from the system, for the arrays that
// grow to megabytes while a large text is counted. The system hands out a
// block of whole large pages at a large-page boundary and, asked to, backs
// it with large pages: one page fault where 512 small ones would be, which
// on some machines is a tenth of a count. New blocks read as zeros.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

constexpr std::size_t RoundUpToLargePages(std::size_t bytes) {
    return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

// `bytes` and `newBytes` are whole large pages; each call gives nullptr when
// the system has no room, and RemapLargePages then leaves `block` as it was.
void* MapLargePages(std::size_t bytes);
void* RemapLargePages(void* block, std::size_t bytes, std::size_t newBytes);
void UnmapLargePages(void* block, std::size_t bytes);

}  // namespace vocabra
