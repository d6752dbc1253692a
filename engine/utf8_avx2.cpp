// The lookup UTF-8 check on 32-byte AVX2 vectors. The byte shuffles work
// within each 16-byte half, so the tables stand twice and the bytes before
// a block are gathered across the halves first. Compiled with -mavx2;
// called only on processors that have it.
#include "utf8_lookup.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "utf8_lookup_kernel.h"

namespace vocabra::utf8 {
namespace {

// What the kernel needs of a vector of bytes.
struct V {
    static constexpr std::size_t kSize = 32;
    __m256i v;

    static V Load(const unsigned char* p) {
        return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))};
    }
    static V Splat(unsigned char b) { return {_mm256_set1_epi8(static_cast<char>(b))}; }
    static V Table(const unsigned char (&t)[16]) {
        return {_mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t)))};
    }
    // The last three bytes at most a, b, c; every other byte unbounded.
    static V LastThreeAtMost(unsigned char a, unsigned char b, unsigned char c) {
        return {_mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                 -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                 static_cast<char>(a), static_cast<char>(b), static_cast<char>(c))};
    }

    static V Lookup(V table, V index) { return {_mm256_shuffle_epi8(table.v, index.v)}; }
    static V HighNibbles(V x) {
        return {_mm256_and_si256(_mm256_srli_epi16(x.v, 4), _mm256_set1_epi8(0x0F))};
    }
    static V SaturatingSub(V a, V b) { return {_mm256_subs_epu8(a.v, b.v)}; }
    // The input shifted by N bytes, the previous block's last bytes coming
    // in first: the previous block's high half beside the input's low half
    // gives each half of the input the sixteen bytes before it.
    template <int N>
    static V Previous(V input, V previous) {
        const __m256i before = _mm256_permute2x128_si256(previous.v, input.v, 0x21);
        return {_mm256_alignr_epi8(input.v, before, 16 - N)};
    }
    static V Previous1(V input, V previous) { return Previous<1>(input, previous); }
    static V Previous2(V input, V previous) { return Previous<2>(input, previous); }
    static V Previous3(V input, V previous) { return Previous<3>(input, previous); }

    static bool IsAscii(V x) { return _mm256_movemask_epi8(x.v) == 0; }
    static bool AnyNonZero(V x) { return !_mm256_testz_si256(x.v, x.v); }

    friend V operator&(V a, V b) { return {_mm256_and_si256(a.v, b.v)}; }
    friend V operator|(V a, V b) { return {_mm256_or_si256(a.v, b.v)}; }
    friend V operator^(V a, V b) { return {_mm256_xor_si256(a.v, b.v)}; }
};

}  // namespace

bool IsValidAvx2(const unsigned char* bytes, std::size_t size) {
    return lookup::IsValid<V>(bytes, size);
}

}  // namespace vocabra::utf8
#endif
