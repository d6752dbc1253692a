#include "utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vocabra {
namespace {

TEST(Utf8, AcceptsWellFormedText) {
    const std::string cases[] = {
        "",
        "plain ASCII, long enough to take the eight-byte path: 0123456789",
        std::string("nul\0inside", 10),
        "\x7f",
        "caf\xc3\xa9",               // 2 bytes
        "\xc2\x80\xdf\xbf",          // U+0080, U+07FF
        "\xe0\xa0\x80\xef\xbf\xbf",  // U+0800, U+FFFF
        "\xed\x9f\xbf\xee\x80\x80",  // U+D7FF, U+E000: either side of the surrogates
        "\xe2\x82\xac",              // euro sign
        "\xef\xbb\xbf"
        "BOM first",
        "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf",  // U+10000, U+10FFFF
        "12345678\xf0\x9f\x98\x80"
        "12345678",  // 4 bytes between ASCII runs
    };
    for (const auto& text : cases) EXPECT_TRUE(IsValidUtf8(text)) << testing::PrintToString(text);
}

TEST(Utf8, RejectsEachKindOfMalformedSequence) {
    const std::pair<const char*, std::string> cases[] = {
        {"stray continuation",
         "a\x80"
         "b"},
        {"continuation after a complete character", "\xc3\xa9\xa9"},
        {"continuation after eight ASCII bytes", "abcdefgh\xbf"},
        {"overlong 2-byte (C0)", "\xc0\xaf"},
        {"overlong 2-byte (C1)", "\xc1\xbf"},
        {"overlong 3-byte", "\xe0\x9f\xbf"},
        {"overlong 4-byte", "\xf0\x8f\xbf\xbf"},
        {"high surrogate", "\xed\xa0\x80"},
        {"low surrogate", "\xed\xbf\xbf"},
        {"above U+10FFFF", "\xf4\x90\x80\x80"},
        {"F5 lead", "\xf5\x80\x80\x80"},
        {"F8 lead", "\xf8\x88\x80\x80\x80"},
        {"FE", "\xfe"},
        {"FF", "\xff"},
        {"truncated 2-byte at the end", "abc\xc3"},
        {"truncated 3-byte at the end", "abc\xe2\x82"},
        {"truncated 4-byte at the end", "abc\xf0\x9f\x98"},
        {"lead followed by ASCII",
         "\xc3"
         "a"},
        {"3-byte with ASCII in third place",
         "\xe2\x82"
         "a"},
        {"4-byte with a lead byte in last place", "\xf0\x9f\x98\xf0"},
        {"Latin-1 e acute", "caf\xe9 au lait"},
        {"UTF-16 byte-order mark",
         "\xff\xfe"
         "a\0"},
    };
    for (const auto& [name, text] : cases) EXPECT_FALSE(IsValidUtf8(text)) << name;
}

TEST(Utf8Test, AsciiIsEveryByteBelow0x80) {
    const struct {
        std::string_view text;
        bool ascii;
    } cases[] = {
        {"", true},
        {"plain words, 7 bits\x7f", true},
        {"caf\xc3\xa9", false},
        {"\x80", false},
        // A high byte in the eight-byte blocks and in the tail after them.
        {"abcdefg\xff"
         "abcdefgh",
         false},
        {"abcdefghabcdefgh\xe2", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsAscii(c.text), c.ascii) << c.text;
}

}  // namespace
}  // namespace vocabra
