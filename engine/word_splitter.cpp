/*
 * Applies the byte or the Unicode rule to single words, and finds the word next to a position in a
 * text. Checking, folding and comparing branch on rule_, while the two neighbour searches go by
 * the byte table whatever the rule. Nothing here changes the settings, so calls may come in any
 * order.
 */
#include "word_splitter.h"

#include <algorithm>

#include "collation.h"
#include "unicode_folder.h"
#include "unicode_word_iterator.h"

namespace vocabra {

const DelimiterTable& WordSplitter::Delimiters() const {
    return ignoreNumbers_ ? WordDelimitersWithDigits() : WordDelimiters();
}

bool WordSplitter::IsOneWord(std::string_view word) const {
    if (word.empty()) return false;
    if (rule_ == WordRule::Bytes) {
        const DelimiterTable& delimiters = Delimiters();
        // The cast keeps bytes from 0x80 up from becoming negative indices where char is signed.
        return std::none_of(word.begin(), word.end(),
                            [&](char c) { return delimiters[static_cast<unsigned char>(c)]; });
    }
    UnicodeWordIterator words(word);
    UnicodeWord found{};
    if (!words.Next(found)) return false;
    // A first word of 3 bytes in a 4-byte input leaves a byte the rule splits off or passes over.
    if (found.offset != 0 || found.text.size() != word.size()) return false;
    return found.hasLetter || !ignoreNumbers_;
}

std::string WordSplitter::Fold(std::string_view word) const {
    return rule_ == WordRule::Unicode ? FoldUnicodeWord(word) : FoldAsciiCase(word);
}

bool WordSplitter::SameWord(std::string_view a, std::string_view b) const {
    if (rule_ == WordRule::Unicode) return FoldUnicodeWord(a) == FoldUnicodeWord(b);
    return EqualUpToAsciiCase(a, b);
}

std::string_view WordSplitter::WordBefore(std::string_view text, std::size_t end) const {
    const DelimiterTable& delimiters = Delimiters();
    while (end > 0 && delimiters[static_cast<unsigned char>(text[end - 1])]) --end;
    // An `end` inside a word cuts it there: only the bytes before `end` are returned.
    std::size_t begin = end;
    while (begin > 0 && !delimiters[static_cast<unsigned char>(text[begin - 1])]) --begin;
    return text.substr(begin, end - begin);
}

// A `begin` inside a word yields the rest of that word; one beyond the text's size makes substr
// throw.
std::string_view WordSplitter::WordAfter(std::string_view text, std::size_t begin) const {
    const DelimiterTable& delimiters = Delimiters();
    const std::size_t size = text.size();
    while (begin < size && delimiters[static_cast<unsigned char>(text[begin])]) ++begin;
    std::size_t end = begin;
    while (end < size && !delimiters[static_cast<unsigned char>(text[end])]) ++end;
    return text.substr(begin, end - begin);
}

}  // namespace vocabra
