#include "word_splitter.h"

#include "collation.h"

namespace vocabra {

const DelimiterTable& WordSplitter::Delimiters() const {
    return ignoreNumbers_ ? WordDelimitersWithDigits() : WordDelimiters();
}

std::string WordSplitter::Fold(std::string_view word) const {
    return FoldAsciiCase(word);
}

bool WordSplitter::SameWord(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiByte(a[i]) != FoldAsciiByte(b[i])) return false;
    }
    return true;
}

std::string_view WordSplitter::WordBefore(std::string_view text, std::size_t end) const {
    const DelimiterTable& delimiters = Delimiters();
    while (end > 0 && delimiters[static_cast<unsigned char>(text[end - 1])]) --end;
    std::size_t begin = end;
    while (begin > 0 && !delimiters[static_cast<unsigned char>(text[begin - 1])]) --begin;
    return text.substr(begin, end - begin);
}

std::string_view WordSplitter::WordAfter(std::string_view text, std::size_t begin) const {
    const DelimiterTable& delimiters = Delimiters();
    const std::size_t size = text.size();
    while (begin < size && delimiters[static_cast<unsigned char>(text[begin])]) ++begin;
    std::size_t end = begin;
    while (end < size && !delimiters[static_cast<unsigned char>(text[end])]) ++end;
    return text.substr(begin, end - begin);
}

}  // namespace vocabra
