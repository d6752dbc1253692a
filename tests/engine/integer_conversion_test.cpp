/*
 * Pins down how decimal text becomes a number, in the 32-bit parse and in the wider sort keys.
 * Both come in two forms that must agree: ParseInt32 and ParseSortableInteger answer bad text with
 * an empty optional, StrToInt and SortKeyToInteger with a ConversionError whose message quotes the
 * text. The tables go through both forms, so a change made to one alone shows up here.
 */
#include "integer_conversion.h"

#include <gtest/gtest.h>

#include <compare>
#include <iterator>
#include <string>

namespace vocabra {
namespace {

TEST(IntegerConversion, AcceptsDecimalWholeNumbersInThe32BitRange) {
    // The lowest value is written -2147483647 - 1 because C++ has no negative literals: 2147483648
    // is already wider than 32 bits before the minus applies. Leading zeros do not count against
    // the range.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"0", 0},
        {"2", 2},
        {"-5", -5},
        {"+5", 5},
        {"-0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"00000000000000000000042", 42},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ParseInt32(text), value) << '"' << text << '"';
        EXPECT_EQ(StrToInt(text), value) << '"' << text << '"';
    }
}

TEST(IntegerConversion, RejectsEverythingElseNamingTheText) {
    const std::string cases[] = {
        "",
        "abc",
        "-",
        "+",
        "+-5",
        "-+5",
        "--5",
        " 5",
        "5 ",
        "5\n",
        "1.5",
        "1e3",
        "0x10",
        "$10",
        "1,000",
        "\xd9\xa3",  // an Arabic-Indic digit
        "2147483648",
        "-2147483649",
        "99999999999999999999",
    };
    for (const auto& text : cases) {
        EXPECT_FALSE(ParseInt32(text).has_value()) << '"' << text << '"';
        try {
            StrToInt(text);
            ADD_FAILURE() << "no error for \"" << text << '"';
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), "\"" + text + "\" is an invalid integer");
        }
    }
}

// The numeric sorts' keys: everything StrToInt takes, counts past 32 bits,
// and still nothing else.
TEST(IntegerConversion, SortKeysReachSixtyFourBitsAndOrderAsNumbers) {
    const std::string ascending[] = {
        "-9223372036854775808", "-4294967296", "-2147483649", "-2147483648", "-5", "-0",
        "1", "+2", "2147483647", "2147483648", "2181038080", "4294967295", "4294967296",
        "9223372036854775807", "9223372036854775808", "18446744073709551615",
    };
    for (std::size_t i = 0; i < std::size(ascending); ++i) {
        const auto key = ParseSortableInteger(ascending[i]);
        ASSERT_TRUE(key.has_value()) << ascending[i];
        for (std::size_t j = 0; j < std::size(ascending); ++j) {
            // Comparing the indices gives the expected order, so the list must stay strictly
            // ascending: -5 at 4 against 1 at 6 is less on both sides.
            EXPECT_EQ(*key <=> SortKeyToInteger(ascending[j]), i <=> j)
                << ascending[i] << " against " << ascending[j];
        }
    }
    EXPECT_EQ(SortKeyToInteger("-0"), SortKeyToInteger("0"));
    EXPECT_EQ(SortKeyToInteger("007"), SortKeyToInteger("+7"));

    // Keys run from -9223372036854775808 to 18446744073709551615, wider than either 64-bit type;
    // one step past each end is refused.
    const std::string invalid[] = {
        "", "abc", "-", "+", "+-5", "-+5", "--5", " 5", "5 ", "1.5", "0x10", "\xd9\xa3",
        "18446744073709551616", "-9223372036854775809", "99999999999999999999999",
    };
    for (const auto& text : invalid) {
        EXPECT_FALSE(ParseSortableInteger(text).has_value()) << '"' << text << '"';
        try {
            SortKeyToInteger(text);
            ADD_FAILURE() << "no error for \"" << text << '"';
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), "\"" + text + "\" is an invalid integer");
        }
    }
}

}  // namespace
}  // namespace vocabra
