#include "word_extraction.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vocabra {
namespace {

struct ByteRange {
    unsigned char low;
    unsigned char high;
};

// TAB LF, CR, space, " to comma, . /, : to ?, [ to `, { to ~.
constexpr ByteRange kDelimiterRanges[] = {{9, 10},  {13, 13},  {32, 32},  {34, 44},
                                          {46, 47}, {58, 63}, {91, 96}, {123, 126}};
// The same with the digits, which join . / and : to ? into one range.
constexpr ByteRange kDelimiterRangesWithDigits[] = {{9, 10},  {13, 13}, {32, 32},  {34, 44},
                                                    {46, 63}, {91, 96}, {123, 126}};

template <std::size_t N>
constexpr DelimiterTable MakeDelimiters(const ByteRange (&ranges)[N]) {
    DelimiterTable table{};
    for (const ByteRange& range : ranges) {
        for (int c = range.low; c <= range.high; ++c) table[c] = true;
    }
    return table;
}

constexpr DelimiterTable kDelimiters = MakeDelimiters(kDelimiterRanges);
constexpr DelimiterTable kDelimitersWithDigits = MakeDelimiters(kDelimiterRangesWithDigits);

#if defined(__SSE2__)
// Delimiter flags of 64 bytes: a byte is in a range when its distance from
// the range's low end, wrapping below it, is at most the range's width.
template <std::size_t N>
std::uint64_t ClassifyBlock(const unsigned char* bytes, const ByteRange (&ranges)[N]) {
    std::uint64_t bits = 0;
    for (int chunk = 0; chunk < 4; ++chunk) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * chunk));
        __m128i hits = _mm_setzero_si128();
        for (const ByteRange& range : ranges) {
            const __m128i distance = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(range.low)));
            const __m128i beyond = _mm_subs_epu8(distance, _mm_set1_epi8(static_cast<char>(range.high - range.low)));
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(beyond, _mm_setzero_si128()));
        }
        bits |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << (16 * chunk);
    }
    return bits;
}
#endif

std::string_view WordAtWith(std::string_view text, std::size_t position,
                            const DelimiterTable& delimiters) {
    if (position == 0 || text.empty()) return {};
    WordScanner scanner(text, delimiters);
    if (!scanner.Skip(position - 1)) return {};
    return scanner.Next();
}

constexpr bool IsSpaceSeparator(unsigned char c) { return c == ' ' || c == '\r' || c == '\n'; }

}  // namespace

const DelimiterTable& WordDelimiters() { return kDelimiters; }
const DelimiterTable& WordDelimitersWithDigits() { return kDelimitersWithDigits; }

void WordScanner::LoadWindow(std::size_t position) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data()) + position;
    const std::size_t available = text_.size() - position;
    const auto* table = delimiters_->data();
    std::uint64_t bits = 0;
    if (available >= 64) {
#if defined(__SSE2__)
        if (delimiters_ == &kDelimiters) {
            bits = ClassifyBlock(bytes, kDelimiterRanges);
        } else if (delimiters_ == &kDelimitersWithDigits) {
            bits = ClassifyBlock(bytes, kDelimiterRangesWithDigits);
        } else
#endif
        {
            // No branch per byte: the compiler unrolls this into plain shifts.
            for (unsigned i = 0; i < 64; ++i) bits |= std::uint64_t{table[bytes[i]]} << i;
        }
    } else {
        bits = ~std::uint64_t{0} << available;
        for (unsigned i = 0; i < available; ++i) bits |= std::uint64_t{table[bytes[i]]} << i;
    }
    windowStart_ = position;
    windowBits_ = bits;
    windowValid_ = true;
}

bool WordScanner::Skip(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (Next().empty()) return false;
    }
    return true;
}

std::string_view WordAt(std::string_view text, std::size_t position) {
    return WordAtWith(text, position, kDelimiters);
}

std::string_view WordAtNoDigits(std::string_view text, std::size_t position) {
    return WordAtWith(text, position, kDelimitersWithDigits);
}

std::size_t CountSpaceSeparatedWords(std::string_view text) {
    if (text.empty()) return 0;
    // A word starts at every non-separator that follows a separator; the
    // start of the text counts as one whatever its first byte is.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t count = 1;
    bool previousIsSeparator = IsSpaceSeparator(p[0]);
    std::size_t i = 1;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a byte starts a word when it is no separator
    // and the byte before it is one. The flags add up in byte-wide counters
    // that are folded into the total before they can overflow.
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const auto separators = [&](const unsigned char* at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_or_si128(_mm_cmpeq_epi8(chunk, space),
                            _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
    };
    // Only the last byte of `previous` is read: the flag of the byte before
    // the block. Taken from the scalar flag, so a text shorter than a block
    // is never loaded as one.
    __m128i previous = _mm_slli_si128(_mm_set1_epi8(previousIsSeparator ? char(-1) : char(0)), 15);
    while (i + 16 <= size) {
        __m128i counters = _mm_setzero_si128();
        for (int round = 0; round < 255 && i + 16 <= size; ++round, i += 16) {
            const __m128i current = separators(p + i);
            const __m128i before = _mm_or_si128(_mm_slli_si128(current, 1), _mm_srli_si128(previous, 15));
            counters = _mm_sub_epi8(counters, _mm_andnot_si128(current, before));  // each flag is -1
            previous = current;
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
    previousIsSeparator = IsSpaceSeparator(p[i - 1]);
#endif
    for (; i < size; ++i) {
        const bool isSeparator = IsSpaceSeparator(p[i]);
        count += static_cast<std::size_t>(previousIsSeparator && !isSeparator);
        previousIsSeparator = isSeparator;
    }
    return count;
}

std::size_t CountVowels(std::string_view word) {
    std::size_t count = 0;
    for (char c : word) {
        switch (c | 0x20) {
            // Only the upper- and lower-case vowels themselves land here.
            case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
                ++count;
                break;
            default:
                break;
        }
    }
    return count;
}

}  // namespace vocabra
