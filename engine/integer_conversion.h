#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vocabra {

// A text that should have been a whole number and is not.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
};

// Decimal text (an optional sign, then digits) within the 32-bit signed range.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// As ParseInt32, but a text that is not a number throws ConversionError.
std::int32_t StrToInt(std::string_view text);

// A whole number as the numeric row sorts read it: from the smallest signed
// 64-bit number up to the largest unsigned one, so that any count a listing
// can make sorts. Negative numbers keep their 64-bit two's complement in
// `bits`, which then orders them among themselves.
struct SortableInteger {
    bool negative = false;
    std::uint64_t bits = 0;

    friend auto operator<=>(const SortableInteger& a, const SortableInteger& b) {
        if (a.negative != b.negative) return b.negative <=> a.negative;
        return a.bits <=> b.bits;
    }
    friend bool operator==(const SortableInteger&, const SortableInteger&) = default;
};

// Decimal text (an optional sign, then digits) in that range.
std::optional<SortableInteger> ParseSortableInteger(std::string_view text);

// As ParseSortableInteger, but a text that is not a number throws
// ConversionError, with the same message as StrToInt.
SortableInteger SortKeyToInteger(std::string_view text);

}  // namespace vocabra
