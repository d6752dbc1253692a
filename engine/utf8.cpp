#include "utf8.h"

#include "utf8_lookup.h"
#include "utf8_validators.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vocabra {

std::size_t ValidUtf8Prefix(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // Most text is ASCII: skip it sixteen or eight bytes at a time.
#if defined(__SSE2__)
        while (end - p >= 16 &&
               _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) == 0) {
            p += 16;
        }
#endif
        while (end - p >= 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, p, sizeof chunk);
            if (chunk & 0x8080808080808080ull) break;
            p += 8;
        }
        if (p == end) break;
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        int length;
        unsigned char min = 0x80;
        unsigned char max = 0xBF;  // bounds of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) min = 0xA0;       // overlong
            else if (lead == 0xED) max = 0x9F;  // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) min = 0x90;       // overlong
            else if (lead == 0xF4) max = 0x8F;  // above U+10FFFF
        } else {
            break;
        }
        if (end - p < length || p[1] < min || p[1] > max) break;
        int i = 2;
        while (i < length && (p[i] & 0xC0) == 0x80) ++i;
        if (i < length) break;
        p += length;
    }
    return static_cast<std::size_t>(p - reinterpret_cast<const unsigned char*>(bytes.data()));
}

namespace {

bool Always() { return true; }

bool IsValidUtf8Scalar(std::string_view bytes) { return ValidUtf8Prefix(bytes) == bytes.size(); }

#if defined(VOCABRA_UTF8_LOOKUP)
// The vector checks need the processor's help, asked for at every call:
// the answer is one load, and nothing needs to be set up.
bool HasSsse3() { return __builtin_cpu_supports("ssse3"); }
bool HasAvx2() { return __builtin_cpu_supports("avx2"); }

bool IsValidUtf8Ssse3(std::string_view bytes) {
    return utf8::IsValidSsse3(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
bool IsValidUtf8Avx2(std::string_view bytes) {
    return utf8::IsValidAvx2(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
#endif

constexpr utf8::Validator kValidators[] = {
    {"scalar", Always, IsValidUtf8Scalar},
#if defined(VOCABRA_UTF8_LOOKUP)
    {"ssse3", HasSsse3, IsValidUtf8Ssse3},
    {"avx2", HasAvx2, IsValidUtf8Avx2},
#endif
};

// Shorter texts, such as Seek List lines, go to the scalar loop: the vector
// checks would first copy them into a zero-padded block.
constexpr std::size_t kShortText = 32;

}  // namespace

namespace utf8 {
std::span<const Validator> Validators() { return kValidators; }
}  // namespace utf8

bool IsValidUtf8(std::string_view bytes) {
#if defined(VOCABRA_UTF8_LOOKUP)
    if (bytes.size() >= kShortText) {
        if (HasAvx2()) return IsValidUtf8Avx2(bytes);
        if (HasSsse3()) return IsValidUtf8Ssse3(bytes);
    }
#endif
    return IsValidUtf8Scalar(bytes);
}

bool IsAscii(std::string_view bytes) {
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, bytes.data() + i, 8);
        high |= chunk;
    }
    for (; i < bytes.size(); ++i) high |= static_cast<unsigned char>(bytes[i]);
    return (high & 0x8080808080808080ull) == 0;
}

std::size_t Utf16Length(std::string_view validUtf8) {
    std::size_t units = 0;
    for (const char c : validUtf8) {
        const auto byte = static_cast<unsigned char>(c);
        units += static_cast<std::size_t>((byte & 0xC0) != 0x80) + static_cast<std::size_t>(byte >= 0xF0);
    }
    return units;
}

}  // namespace vocabra
