#include "growable_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "large_pages.h"

namespace vocabra {
namespace {

std::string_view Contents(const GrowableBuffer<char>& buffer) { return {buffer.Data(), buffer.Size()}; }

// The way a reader fills it: room for a large read, then only what came.
TEST(GrowableBuffer, KeepsItsContentsAsItGrowsAndShrinks) {
    GrowableBuffer<char> buffer;
    std::string expected;
    for (int piece = 0; piece < 300; ++piece) {
        const std::size_t size = buffer.Size();
        char* room = buffer.Extend(4096);
        const std::string text = std::to_string(piece * 7919) + ' ';
        text.copy(room, text.size());
        buffer.Truncate(size + text.size());
        expected += text;
        if (piece % 50 == 0) {
            buffer.Append("ab", 2);
            expected += "ab";
        }
    }
    EXPECT_EQ(Contents(buffer), expected);

    buffer.Truncate(buffer.Size() + 10);  // never grows
    EXPECT_EQ(Contents(buffer), expected);
    buffer.Truncate(3);
    EXPECT_EQ(Contents(buffer), expected.substr(0, 3));
    buffer.Append(nullptr, 0);
    EXPECT_EQ(Contents(buffer), expected.substr(0, 3));

    const GrowableBuffer<char> copy = buffer;
    buffer.Clear();
    EXPECT_EQ(Contents(copy), expected.substr(0, 3));
    EXPECT_EQ(buffer.Size(), 0u);
}

// Values whose size divides no large page, as a tally's entries are.
struct Record {
    std::uint64_t a;
    std::uint64_t b;
    std::uint32_t c;
};

Record RecordFor(std::size_t i) { return {i * 7919, ~i, static_cast<std::uint32_t>(i * 31)}; }

bool HoldsRecords(const GrowableBuffer<Record>& buffer, std::size_t count) {
    if (buffer.Size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const Record expected = RecordFor(i);
        const Record& got = buffer[i];
        if (got.a != expected.a || got.b != expected.b || got.c != expected.c) return false;
    }
    return true;
}

// Past kLargePagesFrom bytes the storage moves from malloc's to whole large
// pages and grows by remapping them; nothing written may be lost at either
// step, nor by a copy or a move, and the room at the end must be usable.
TEST(GrowableBuffer, KeepsItsContentsAcrossLargePages) {
    const std::size_t perPage = kLargePageBytes / sizeof(Record);
    for (const std::size_t count : {perPage / 2 - 1, perPage / 2 + 1, perPage - 1, perPage, perPage + 1,
                                    3 * perPage + 5}) {
        SCOPED_TRACE(count);
        GrowableBuffer<Record> buffer;
        for (std::size_t i = 0; i < count; ++i) buffer.PushBack(RecordFor(i));
        EXPECT_TRUE(HoldsRecords(buffer, count));

        // Reserved in one step from empty, then filled to the last value.
        GrowableBuffer<Record> reserved;
        reserved.Reserve(count);
        Record* room = reserved.Extend(count);
        for (std::size_t i = 0; i < count; ++i) room[i] = RecordFor(i);
        EXPECT_TRUE(HoldsRecords(reserved, count));

        const GrowableBuffer<Record> copy = buffer;
        GrowableBuffer<Record> moved = std::move(buffer);
        EXPECT_TRUE(HoldsRecords(copy, count));
        EXPECT_TRUE(HoldsRecords(moved, count));
        moved = copy;
        moved.PushBack(RecordFor(count));
        EXPECT_TRUE(HoldsRecords(moved, count + 1));
    }
}

TEST(GrowableBuffer, ZerosAreZerosWhereverTheyComeFrom) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{1000},
                                    kLargePageBytes / 8 - 1, kLargePageBytes / 8, kLargePageBytes / 4 - 1,
                                    kLargePageBytes / 4, kLargePageBytes + 3}) {
        SCOPED_TRACE(count);
        {
            // Freed just before, so that the allocator has it to hand out again.
            GrowableBuffer<std::uint32_t> dirty;
            std::uint32_t* values = dirty.Extend(count + 1);
            for (std::size_t i = 0; i <= count; ++i) values[i] = 0xFFFFFFFFu;
        }
        const GrowableBuffer<std::uint32_t> zeros = GrowableBuffer<std::uint32_t>::Zeros(count);
        ASSERT_EQ(zeros.Size(), count);
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < count; ++i) nonZero += zeros[i] != 0;
        EXPECT_EQ(nonZero, 0u);
    }
}

}  // namespace
}  // namespace vocabra
