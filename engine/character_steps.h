#pragma once

#include <unicode/uversion.h>

#include <cstddef>
#include <memory>
#include <string_view>

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

namespace vocabra {

// Steps over the characters a reader sees (Unicode's extended grapheme
// clusters) in UTF-8 text, so that a cut never parts a letter from its
// accents, a conjunct, an emoji sequence or the two halves of a flag. CR LF
// is one character. ASCII between ASCII is stepped a byte at a time; ICU's
// rules are fetched only near other bytes.
class CharacterSteps {
public:
    // Bytes of text ICU looks at in one go, at the least: a window reaches
    // on to where a boundary surely is.
    static constexpr std::size_t kWindow = std::size_t{1} << 16;

    // The text must outlive this object. The fuzz target makes the window
    // small.
    explicit CharacterSteps(std::string_view text, std::size_t window = kWindow);
    ~CharacterSteps();
    CharacterSteps(const CharacterSteps&) = delete;
    CharacterSteps& operator=(const CharacterSteps&) = delete;

    // The place `count` characters after the boundary `from`, or the end.
    std::size_t Forward(std::size_t from, std::size_t count);
    // The place `count` characters before the boundary `from`, or 0.
    std::size_t Backward(std::size_t from, std::size_t count);

private:
    // ICU's character boundaries over a window of the text; its offsets
    // are 32-bit, the text's are not.
    icu::BreakIterator& BreaksOver(std::size_t start, std::size_t end);
    // A place at or before `place` that is surely a boundary: the start, the
    // end, or one between two code points no rule joins. Only a run of
    // flags or of marks without a letter between takes it far back.
    std::size_t SureBoundaryBefore(std::size_t place) const;
    // The same at or after `place`.
    std::size_t SureBoundaryAfter(std::size_t place) const;

    std::string_view text_;
    std::size_t window_;
    std::unique_ptr<icu::BreakIterator> breaks_;
    std::size_t windowStart_ = 0;
};

}  // namespace vocabra
