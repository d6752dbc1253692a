#include "integer_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace vocabra {
namespace {

TEST(IntegerConversion, AcceptsDecimalWholeNumbersInThe32BitRange) {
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

}  // namespace
}  // namespace vocabra
