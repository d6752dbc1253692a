/*
 * Reads decimal text as a 32-bit signed integer or as a sign-and-bits key that spans the signed
 * and unsigned 64-bit ranges. Each parser returns nullopt on bad input, and its wrapper turns that
 * into a ConversionError quoting the text. The whole text must be the number: spaces or trailing
 * characters make it invalid.
 */
#include "integer_conversion.h"

#include <charconv>

namespace vocabra {

namespace {

std::string InvalidIntegerMessage(std::string_view text) {
    std::string message;
    // 24 is the two quotes plus the 22 characters after the closing one.
    message.reserve(text.size() + 24);
    message.append("\"").append(text).append("\" is an invalid integer");
    return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(InvalidIntegerMessage(text)) {}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    // from_chars takes a minus sign but not a plus, and "+-5" must stay invalid.
    if (!text.empty() && text.front() == '+' && !digits.empty() && digits.front() == '-') {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, error] = std::from_chars(digits.data(), end, value, 10);
    // A value out of range, such as 2147483648, sets error; in "12x" ptr stops at the x, short of
    // end.
    if (error != std::errc() || ptr != end || digits.empty()) return std::nullopt;
    return value;
}

std::int32_t StrToInt(std::string_view text) {
    if (const auto value = ParseInt32(text)) return *value;
    throw ConversionError(text);
}

std::optional<SortableInteger> ParseSortableInteger(std::string_view text) {
    std::string_view digits = text;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    // from_chars would take another sign, and "+-5" must stay invalid.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    std::uint64_t magnitude = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, error] = std::from_chars(digits.data(), end, magnitude, 10);
    if (error != std::errc() || ptr != end) return std::nullopt;
    // "-0" becomes a non-negative zero, so it compares equal to "0".
    if (!negative || magnitude == 0) return SortableInteger{false, magnitude};
    if (magnitude > (std::uint64_t{1} << 63)) return std::nullopt;
    // Negation modulo 2^64: -1 gives 2^64 - 1 and -2 gives 2^64 - 2, so the lesser number has the
    // lesser bits. The largest magnitude let through, 2^63, maps to itself.
    return SortableInteger{true, ~magnitude + 1};
}

SortableInteger SortKeyToInteger(std::string_view text) {
    if (const auto value = ParseSortableInteger(text)) return *value;
    throw ConversionError(text);
}

}  // namespace vocabra
