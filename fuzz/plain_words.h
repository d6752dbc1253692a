#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Word splitting written the slow, obvious way, as the fuzz targets' oracle.
namespace vocabra::fuzz {

// The delimiters as the user sees them listed, digits optional.
inline bool IsPlainDelimiter(unsigned char c, bool digitsSeparate) {
    constexpr std::string_view kDelimiters = "\t\n\r \"#$%&'()*+,./:;<=>?[\\]^_`{|}~";
    if (digitsSeparate && c >= '0' && c <= '9') return true;
    return kDelimiters.find(static_cast<char>(c)) != std::string_view::npos;
}

inline std::vector<std::string_view> PlainWords(std::string_view text, bool digitsSeparate) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() ||
            IsPlainDelimiter(static_cast<unsigned char>(text[i]), digitsSeparate)) {
            if (i > start) words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

// Only space, CR and LF separate; a non-empty text starts with one word.
inline std::size_t PlainSpaceSeparatedCount(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t count = 1;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const auto separator = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
        if (separator(text[i - 1]) && !separator(text[i])) ++count;
    }
    return count;
}

}  // namespace vocabra::fuzz
