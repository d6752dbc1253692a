#include "unicode_word_iterator.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <new>

namespace vocabra {
namespace {

// The word break classes of the ASCII bytes as ICU's root rules see them.
// The colon is no mid-letter there, the full stop and the apostrophe join
// letters to letters and digits to digits, comma and semicolon only digits.
enum ByteClass : std::uint8_t {
    kOther,
    kLetter,
    kDigit,
    kUnderscore,   // joins anything, but is no letter or digit itself
    kMidLetter,    // . '  between two letters or two digits
    kMidNumber,    // , ;  between two digits
    kSpace,        // runs of spaces are one segment
    kNonAscii,     // left to ICU
};

constexpr std::array<std::uint8_t, 256> MakeClasses() {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 'a'; c <= 'z'; ++c) classes[c] = kLetter;
    for (int c = 'A'; c <= 'Z'; ++c) classes[c] = kLetter;
    for (int c = '0'; c <= '9'; ++c) classes[c] = kDigit;
    classes['_'] = kUnderscore;
    classes['.'] = kMidLetter;
    classes['\''] = kMidLetter;
    classes[','] = kMidNumber;
    classes[';'] = kMidNumber;
    classes[' '] = kSpace;
    for (int c = 0x80; c < 0x100; ++c) classes[c] = kNonAscii;
    return classes;
}
constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

constexpr bool JoinsWords(std::uint8_t c) { return c >= kLetter && c <= kUnderscore; }
constexpr bool IsMid(std::uint8_t c) { return c == kMidLetter || c == kMidNumber; }

// ASCII needed ahead before the byte loop takes over from ICU again.
constexpr std::size_t kAsciiStretch = 64;

struct SegmentKind {
    bool letter = false;
    bool digit = false;
};

SegmentKind Classify(std::string_view segment) {
    SegmentKind kind;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(segment.data());
    const auto size = static_cast<std::int32_t>(segment.size());
    for (std::int32_t i = 0; i < size;) {
        if (bytes[i] < 0x80) {
            kind.letter |= kClasses[bytes[i]] == kLetter;
            kind.digit |= kClasses[bytes[i]] == kDigit;
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(bytes, i, size, c);
        if (c < 0) continue;
        const std::uint32_t category = U_GET_GC_MASK(c);
        kind.letter |= (category & U_GC_L_MASK) != 0;
        kind.digit |= (category & U_GC_ND_MASK) != 0;
    }
    return kind;
}

}  // namespace

UnicodeWordIterator::UnicodeWordIterator(std::string_view text, std::size_t icuWindow)
    : text_(text), windowSize_(icuWindow), windowMargin_(icuWindow / 1024) {}

UnicodeWordIterator::~UnicodeWordIterator() = default;

bool UnicodeWordIterator::Next(UnicodeWord& word) {
    return mode_ == Mode::Ascii ? NextAscii(word) : NextIcu(word);
}

bool UnicodeWordIterator::Skip(std::size_t count) {
    UnicodeWord word;
    for (std::size_t i = 0; i < count; ++i) {
        if (!Next(word)) return false;
    }
    return true;
}

bool UnicodeWordIterator::NextAscii(UnicodeWord& word) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text_.data());
    const std::size_t size = text_.size();
    for (;;) {
        // Pass over what cannot start a word, remembering the last boundary
        // in case ICU has to take over: every byte here starts a segment
        // except a space after a space and a LF after a CR.
        std::size_t boundary = position_;
        std::size_t i = position_;
        std::uint8_t c = kOther;
        for (; i < size; ++i) {
            c = kClasses[bytes[i]];
            if (JoinsWords(c) || c == kNonAscii) break;
            if (i > position_ && !(c == kSpace && bytes[i - 1] == ' ') &&
                !(bytes[i] == '\n' && bytes[i - 1] == '\r')) {
                boundary = i;
            }
        }
        if (i >= size) {
            position_ = size;
            return false;
        }
        if (c == kNonAscii) {
            StartIcu(boundary);
            return NextIcu(word);
        }

        const std::size_t start = i;
        SegmentKind kind{c == kLetter, c == kDigit};
        std::uint8_t previous = c;
        for (++i; i < size; ++i) {
            const std::uint8_t current = kClasses[bytes[i]];
            if (JoinsWords(current)) {
                kind.letter |= current == kLetter;
                kind.digit |= current == kDigit;
                previous = current;
                continue;
            }
            // A mid mark joins two letters (. and ' only) or two digits.
            if (IsMid(current) && i + 1 < size && kClasses[bytes[i + 1]] == previous &&
                (previous == kDigit || (previous == kLetter && current == kMidLetter))) {
                ++i;
                continue;
            }
            break;
        }
        // The end is only certain when the bytes that decide it are ASCII:
        // a combining mark or a letter beyond it could extend the word.
        if (i < size && (kClasses[bytes[i]] == kNonAscii ||
                         (IsMid(kClasses[bytes[i]]) && i + 1 < size && bytes[i + 1] >= 0x80))) {
            StartIcu(start);
            return NextIcu(word);
        }
        position_ = i;
        if (kind.letter || kind.digit) {
            word = UnicodeWord{text_.substr(start, i - start), start, kind.letter};
            return true;
        }
    }
}

bool UnicodeWordIterator::NextIcu(UnicodeWord& word) {
    const std::size_t size = text_.size();
    for (;;) {
        if (position_ >= size) return false;
        if (AsciiStretchAt(position_)) {
            mode_ = Mode::Ascii;
            return NextAscii(word);
        }
        if (windowEnd_ < size && position_ + windowMargin_ > windowEnd_) StartIcu(position_);

        const std::int32_t next = breaks_->next();
        const std::size_t end =
            next == icu::BreakIterator::DONE ? windowEnd_ : windowStart_ + static_cast<std::size_t>(next);
        const std::size_t start = position_;
        position_ = end;
        const std::string_view segment = text_.substr(start, end - start);
        const SegmentKind kind = Classify(segment);
        if (kind.letter || kind.digit) {
            word = UnicodeWord{segment, start, kind.letter};
            return true;
        }
    }
}

void UnicodeWordIterator::StartIcu(std::size_t position) {
    mode_ = Mode::Icu;
    if (!breaks_) {
        UErrorCode status = U_ZERO_ERROR;
        breaks_.reset(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !breaks_) throw std::bad_alloc();
    }
    const bool inWindow = window_ && position >= windowStart_ &&
                          (windowEnd_ == text_.size() || position + windowMargin_ <= windowEnd_);
    if (inWindow) {
        const auto offset = static_cast<std::int32_t>(position - windowStart_);
        // Always a boundary, as the ASCII rules only hand over at one; should
        // ICU disagree, its next boundary is where the words go on.
        if (!breaks_->isBoundary(offset)) {
            position_ = windowStart_ + static_cast<std::size_t>(breaks_->current());
            return;
        }
    } else {
        windowStart_ = position;
        windowEnd_ = std::min(text_.size(), position + windowSize_);
        window_ = std::make_unique<BreakText>(text_.substr(windowStart_, windowEnd_ - windowStart_));
        UErrorCode status = U_ZERO_ERROR;
        breaks_->setText(window_->Get(), status);
        if (U_FAILURE(status)) throw std::bad_alloc();
    }
    position_ = position;
}

bool UnicodeWordIterator::AsciiStretchAt(std::size_t position) {
    const std::size_t size = text_.size();
    if (nextNonAscii_ <= position) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text_.data());
        std::size_t i = position;
        while (i < size && bytes[i] < 0x80) ++i;
        nextNonAscii_ = i;
    }
    return nextNonAscii_ == size || nextNonAscii_ - position >= kAsciiStretch;
}

}  // namespace vocabra
