#include "growable_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

}  // namespace
}  // namespace vocabra
