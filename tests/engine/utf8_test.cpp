#include "utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "utf8_validators.h"

namespace vocabra {
namespace {

// The check as called, and every implementation this processor can run.
void ExpectEveryValidator(std::string_view text, bool valid, const std::string& what) {
    EXPECT_EQ(IsValidUtf8(text), valid) << what;
    for (const utf8::Validator& validator : utf8::Validators()) {
        if (validator.supported()) {
            EXPECT_EQ(validator.check(text), valid) << validator.name << ": " << what;
        }
    }
}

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
    for (const auto& text : cases) ExpectEveryValidator(text, true, testing::PrintToString(text));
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
    for (const auto& [name, text] : cases) ExpectEveryValidator(text, false, name);
}

TEST(Utf8, FindsEachFaultAtEveryPlaceOfALongText) {
    // The vector checks work on blocks of 16 to 64 bytes and carry the last
    // bytes of each block into the next: every fault is put at every offset
    // of a text of well-formed two-, three- and four-byte characters, and
    // of an ASCII text, so it straddles each boundary.
    const std::string_view faults[] = {
        "\x80",              // stray continuation
        "\xc3",              // lead without its continuation
        "\xe2\x82",          // three-byte character cut short
        "\xf0\x9f\x98",      // four-byte character cut short
        "\xc1\xbf",          // overlong
        "\xe0\x9f\xbf",      // overlong
        "\xf0\x8f\xbf\xbf",  // overlong
        "\xed\xa0\x80",      // surrogate
        "\xf4\x90\x80\x80",  // above U+10FFFF
        "\xf5\x80\x80\x80",  // F5 lead
        "\xff",              // never in UTF-8
        "\xc3\xa9\xa9",      // one continuation too many
    };
    std::string mixed;
    while (mixed.size() < 200) mixed.append("\xd0\x96\xce\xbb\xe2\x82\xac\xf0\x9f\x98\x80").append("a");
    const std::string ascii(200, 'x');
    for (const std::string& base : {mixed, ascii}) {
        ExpectEveryValidator(base, true, "the text without faults");
        for (std::size_t at = 0; at <= base.size(); ++at) {
            // Only between characters, so the fault is the one fault.
            if (at < base.size() && (static_cast<unsigned char>(base[at]) & 0xC0) == 0x80) continue;
            for (const std::string_view fault : faults) {
                std::string text = base;
                text.insert(at, fault);
                ExpectEveryValidator(text, false,
                                     testing::PrintToString(std::string(fault)) + " at " +
                                         std::to_string(at) + " of " + std::to_string(text.size()));
                // Ending the text there as well: the fault is then its end.
                ExpectEveryValidator(std::string_view(text).substr(0, at + fault.size()), false,
                                     testing::PrintToString(std::string(fault)) +
                                         " ending a text at " + std::to_string(at));
            }
        }
    }
}

TEST(Utf8, AcceptsEveryCharacterAtEveryPlaceOfALongText) {
    // The largest and smallest character of each length, in 100 bytes of
    // ASCII, at every offset.
    const std::string_view characters[] = {
        "\x7f",         "\xc2\x80",     "\xdf\xbf",         "\xe0\xa0\x80",     "\xed\x9f\xbf",
        "\xee\x80\x80", "\xef\xbf\xbf", "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf",
    };
    for (std::size_t at = 0; at <= 100; ++at) {
        for (const std::string_view character : characters) {
            std::string text(100, 'x');
            text.insert(at, character);
            ExpectEveryValidator(
                text, true,
                testing::PrintToString(std::string(character)) + " at " + std::to_string(at));
        }
    }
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

TEST(Utf8, Utf16LengthCountsTwoUnitsForFourByteCharacters) {
    const struct {
        std::string_view text;
        std::size_t units;
    } cases[] = {
        {"", 0},
        {"word", 4},
        {"caf\xc3\xa9", 4},
        {"\xe2\x82\xac 5", 3},
        {"\xf0\x9f\x98\x80", 2},
        {"a\xf4\x8f\xbf\xbf\xc2\x80", 4},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
}

}  // namespace
}  // namespace vocabra
