#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstddef>
#include <string_view>

namespace vocabra {

// A byte is either part of a word or separates words. Only ASCII bytes ever
// separate, so a UTF-8 character never splits a word.
using DelimiterTable = std::array<bool, 256>;

const DelimiterTable& WordDelimiters();
// The same table with the ten digits added ("Ignore numbers.").
const DelimiterTable& WordDelimitersWithDigits();

// The first delimiter at or after byte `offset`, or the end of the text:
// where a text can be cut without cutting a word.
inline std::size_t DelimiterAtOrAfter(std::string_view text, std::size_t offset,
                                      const DelimiterTable& delimiters) {
    while (offset < text.size() && !delimiters[static_cast<unsigned char>(text[offset])]) ++offset;
    return offset;
}

// The word at a 1-based position, or an empty view when the text has fewer
// words or the position is 0. The view points into `text`.
std::string_view WordAt(std::string_view text, std::size_t position);
std::string_view WordAtNoDigits(std::string_view text, std::size_t position);

// Words as the status line counts them: only space, CR and LF separate, and
// the start of a non-empty text always counts as one word.
std::size_t CountSpaceSeparatedWords(std::string_view text);

// Bytes that are one of a, e, i, o, u, y in either case.
std::size_t CountVowels(std::string_view word);

// Walks a text word by word in one pass; this is what a listing uses
// instead of asking WordAt for every position from the start again.
//
// The bytes are classified 64 at a time into a bit mask, and word bounds
// are found with bit scans: word ends are as unpredictable as words are
// long, and a branch per byte would pay for each one.
class WordScanner {
public:
    WordScanner(std::string_view text, const DelimiterTable& delimiters)
        : text_(text), delimiters_(&delimiters) {}

    // The next word, or an empty view once the text is exhausted.
    std::string_view Next() {
        const std::size_t size = text_.size();
        // Skip delimiters.
        for (;;) {
            if (offset_ >= size) return {};
            const std::uint64_t delimiters = DelimiterBitsAt(offset_);
            const std::uint64_t words = ~delimiters & (~std::uint64_t{0} >> (offset_ - windowStart_));
            if (words != 0) {
                offset_ += static_cast<std::size_t>(std::countr_zero(words));
                break;
            }
            offset_ = windowStart_ + 64;
        }
        const std::size_t start = offset_;
        // Find the end of the word.
        for (;;) {
            const std::uint64_t delimiters = DelimiterBitsAt(offset_);
            const std::size_t rest = 64 - (offset_ - windowStart_);
            if (delimiters != 0) {
                offset_ += static_cast<std::size_t>(std::countr_zero(delimiters));
                break;
            }
            offset_ += rest;
            if (offset_ >= size) {
                offset_ = size;
                break;
            }
        }
        return text_.substr(start, offset_ - start);
    }

    // Skips `count` words; returns false when the text ran out first.
    bool Skip(std::size_t count);
    // Goes on from byte `offset`, which must not be inside a word.
    void JumpTo(std::size_t offset) {
        offset_ = offset;
        windowValid_ = false;
    }

    std::size_t Offset() const { return offset_; }

private:
    // Delimiter flags from `position` on, bit 0 for the byte at `position`,
    // up to the end of the current 64-byte window; bits past the window are
    // clear, and bytes past the text count as delimiters.
    std::uint64_t DelimiterBitsAt(std::size_t position) {
        if (position - windowStart_ >= 64 || !windowValid_) LoadWindow(position);
        return windowBits_ >> (position - windowStart_);
    }
    void LoadWindow(std::size_t position);

    std::string_view text_;
    const DelimiterTable* delimiters_;
    std::size_t offset_ = 0;
    std::size_t windowStart_ = 0;
    std::uint64_t windowBits_ = 0;
    bool windowValid_ = false;
};

}  // namespace vocabra
