#include "character_steps.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "break_text.h"

namespace vocabra {
namespace {

bool IsAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

bool IsTrailByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// How a code point takes part in the rules of character boundaries.
enum class Part { LineEnd, Control, Plain, Other };

Part PartOf(UChar32 c) {
    if (c == '\r' || c == '\n') return Part::LineEnd;
    if (c < 0) return Part::Other;
    if (c < 0x80) return c < 0x20 || c == 0x7F ? Part::Control : Part::Plain;
    switch (u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_CONTROL:
    case U_GCB_CR:
    case U_GCB_LF:
        return Part::Control;
    case U_GCB_OTHER:
    // A whole Hangul syllable joins only a jamo after it, which is no
    // plain code point.
    case U_GCB_LV:
    case U_GCB_LVT:
        return Part::Plain;
    default:
        return Part::Other;
    }
}

// Whether there is surely a boundary between `before` and `after` (CR LF
// aside): always beside a control or a line end, and between two plain
// code points, which no rule joins. Letters of most scripts and Hangul
// syllables are plain; a mark, a joiner, a Hangul jamo or half a flag
// needs the whole rules.
bool SurelyApart(Part before, Part after) {
    return before == Part::LineEnd || before == Part::Control || after == Part::LineEnd ||
           after == Part::Control || (before == Part::Plain && after == Part::Plain);
}

// The code point that ends at `index`, moving `index` to its start; a byte
// of no well-formed sequence reads as -1, as U8_NEXT has it.
UChar32 PreviousCodePoint(std::string_view text, std::int64_t& index) {
    std::int64_t start = index - 1;
    while (start > 0 && index - start < 4 && IsTrailByte(text[start])) --start;
    std::int64_t probe = start;
    UChar32 c = 0;
    U8_NEXT(text.data(), probe, index, c);
    if (probe != index) {
        start = index - 1;
        c = -1;
    }
    index = start;
    return c;
}

// Where the code points on either side of a place start and end.
struct Neighbours {
    std::int64_t before = 0;  // the start of the one before
    std::int64_t after = 0;   // the end of the one after
};

// Whether the place `at` between two code points, strictly inside the text,
// is surely a boundary of characters; `around` gets its neighbours.
bool SurelyBoundary(std::string_view text, std::int64_t at, Neighbours& around) {
    around.before = at;
    const UChar32 preceding = PreviousCodePoint(text, around.before);
    around.after = at;
    UChar32 c = 0;
    U8_NEXT(text.data(), around.after, static_cast<std::int64_t>(text.size()), c);
    return !(preceding == '\r' && c == '\n') && SurelyApart(PartOf(preceding), PartOf(c));
}

}  // namespace

CharacterSteps::CharacterSteps(std::string_view text, std::size_t window)
    : text_(text), window_(std::max<std::size_t>(window, 1)) {}

CharacterSteps::~CharacterSteps() = default;

icu::BreakIterator& CharacterSteps::BreaksOver(std::size_t start, std::size_t end) {
    UErrorCode status = U_ZERO_ERROR;
    if (!breaks_) {
        breaks_.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !breaks_) throw std::bad_alloc();
    }
    // The iterator clones what it is given, so the window's UText can go.
    const BreakText window(text_.substr(start, end - start));
    breaks_->setText(window.Get(), status);
    if (U_FAILURE(status)) throw std::bad_alloc();
    windowStart_ = start;
    return *breaks_;
}

std::size_t CharacterSteps::Forward(std::size_t from, std::size_t count) {
    const std::size_t size = text_.size();
    const auto length = static_cast<std::int64_t>(size);
    std::int64_t next = static_cast<std::int64_t>(from);
    // Code points that are characters of their own are stepped one by one;
    // the rules are needed only from the first that may not be.
    while (count > 0 && next < length) {
        const std::int64_t here = next;
        // ASCII before ASCII, the common case, needs no decoding.
        if (IsAscii(text_[here]) && (here + 1 == length || IsAscii(text_[here + 1]))) {
            next += text_[here] == '\r' && here + 1 < length && text_[here + 1] == '\n' ? 2 : 1;
            --count;
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(text_.data(), next, length, c);
        Neighbours around;
        if (next < length && !SurelyBoundary(text_, next, around)) {
            next = here;
            break;
        }
        --count;
    }
    std::size_t at = static_cast<std::size_t>(next);
    while (count > 0 && at < size) {
        // A cut inside a character would end the window with a wrong
        // boundary: it ends where a boundary surely is.
        const std::size_t end = SureBoundaryAfter(std::min(size, at + window_));
        icu::BreakIterator& breaks = BreaksOver(at, end);
        while (count > 0 && at < end) {
            const std::int32_t next = breaks.following(static_cast<std::int32_t>(at - windowStart_));
            if (next == icu::BreakIterator::DONE) break;
            at = windowStart_ + static_cast<std::size_t>(next);
            --count;
        }
    }
    return at;
}

std::size_t CharacterSteps::SureBoundaryBefore(std::size_t place) const {
    const auto length = static_cast<std::int64_t>(text_.size());
    auto at = static_cast<std::int64_t>(place);
    while (at > 0 && at < length && IsTrailByte(text_[at])) --at;
    Neighbours around;
    while (at > 0 && at < length && !SurelyBoundary(text_, at, around)) at = around.before;
    return static_cast<std::size_t>(at);
}

std::size_t CharacterSteps::SureBoundaryAfter(std::size_t place) const {
    const auto length = static_cast<std::int64_t>(text_.size());
    auto at = static_cast<std::int64_t>(place);
    while (at < length && IsTrailByte(text_[at])) ++at;
    Neighbours around;
    while (at > 0 && at < length && !SurelyBoundary(text_, at, around)) at = around.after;
    return static_cast<std::size_t>(at);
}

std::size_t CharacterSteps::Backward(std::size_t from, std::size_t count) {
    std::int64_t previous = static_cast<std::int64_t>(from);
    // As forward: `previous` is always a boundary, so a code point before
    // it is a character of its own when nothing joins it to the one before.
    while (count > 0 && previous > 0) {
        const std::int64_t here = previous;
        if (IsAscii(text_[here - 1]) && (here == 1 || IsAscii(text_[here - 2]))) {
            previous -= text_[here - 1] == '\n' && here >= 2 && text_[here - 2] == '\r' ? 2 : 1;
            --count;
            continue;
        }
        PreviousCodePoint(text_, previous);
        Neighbours around;
        if (previous > 0 && !SurelyBoundary(text_, previous, around)) {
            previous = here;
            break;
        }
        --count;
    }
    std::size_t at = static_cast<std::size_t>(previous);
    while (count > 0 && at > 0) {
        // The rules read back from a character (the pairs of a flag, an
        // emoji sequence), so the window starts where a boundary surely is.
        const std::size_t begin = SureBoundaryBefore(at > window_ ? at - window_ : 0);
        icu::BreakIterator& breaks = BreaksOver(begin, at);
        while (count > 0 && at > begin) {
            const std::int32_t previous = breaks.preceding(static_cast<std::int32_t>(at - windowStart_));
            if (previous == icu::BreakIterator::DONE) break;
            at = windowStart_ + static_cast<std::size_t>(previous);
            --count;
        }
    }
    return at;
}

}  // namespace vocabra
