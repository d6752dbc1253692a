/*
 * Orders texts by an ICU collator once A to Z are lowered, either directly with Compare or through
 * byte keys. Each TextCollator owns one UCollator, which its destructor closes. Compare folds
 * UTF-8 copies, while the key functions fold a UTF-16 copy held in the caller's scratch string.
 * The ranks for ASCII texts come from the same collator and are kept beside it, so a move carries
 * both together.
 */
#include "collation.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace vocabra {
namespace {

// Throws on failure. ICU's warnings, such as a fallback to a parent locale, are no failures to
// U_FAILURE and pass.
UCollator* OpenCollator(const char* locale) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(locale, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("cannot open the collation: ") + u_errorName(status));
    }
    return collator;
}

// The user's collation. ICU reads the C and POSIX locales as en_US_POSIX,
// whose order is that of the code values with capitals first: no order for
// words, so those locales, and a locale ICU cannot use at all, get Unicode's
// own order.
UCollator* OpenDefaultCollator() {
    const std::string_view locale = uloc_getDefault();
    if (locale != "en_US_POSIX") {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* collator = ucol_open(nullptr, &status);
        if (U_SUCCESS(status)) return collator;
    }
    return OpenCollator("");
}

// Converts to UTF-16 into `out`, reusing its storage.
void ToUtf16(std::string_view utf8, std::u16string& out) {
    // UTF-16 never needs more units than UTF-8 has bytes: up to three bytes give one unit and four
    // give two. The conversion therefore fits at the first try.
    out.resize(utf8.size());
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                         &length, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr,
                         &status);
    if (U_FAILURE(status)) throw std::runtime_error("cannot convert text for collation");
    out.resize(static_cast<std::size_t>(length));
}

// Folded in the UTF-16 copy: A to Z are the same code units there.
void ToFoldedUtf16(std::string_view utf8, std::u16string& out) {
    ToUtf16(utf8, out);
    for (char16_t& c : out) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c | 0x20);
    }
}

}  // namespace

std::string FoldAsciiCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = FoldAsciiByte(c);
    return folded;
}

TextCollator::TextCollator() : collator_(OpenDefaultCollator()) {}
TextCollator::TextCollator(const char* locale) : collator_(OpenCollator(locale)) {}
TextCollator::~TextCollator() {
    if (collator_) ucol_close(collator_);
}

// The copy starts without ranks and works out its own when asked.
TextCollator TextCollator::Clone() const {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* copy = ucol_clone(collator_, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("cannot copy the collation: ") + u_errorName(status));
    }
    return TextCollator(copy);
}

// The source is left with null, so its destructor does not close the collator taken from it.
TextCollator::TextCollator(TextCollator&& other) noexcept
    : collator_(std::exchange(other.collator_, nullptr)), ranks_(std::move(other.ranks_)) {}

// Swapping hands the old collator to `other`, whose destructor closes it, and the ranks stay with
// the collator they came from.
TextCollator& TextCollator::operator=(TextCollator&& other) noexcept {
    std::swap(collator_, other.collator_);
    std::swap(ranks_, other.ranks_);
    return *this;
}

// Fills the cache from a const method without a lock, so the rule of one thread per collator holds
// here too.
const ByteRanks& TextCollator::Ranks() const {
    if (!ranks_) ranks_ = std::make_unique<const ByteRanks>(ComputeByteRanks(collator_));
    return *ranks_;
}

int TextCollator::Compare(std::string_view a, std::string_view b) const {
    // Settles the case where just one text is empty; two empty texts go on to ICU and come out
    // equal.
    if (a.empty() != b.empty()) return a.empty() ? -1 : 1;
    const std::string foldedA = FoldAsciiCase(a);
    const std::string foldedB = FoldAsciiCase(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        ucol_strcollUTF8(collator_, foldedA.data(), static_cast<int32_t>(foldedA.size()),
                         foldedB.data(), static_cast<int32_t>(foldedB.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error("cannot compare texts");
    return static_cast<int>(result);
}

std::string TextCollator::SortKey(std::string_view text) const {
    std::string key;
    std::u16string scratch;
    AppendSortKey(text, key, scratch);
    return key;
}

void TextCollator::AppendSortKey(std::string_view text, std::string& out,
                                 std::u16string& scratch) const {
    ToFoldedUtf16(text, scratch);
    const auto* source = reinterpret_cast<const UChar*>(scratch.data());
    const auto sourceLength = static_cast<int32_t>(scratch.size());
    const std::size_t start = out.size();
    // A first guess: 5 units get 36 bytes. If that is too little, ICU returns the length it needs
    // and the next round uses it.
    std::size_t room = scratch.size() * 4 + 16;
    for (;;) {
        // Only the part from `start` on is written, so keys already in `out` stay as they are.
        out.resize(start + room);
        const int32_t needed =
            ucol_getSortKey(collator_, source, sourceLength,
                            reinterpret_cast<uint8_t*>(out.data() + start), static_cast<int32_t>(room));
        if (needed <= static_cast<int32_t>(room)) {
            // The length includes the terminating zero, which adds nothing to the order.
            out.resize(start + (needed > 0 ? static_cast<std::size_t>(needed - 1) : 0));
            return;
        }
        room = static_cast<std::size_t>(needed);
    }
}

void TextCollator::SortKeyHead(std::string_view text, std::uint8_t* head, std::size_t size,
                               std::u16string& scratch) const {
    ToFoldedUtf16(text, scratch);
    UCharIterator characters;
    uiter_setString(&characters, reinterpret_cast<const UChar*>(scratch.data()), static_cast<int32_t>(scratch.size()));
    // ICU makes a key part by part, and stops once the part asked for is made.
    std::uint32_t state[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    // The zeroed state makes ICU begin at the front of the key. The iterator reads from `scratch`,
    // which must not change before this call returns.
    const int32_t written =
        ucol_nextSortKeyPart(collator_, &characters, state, head, static_cast<int32_t>(size), &status);
    if (U_FAILURE(status)) throw std::runtime_error("cannot make a sort key");
    // Filling the rest lets callers compare heads over all `size` bytes.
    std::fill(head + written, head + size, std::uint8_t{0});
}

}  // namespace vocabra
