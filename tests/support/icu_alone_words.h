#pragma once

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "break_text.h"

namespace vocabra::testsupport {

inline constexpr char16_t kNarrowSpace = u'\u202F';

// A word as ICU alone finds it: its bytes in the text, and whether it holds
// a letter (else it holds a digit).
struct IcuWord {
    std::size_t offset;
    std::size_t size;
    bool hasLetter;
    friend bool operator==(const IcuWord&, const IcuWord&) = default;
};

// The Unicode rule's words by ICU alone, over the whole valid UTF-8 `text`
// in UTF-16 with U+2019 read as U+0027: what the word iterator, ASCII
// stretches and all, must agree with.
inline std::vector<IcuWord> IcuAloneWords(std::string_view text) {
    const auto length = static_cast<std::int32_t>(text.size());
    icu::UnicodeString utf16 = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), length));
    utf16.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x2019)),
                         icu::UnicodeString(static_cast<UChar32>(0x27)));
    std::vector<std::size_t> byteAt;  // the byte offset of every UTF-16 offset
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t from = i;
        UChar32 c;
        U8_NEXT(text.data(), i, length, c);
        byteAt.push_back(static_cast<std::size_t>(from));
        if (!U_IS_BMP(c)) byteAt.push_back(static_cast<std::size_t>(from));
    }
    byteAt.push_back(text.size());

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) throw std::runtime_error("no ICU word breaks");
    breaks->setText(utf16);
    std::vector<IcuWord> words;
    std::int32_t start = breaks->first();
    for (std::int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
        // A narrow no-break space at either end is a space, not the word's.
        std::int32_t first = start;
        std::int32_t last = end;
        while (first < last && utf16.charAt(first) == kNarrowSpace) ++first;
        while (last > first && utf16.charAt(last - 1) == kNarrowSpace) --last;
        bool letter = false;
        bool digit = false;
        for (std::int32_t i = first; i < last; i = utf16.moveIndex32(i, 1)) {
            letter |= u_isalpha(utf16.char32At(i)) != 0;
            digit |= u_isdigit(utf16.char32At(i)) != 0;
        }
        if (letter || digit) {
            const std::size_t from = byteAt[static_cast<std::size_t>(first)];
            words.push_back({from, byteAt[static_cast<std::size_t>(last)] - from, letter});
        }
    }
    return words;
}

// The same through the word iterator's own UTF-8 text for ICU, whole.
// ICU's dictionary engines need not cut a text alike over UTF-8 and over
// UTF-16: ICU 72 gives "ဍဍy" (Myanmar) one word in UTF-16 and two in
// UTF-8, its own UTF-8 UText included.
inline std::vector<IcuWord> IcuAloneWordsOverUtf8(std::string_view text) {
    const BreakText utf8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) throw std::runtime_error("no ICU word breaks");
    breaks->setText(utf8.Get(), status);
    if (U_FAILURE(status)) throw std::runtime_error("no ICU word breaks");
    std::vector<IcuWord> words;
    std::int32_t start = breaks->first();
    for (std::int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next()) {
        // As above: narrow no-break spaces at the ends are left out.
        std::string_view segment = text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
        while (segment.starts_with("\xE2\x80\xAF")) segment.remove_prefix(3);
        while (segment.ends_with("\xE2\x80\xAF")) segment.remove_suffix(3);
        bool letter = false;
        bool digit = false;
        const auto size = static_cast<std::int32_t>(segment.size());
        for (std::int32_t i = 0; i < size;) {
            UChar32 c;
            U8_NEXT(segment.data(), i, size, c);
            letter |= u_isalpha(c) != 0;
            digit |= u_isdigit(c) != 0;
        }
        if (letter || digit) {
            words.push_back({static_cast<std::size_t>(segment.data() - text.data()), segment.size(), letter});
        }
    }
    return words;
}

}  // namespace vocabra::testsupport
