#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "word_splitter.h"

namespace vocabra {

class TextCollator;

// One occurrence of the word: where it stands and on which line. The
// contexts are cut from the text only when asked for, so a hit stays small
// however wide the contexts are.
struct ConcordanceHit {
    std::size_t offset;    // byte offset of the word in the text
    std::uint32_t length;  // its bytes
    std::uint32_t line;    // 1-based; CR LF, LF and CR each end a line
};

// Orders of the hits: the text's own, or by the words to the right (1R is
// the first word after the hit) or to the left (1L the first word before).
enum class KwicSort { TextOrder, Right1, Right2, Right3, Left1, Left2, Left3 };

// "1R", "2R", "3R", "1L", "2L", "3L" and "text"; nothing for anything else.
std::optional<KwicSort> ParseKwicSort(std::string_view name);
std::string_view KwicSortName(KwicSort order);

// Every occurrence of one word in a text, with its left and right context.
// The text is not copied: it must outlive the concordance unchanged.
class Concordance {
public:
    static constexpr std::size_t kDefaultWidth = 40;

    // The occurrences of `word` under `rule`, in text order. A word the rule
    // would split or pass over (WordSplitter::IsOneWord) has none.
    Concordance(std::string_view text, std::string_view word, const WordSplitter& rule);

    std::size_t Size() const { return hits_.size(); }
    const ConcordanceHit& Hit(std::size_t index) const { return hits_[index]; }
    std::string_view Text() const { return text_; }

    // The occurrence as spelt in the text.
    std::string_view Word(std::size_t index) const {
        return text_.substr(hits_[index].offset, hits_[index].length);
    }
    // Up to `width` characters before and after the occurrence, as a reader
    // counts them: a letter with its accents, an emoji sequence or a flag
    // is one, and none is cut. A line break (CR LF counts as one) and a TAB
    // each show as one blank, so a context always fits on one line of a
    // TAB-separated listing.
    std::string Left(std::size_t index, std::size_t width = kDefaultWidth) const;
    std::string Right(std::size_t index, std::size_t width = kDefaultWidth) const;

    // The hit as one line of a listing: line number, left context, word and
    // right context, separated by TABs, without a line end.
    std::string Line(std::size_t index, std::size_t width = kDefaultWidth) const;

    // Reorders the hits. The word at the sort position decides, then the
    // words further out in the same direction (up to the third), compared
    // as the grid's alphabetical sort compares; hits still equal keep text
    // order. A missing word (the text ends first) sorts before every word.
    void Sort(KwicSort order, const TextCollator& collator);
    KwicSort Order() const { return order_; }

private:
    void FindBytes(std::string_view word);
    void FindUnicode(std::string_view word);

    std::string_view text_;
    WordSplitter rule_;
    std::vector<ConcordanceHit> hits_;
    KwicSort order_ = KwicSort::TextOrder;
};

}  // namespace vocabra
