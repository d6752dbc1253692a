// The lookup UTF-8 check on 16-byte SSSE3 vectors (pshufb for the tables,
// palignr for the bytes before). Compiled with -mssse3; called only on
// processors that have it.
#include "utf8_lookup.h"

#if defined(__SSSE3__)
#include <tmmintrin.h>

#include "utf8_lookup_kernel.h"

namespace vocabra::utf8 {
namespace {

// What the kernel needs of a vector of bytes.
struct V {
    static constexpr std::size_t kSize = 16;
    __m128i v;

    static V Load(const unsigned char* p) {
        return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))};
    }
    static V Splat(unsigned char b) { return {_mm_set1_epi8(static_cast<char>(b))}; }
    static V Table(const unsigned char (&t)[16]) { return Load(t); }
    // The last three bytes at most a, b, c; every other byte unbounded.
    static V LastThreeAtMost(unsigned char a, unsigned char b, unsigned char c) {
        return {_mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                              static_cast<char>(a), static_cast<char>(b), static_cast<char>(c))};
    }

    static V Lookup(V table, V index) { return {_mm_shuffle_epi8(table.v, index.v)}; }
    static V HighNibbles(V x) {
        return {_mm_and_si128(_mm_srli_epi16(x.v, 4), _mm_set1_epi8(0x0F))};
    }
    static V SaturatingSub(V a, V b) { return {_mm_subs_epu8(a.v, b.v)}; }
    // The input shifted by one, two or three bytes, the previous block's
    // last bytes coming in first.
    static V Previous1(V input, V previous) { return {_mm_alignr_epi8(input.v, previous.v, 15)}; }
    static V Previous2(V input, V previous) { return {_mm_alignr_epi8(input.v, previous.v, 14)}; }
    static V Previous3(V input, V previous) { return {_mm_alignr_epi8(input.v, previous.v, 13)}; }

    static bool IsAscii(V x) { return _mm_movemask_epi8(x.v) == 0; }
    static bool AnyNonZero(V x) {
        return _mm_movemask_epi8(_mm_cmpeq_epi8(x.v, _mm_setzero_si128())) != 0xFFFF;
    }

    friend V operator&(V a, V b) { return {_mm_and_si128(a.v, b.v)}; }
    friend V operator|(V a, V b) { return {_mm_or_si128(a.v, b.v)}; }
    friend V operator^(V a, V b) { return {_mm_xor_si128(a.v, b.v)}; }
};

}  // namespace

bool IsValidSsse3(const unsigned char* bytes, std::size_t size) {
    return lookup::IsValid<V>(bytes, size);
}

}  // namespace vocabra::utf8
#endif
