#include "word_extraction.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vocabra {
namespace {

constexpr DelimiterTable MakeDelimiters(bool withDigits) {
    DelimiterTable table{};
    for (unsigned char c : {9, 10, 13, 32}) table[c] = true;
    for (int c = 34; c <= 44; ++c) table[c] = true;
    table[46] = table[47] = true;
    for (int c = 58; c <= 63; ++c) table[c] = true;
    for (int c = 91; c <= 96; ++c) table[c] = true;
    for (int c = 123; c <= 126; ++c) table[c] = true;
    if (withDigits) {
        for (int c = '0'; c <= '9'; ++c) table[c] = true;
    }
    return table;
}

constexpr DelimiterTable kDelimiters = MakeDelimiters(false);
constexpr DelimiterTable kDelimitersWithDigits = MakeDelimiters(true);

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
    while (i + 16 <= size) {
        __m128i counters = _mm_setzero_si128();
        for (int round = 0; round < 255 && i + 16 <= size; ++round, i += 16) {
            const __m128i starts = _mm_andnot_si128(separators(p + i), separators(p + i - 1));
            counters = _mm_sub_epi8(counters, starts);  // each flag is -1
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
