#include "byte_order_mark.h"

#include <gtest/gtest.h>

#include <string>

namespace vocabra {
namespace {

TEST(ByteOrderMark, OnlyAWholeMarkAtTheVeryStartIsDropped) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"\xef\xbb\xbf", ""},
        {"\xef\xbb\xbfhello", "hello"},
        {"\xef\xbb\xbf\xef\xbb\xbfhello", "\xef\xbb\xbfhello"},  // the second is text
        {"hello \xef\xbb\xbfworld", "hello \xef\xbb\xbfworld"},
        {" \xef\xbb\xbfhello", " \xef\xbb\xbfhello"},
        {"\xef\xbb", "\xef\xbb"},  // cut short: not a mark
        {"\xef\xbb\xbe", "\xef\xbb\xbe"},  // U+FEFE
        {"\xfe\xff", "\xfe\xff"},  // UTF-16 marks are not UTF-8 ones
        {std::string("\0\xef\xbb\xbf", 4), std::string("\0\xef\xbb\xbf", 4)},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(WithoutByteOrderMark(bytes), text) << testing::PrintToString(bytes);
        EXPECT_EQ(LeadingByteOrderMarkSize(bytes), bytes.size() - text.size());
    }
}

}  // namespace
}  // namespace vocabra
