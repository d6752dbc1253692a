#include "unicode_word_iterator.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vocabra {
namespace {

// The word break classes of the ASCII bytes as ICU's root rules see them.
// The colon is no mid-letter there, the full stop and the apostrophe join
// letters to letters and digits to digits, comma and semicolon only digits.
enum ByteClass : std::uint8_t {
    kOther,
    kLetter,
    kDigit,
    kUnderscore,  // joins anything, but is no letter or digit itself
    kMidLetter,   // . '  between two letters or two digits
    kMidNumber,   // , ;  between two digits
    kForIcu,      // left to ICU: bytes beyond ASCII, and @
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
    for (int c = 0x80; c < 0x100; ++c) classes[c] = kForIcu;
    // ICU's root rules have joined words across @ since ICU 72 (a@b.c is
    // one word) and did not before: ICU decides around it.
    classes['@'] = kForIcu;
    return classes;
}
constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

constexpr bool JoinsWords(std::uint8_t c) {
    return c >= kLetter && c <= kUnderscore;
}
constexpr bool IsMid(std::uint8_t c) {
    return c == kMidLetter || c == kMidNumber;
}

// ASCII needed ahead before the byte loop takes over from ICU again.
constexpr std::size_t kAsciiStretch = 64;

using ByteMasks = UnicodeWordIterator::ByteMasks;

// Bytes past the text are in no mask.
ByteMasks ClassifyTail(const std::uint8_t* bytes, std::size_t count) {
    ByteMasks masks{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t c = kClasses[bytes[i]];
        masks.word |= std::uint64_t{JoinsWords(c)} << i;
        masks.letter |= std::uint64_t{c == kLetter} << i;
        masks.forIcu |= std::uint64_t{c == kForIcu} << i;
    }
    return masks;
}

#if defined(__SSE2__)
// A byte is in a range when its distance from the range's low end, wrapping
// below it, is at most the range's width.
inline __m128i InRange(__m128i x, char low, char high) {
    const __m128i distance = _mm_sub_epi8(x, _mm_set1_epi8(low));
    return _mm_cmpeq_epi8(_mm_subs_epu8(distance, _mm_set1_epi8(static_cast<char>(high - low))),
                          _mm_setzero_si128());
}

ByteMasks ClassifyBlock(const std::uint8_t* bytes) {
    ByteMasks masks{};
    for (int chunk = 0; chunk < 4; ++chunk) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * chunk));
        // Setting bit 5 lowers A to Z and moves no other byte into a to z.
        const __m128i letter = InRange(_mm_or_si128(x, _mm_set1_epi8(0x20)), 'a', 'z');
        const __m128i word = _mm_or_si128(_mm_or_si128(letter, InRange(x, '0', '9')),
                                          _mm_cmpeq_epi8(x, _mm_set1_epi8('_')));
        const int shift = 16 * chunk;
        masks.word |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(word)))
                      << shift;
        masks.letter |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(letter)))
                        << shift;
        const __m128i toIcu = _mm_or_si128(x, _mm_cmpeq_epi8(x, _mm_set1_epi8('@')));
        masks.forIcu |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(toIcu)))
                          << shift;
    }
    return masks;
}
#else
ByteMasks ClassifyBlock(const std::uint8_t* bytes) {
    return ClassifyTail(bytes, 64);
}
#endif

// Member by member: a whole struct built on the stack and copied in pieces
// of 16 bytes stalls on reading back its own just-written bytes.
void Set(UnicodeWord& word, std::string_view text, std::size_t offset, bool hasLetter, bool ascii) {
    word.text = text;
    word.offset = offset;
    word.hasLetter = hasLetter;
    word.ascii = ascii;
}

// ICU's rules join U+202F NARROW NO-BREAK SPACE to a word as they join
// "_". French sets it before ";", ":", "!" and "?" and inside guillemets,
// so at either end of a segment it is a space, no part of the word ("1 000"
// with it inside stays one number).
std::string_view WithoutNarrowSpaces(std::string_view segment) {
    constexpr std::string_view kNarrowSpace = "\xE2\x80\xAF";
    while (segment.starts_with(kNarrowSpace)) segment.remove_prefix(kNarrowSpace.size());
    while (segment.ends_with(kNarrowSpace)) segment.remove_suffix(kNarrowSpace.size());
    return segment;
}

struct SegmentKind {
    bool letter = false;
    bool digit = false;
    bool ascii = true;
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
        kind.ascii = false;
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
        // Pass over what cannot start a word, up to a byte that can or to
        // one beyond ASCII. The bytes passed over are spaces, line ends and
        // marks that start segments of their own, so ICU may take over from
        // where the search started, a boundary.
        std::size_t i = position_;
        for (;;) {
            if (i >= size) {
                position_ = size;
                return false;
            }
            const ByteMasks& masks = MasksAt(i);
            const std::uint64_t hits = (masks.word | masks.forIcu) >> (i - masksStart_);
            if (hits != 0) {
                i += static_cast<std::size_t>(std::countr_zero(hits));
                break;
            }
            i = masksStart_ + 64;
        }
        if (i >= size) {
            position_ = size;
            return false;
        }
        if (kClasses[bytes[i]] == kForIcu) {
            icuUntil_ = i + 1;
            StartIcu(position_);
            return NextIcu(word);
        }

        const std::size_t start = i;
        bool letter = false;
        for (;;) {
            // The run of letters, digits and underscores.
            for (;;) {
                const ByteMasks& masks = MasksAt(i);
                const unsigned shift = static_cast<unsigned>(i - masksStart_);
                const std::uint64_t run = masks.word >> shift;
                const unsigned length = static_cast<unsigned>(std::countr_zero(~run));
                const std::uint64_t within =
                    length >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
                letter |= ((masks.letter >> shift) & within) != 0;
                if (length < 64 - shift) {
                    i += length;
                    break;
                }
                i = masksStart_ + 64;
                if (i >= size) break;
            }
            if (i >= size) {
                i = size;
                break;
            }
            // A mid mark joins two letters (. and ' only) or two digits.
            const std::uint8_t current = kClasses[bytes[i]];
            if (IsMid(current) && i + 1 < size) {
                const std::uint8_t previous = kClasses[bytes[i - 1]];
                if (kClasses[bytes[i + 1]] == previous &&
                    (previous == kDigit || (previous == kLetter && current == kMidLetter))) {
                    ++i;
                    continue;
                }
            }
            // The end is only certain when the bytes that decide it are
            // ASCII: a combining mark or a letter beyond it could extend the
            // word.
            if (current == kForIcu || (IsMid(current) && i + 1 < size && kClasses[bytes[i + 1]] == kForIcu)) {
                icuUntil_ = (current == kForIcu ? i : i + 1) + 1;
                StartIcu(start);
                return NextIcu(word);
            }
            break;
        }
        position_ = i;
        const std::string_view text = text_.substr(start, i - start);
        // Without a letter it is a number, unless it holds only underscores.
        if (letter || text.find_first_of("0123456789") != std::string_view::npos) {
            Set(word, text, start, letter, true);
            return true;
        }
    }
}

void UnicodeWordIterator::LoadMasks(std::size_t position) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text_.data()) + position;
    const std::size_t available = text_.size() - position;
    masks_ = available >= 64 ? ClassifyBlock(bytes) : ClassifyTail(bytes, available);
    masksStart_ = position;
    masksValid_ = true;
}

bool UnicodeWordIterator::NextIcu(UnicodeWord& word) {
    const std::size_t size = text_.size();
    for (;;) {
        if (position_ >= size) return false;
        if (position_ >= icuUntil_ && AsciiStretchAt(position_)) {
            mode_ = Mode::Ascii;
            return NextAscii(word);
        }
        if (windowEnd_ < size && position_ + windowMargin_ > windowEnd_) StartIcu(position_);

        const std::int32_t next = breaks_->next();
        const std::size_t end = next == icu::BreakIterator::DONE
                                    ? windowEnd_
                                    : windowStart_ + static_cast<std::size_t>(next);
        const std::size_t start = position_;
        position_ = end;
        const std::string_view segment = WithoutNarrowSpaces(text_.substr(start, end - start));
        const SegmentKind kind = Classify(segment);
        if (kind.letter || kind.digit) {
            Set(word, segment, static_cast<std::size_t>(segment.data() - text_.data()), kind.letter, kind.ascii);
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
        window_ =
            std::make_unique<BreakText>(text_.substr(windowStart_, windowEnd_ - windowStart_));
        UErrorCode status = U_ZERO_ERROR;
        breaks_->setText(window_->Get(), status);
        if (U_FAILURE(status)) throw std::bad_alloc();
    }
    position_ = position;
}

bool UnicodeWordIterator::AsciiStretchAt(std::size_t position) {
    const std::size_t size = text_.size();
    if (nextForIcu_ <= position) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text_.data());
        std::size_t i = position;
        while (i < size && kClasses[bytes[i]] != kForIcu) ++i;
        nextForIcu_ = i;
    }
    return nextForIcu_ == size || nextForIcu_ - position >= kAsciiStretch;
}

}  // namespace vocabra
