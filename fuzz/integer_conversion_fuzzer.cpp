// Whole-number conversion against a digit-by-digit parser: an optional sign,
// at least one digit, nothing else, within the 32-bit signed range. Numbers
// written back in decimal convert to themselves.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "integer_conversion.h"

using namespace vocabra;
using namespace vocabra::fuzz;

namespace {

std::optional<std::int32_t> PlainParse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > std::int64_t{1} << 31) return std::nullopt;  // stays out of range
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = PlainParse(text);
    Check(ParseInt32(text) == expected, "ParseInt32");

    try {
        const std::int32_t value = StrToInt(text);
        Check(expected && value == *expected, "StrToInt accepted a text that is no number");
    } catch (const ConversionError& error) {
        Check(!expected, "StrToInt refused a number");
        const std::string message = "\"" + std::string(text) + "\" is an invalid integer";
        // what() is a C string: a NUL in the text ends what it shows.
        Check(std::string_view(error.what()) ==
                  std::string_view(message).substr(0, message.find('\0')),
              "the error message");
    }

    if (expected) {
        Check(ParseInt32(std::to_string(*expected)) == expected, "decimal round trip");
    }
    // Every 32-bit value made from the first four bytes converts back.
    if (size >= 4) {
        const auto value =
            static_cast<std::int32_t>(std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 |
                                      std::uint32_t{data[2]} << 16 | std::uint32_t{data[3]} << 24);
        Check(ParseInt32(std::to_string(value)) == value, "decimal of a 32-bit value");
        Check(ParseInt32("+" + std::to_string(value)) ==
                  (value >= 0 ? std::optional(value) : std::nullopt),
              "plus sign");
    }
    return 0;
}
