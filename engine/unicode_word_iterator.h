#pragma once

#include <unicode/uversion.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "break_text.h"

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

namespace vocabra {

// A word of the Unicode rule: a segment between two word boundaries that
// holds a letter or a digit.
struct UnicodeWord {
    std::string_view text;  // points into the iterated text
    std::size_t offset;     // of its first byte
    bool hasLetter;         // false: only digits and the marks between them (42, 3.14, 1,000)
    bool ascii;             // no byte of 0x80 or above
};

// Walks a UTF-8 text word by word under ICU's word boundaries (UAX #29,
// root locale, so the words do not depend on the user's locale), with
// U+2019 read as an apostrophe. Segments without a letter or digit
// (spaces, punctuation, emoji) are passed over.
//
// Stretches of ASCII are segmented here directly, with bit masks of 64
// bytes at a time, under the same rules restricted to ASCII; ICU takes over
// near any other byte, and near @, which versions of ICU treat apart. A
// hand-over happens only at a boundary both agree on, and ICU's forward
// rules start afresh at every boundary, so the words are the same as ICU
// alone would give. ICU reads the text through BreakText, never as a whole
// in UTF-16.
class UnicodeWordIterator {
public:
    // ICU's offsets are 32-bit, so a longer text is segmented through
    // windows of it, each opened at a boundary. A window is replaced once
    // the position comes within 1/1024 of its size to its end; only a segment
    // longer than that could be cut at the seam.
    static constexpr std::size_t kIcuWindow = std::size_t{1} << 30;

    // The text must outlive the iterator. Tests choose a small window.
    explicit UnicodeWordIterator(std::string_view text, std::size_t icuWindow = kIcuWindow);
    ~UnicodeWordIterator();
    UnicodeWordIterator(const UnicodeWordIterator&) = delete;
    UnicodeWordIterator& operator=(const UnicodeWordIterator&) = delete;

    // The next word; false once the text is exhausted.
    bool Next(UnicodeWord& word);

    // Skips `count` words; returns false when the text ran out first.
    bool Skip(std::size_t count);

    // Bit i stands for the byte i places after the first one classified.
    struct ByteMasks {
        std::uint64_t word;      // a to z, A to Z, 0 to 9, _
        std::uint64_t letter;    // a to z, A to Z
        std::uint64_t forIcu;    // 0x80 and above, and @: what ICU decides
    };

private:
    enum class Mode { Ascii, Icu };

    bool NextAscii(UnicodeWord& word);
    // The masks of the 64 bytes from a recent position at or before
    // `position`; the bytes from `position` on start at bit
    // position - masksStart_.
    const ByteMasks& MasksAt(std::size_t position) {
        if (position - masksStart_ >= 64 || !masksValid_) LoadMasks(position);
        return masks_;
    }
    void LoadMasks(std::size_t position);
    bool NextIcu(UnicodeWord& word);
    // Moves ICU to `position`, a boundary, opening a window of the text
    // there when needed: ICU's offsets are 32-bit.
    void StartIcu(std::size_t position);
    // Whether enough ASCII follows `position` to make a hand-over back pay.
    bool AsciiStretchAt(std::size_t position);

    std::string_view text_;
    std::size_t position_ = 0;  // a boundary; where the next search starts
    Mode mode_ = Mode::Ascii;
    std::size_t nextForIcu_ = 0;  // the first byte for ICU (see ByteMasks) from where it was last sought
    // ICU keeps the text up to here: the ASCII rules handed it over for the
    // byte before, and taking it back sooner would only hand it over again.
    std::size_t icuUntil_ = 0;

    ByteMasks masks_{};
    std::size_t masksStart_ = 0;
    bool masksValid_ = false;

    std::size_t windowSize_;
    std::size_t windowMargin_;
    std::size_t windowStart_ = 0;
    std::size_t windowEnd_ = 0;
    std::unique_ptr<BreakText> window_;
    std::unique_ptr<icu::BreakIterator> breaks_;
};

}  // namespace vocabra
