#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace vocabra {

// Blocks of whole 2 MiB pages straight from the system, for the arrays that
// grow to megabytes while a large text is counted. Each block starts at a
// large-page boundary and is asked to be backed by large pages: one page
// fault where 512 small ones would be, which on some machines is a tenth
// of a count. New blocks read as zeros.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// Where the arrays below start to take large pages: from half a large page
// on, the last page is at least half used, and an array of tens of
// thousands of words already gains.
inline constexpr std::size_t kLargePagesFrom = kLargePageBytes / 2;

constexpr std::size_t RoundUpToLargePages(std::size_t bytes) {
    return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

// The most values of `valueSize` bytes whose block, rounded up to whole
// large pages and given the extra page a mapping asks for, still has a size.
constexpr std::size_t MostValuesForLargePages(std::size_t valueSize) {
    return (static_cast<std::size_t>(-1) - 2 * kLargePageBytes) / valueSize;
}

// `bytes` and `newBytes` are whole large pages, `newBytes` more than
// `bytes`; each call gives nullptr when the system has no room, and
// RemapLargePages then leaves `block` as it was.
void* MapLargePages(std::size_t bytes);
void* RemapLargePages(void* block, std::size_t bytes, std::size_t newBytes);
void UnmapLargePages(void* block, std::size_t bytes);

// An allocator that takes large pages for blocks of kLargePagesFrom bytes
// or more and leaves smaller ones to std::allocator.
template <class T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > MostValuesForLargePages(sizeof(T))) throw std::bad_array_new_length();
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kLargePagesFrom) return std::allocator<T>().allocate(count);
        void* block = MapLargePages(RoundUpToLargePages(bytes));
        if (block == nullptr) throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t count) noexcept {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kLargePagesFrom) {
            std::allocator<T>().deallocate(block, count);
        } else {
            UnmapLargePages(block, RoundUpToLargePages(bytes));
        }
    }

    friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }
};

template <class T>
using LargeVector = std::vector<T, LargePageAllocator<T>>;
using LargeString = std::basic_string<char, std::char_traits<char>, LargePageAllocator<char>>;

}  // namespace vocabra
