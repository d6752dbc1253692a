// The UTF-8 check against a decoder that builds every code point and judges
// it, in each implementation this processor can run. The input is checked
// as given, at small offsets (the vector paths load unaligned blocks), and
// behind a valid prefix that puts its bytes across every block boundary;
// and the valid start that messages point past.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "utf8.h"
#include "utf8_validators.h"

using namespace vocabra;
using namespace vocabra::fuzz;

namespace {

bool PlainIsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        std::uint32_t codePoint;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;  // a continuation byte or F8 to FF
        }
        if (text.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length]) return false;  // overlong
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;
        if (codePoint > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

void CheckEveryValidator(std::string_view text, bool expected) {
    Check(IsValidUtf8(text) == expected, "IsValidUtf8");
    // The valid start a message points past: all of a valid text, and of an
    // invalid one a valid part that no longer sequence of it extends.
    const std::size_t prefix = ValidUtf8Prefix(text);
    Check((prefix == text.size()) == expected, "ValidUtf8Prefix is the whole of valid text only");
    Check(PlainIsValidUtf8(text.substr(0, prefix)), "ValidUtf8Prefix is valid");
    if (!expected) {
        for (std::size_t more = 1; more <= 4 && prefix + more <= text.size(); ++more)
            Check(!PlainIsValidUtf8(text.substr(0, prefix + more)), "ValidUtf8Prefix is the longest valid start");
    }
    for (const utf8::Validator& validator : utf8::Validators()) {
        if (validator.supported() && validator.check(text) != expected) Fail(validator.name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t offset = 0; offset < 4 && offset <= size; ++offset) {
        const std::string_view rest = text.substr(offset);
        CheckEveryValidator(rest, PlainIsValidUtf8(rest));
    }

    // 0 to 63 bytes of two- and three-byte characters first, so the text's
    // bytes meet every position of a 16-, 32- or 64-byte block.
    if (size > 0) {
        const std::string_view pieces[] = {"\xd0\x96", "\xce\xbb", "\xe2\x82\xac", "a"};
        std::string shifted;
        const unsigned target = data[0] % 64;
        for (unsigned k = 0; shifted.size() < target; ++k) {
            const std::string_view piece = pieces[k % 4];
            shifted.append(shifted.size() + piece.size() <= target ? piece : "a");
        }
        shifted.append(text);
        CheckEveryValidator(shifted, PlainIsValidUtf8(shifted));
    }
    return 0;
}
