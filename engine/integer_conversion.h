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

}  // namespace vocabra
