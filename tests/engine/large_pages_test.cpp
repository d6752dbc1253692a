#include "large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace vocabra {
namespace {

bool AtLargePageBoundary(const void* block) { return reinterpret_cast<std::uintptr_t>(block) % kLargePageBytes == 0; }

// Large pages back only blocks at a large-page boundary, which not every
// system picks by itself; a block that grows keeps what it holds.
TEST(LargePages, BlocksStartAtALargePageAndKeepTheirContentsAsTheyGrow) {
    std::size_t bytes = kLargePageBytes;
    auto* block = static_cast<std::uint64_t*>(MapLargePages(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(AtLargePageBoundary(block));
    for (const std::size_t newBytes : {2 * kLargePageBytes, 3 * kLargePageBytes, 8 * kLargePageBytes}) {
        SCOPED_TRACE(newBytes);
        const std::size_t values = bytes / sizeof(std::uint64_t);
        for (std::size_t i = 0; i < values; ++i) block[i] = i ^ newBytes;
        auto* grown = static_cast<std::uint64_t*>(RemapLargePages(block, bytes, newBytes));
        ASSERT_NE(grown, nullptr);
        EXPECT_TRUE(AtLargePageBoundary(grown));
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < values; ++i) wrong += grown[i] != (i ^ newBytes);
        // The room gained reads as zeros and can be written.
        for (std::size_t i = values; i < newBytes / sizeof(std::uint64_t); ++i) {
            wrong += grown[i] != 0;
            grown[i] = i;
        }
        EXPECT_EQ(wrong, 0u);
        block = grown;
        bytes = newBytes;
    }
    UnmapLargePages(block, bytes);
}

// A vector and a string on the allocator pass from std::allocator's blocks
// to large pages as they grow; what they hold must come through every move
// between the two, a copy and a swap.
TEST(LargePageAllocator, ContainersKeepTheirContentsAcrossLargePages) {
    const std::size_t values = 3 * kLargePageBytes / sizeof(std::uint64_t) + 5;
    LargeVector<std::uint64_t> numbers;
    for (std::size_t i = 0; i < values; ++i) numbers.push_back(i * 2654435761u);
    LargeVector<std::uint64_t> copy = numbers;
    LargeVector<std::uint64_t>().swap(numbers);
    EXPECT_TRUE(numbers.empty());
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < values; ++i) wrong += copy[i] != i * 2654435761u;
    EXPECT_EQ(wrong, 0u);
    copy.resize(kLargePageBytes / sizeof(std::uint64_t) - 1);
    copy.shrink_to_fit();
    EXPECT_EQ(copy.back(), (copy.size() - 1) * 2654435761u);

    LargeString text;
    std::string expected;
    for (std::size_t piece = 0; expected.size() < 2 * kLargePageBytes + 100; ++piece) {
        const std::string part = std::to_string(piece * 7919) + (piece % 3 == 0 ? "\n" : " ");
        text.append(part);
        expected += part;
    }
    EXPECT_EQ(std::string_view(text), std::string_view(expected));
    const LargeString moved = std::move(text);
    EXPECT_EQ(std::string_view(moved), std::string_view(expected));
}

}  // namespace
}  // namespace vocabra
