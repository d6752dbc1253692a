#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vocabra {

// A byte is either part of a word or separates words. Only ASCII bytes ever
// separate, so a UTF-8 character never splits a word.
using DelimiterTable = std::array<bool, 256>;

const DelimiterTable& WordDelimiters();
// The same table with the ten digits added ("Ignore numbers.").
const DelimiterTable& WordDelimitersWithDigits();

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
class WordScanner {
public:
    WordScanner(std::string_view text, const DelimiterTable& delimiters)
        : text_(text), delimiters_(&delimiters) {}

    // The next word, or an empty view once the text is exhausted.
    std::string_view Next() {
        const auto* table = delimiters_->data();
        const std::size_t size = text_.size();
        std::size_t i = offset_;
        while (i < size && table[static_cast<unsigned char>(text_[i])]) ++i;
        const std::size_t start = i;
        while (i < size && !table[static_cast<unsigned char>(text_[i])]) ++i;
        offset_ = i;
        return text_.substr(start, i - start);
    }

    // Skips `count` words; returns false when the text ran out first.
    bool Skip(std::size_t count);

    std::size_t Offset() const { return offset_; }

private:
    std::string_view text_;
    const DelimiterTable* delimiters_;
    std::size_t offset_ = 0;
};

}  // namespace vocabra
