#include "word_extraction.h"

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
    // Branch-free so the compiler can vectorise it: a word starts at every
    // non-separator that follows a separator.
    std::size_t count = 1;
    bool previousIsSeparator = IsSpaceSeparator(static_cast<unsigned char>(text[0]));
    for (std::size_t i = 1; i < text.size(); ++i) {
        const bool isSeparator = IsSpaceSeparator(static_cast<unsigned char>(text[i]));
        count += static_cast<std::size_t>(previousIsSeparator & !isSeparator);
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
