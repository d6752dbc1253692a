#include "byte_ranks.h"

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vocabra {
namespace {

struct SetCloser {
    void operator()(USet* set) const { uset_close(set); }
};
using SetHandle = std::unique_ptr<USet, SetCloser>;

bool IsCapital(int c) { return c >= 'A' && c <= 'Z'; }

// What the collation's own rules say of ASCII characters. Only those rules
// make ASCII characters contract ("ch", "aa") or expand: the root order
// has no such sequence and gives each character one weight of its own.
// Asking the collation for all its contractions and expansions instead
// would take milliseconds.
struct AsciiTailoring {
    std::array<bool, 128> contracts{};  // in a sequence made only of ASCII
    std::array<bool, 128> named{};      // alone
};

AsciiTailoring TailoringOfAscii(const UCollator* collator) {
    AsciiTailoring tailoring;
    UErrorCode status = U_ZERO_ERROR;
    const SetHandle tailored(ucol_getTailoredSet(collator, &status));
    if (U_FAILURE(status)) {  // then every character is taken as contracting
        tailoring.contracts.fill(true);
        return tailoring;
    }
    const int32_t items = uset_getItemCount(tailored.get());
    std::vector<UChar> text(64);
    for (int32_t i = 0; i < items; ++i) {
        UChar32 first = 0;
        UChar32 last = 0;
        status = U_ZERO_ERROR;
        int32_t length = uset_getItem(tailored.get(), i, &first, &last, text.data(),
                                      static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            text.resize(static_cast<std::size_t>(length));
            status = U_ZERO_ERROR;
            length = uset_getItem(tailored.get(), i, &first, &last, text.data(), length, &status);
        }
        if (U_FAILURE(status)) continue;
        if (length == 0) {  // a range of single characters
            for (UChar32 c = first; c <= std::min<UChar32>(last, 0x7F); ++c) tailoring.named[c] = true;
            continue;
        }
        // Sequences with other characters can never form in an ASCII text.
        const UChar* begin = text.data();
        const UChar* end = begin + length;
        if (length == 1 || !std::all_of(begin, end, [](UChar c) { return c < 0x80; })) continue;
        for (const UChar* c = begin; c != end; ++c) tailoring.contracts[*c] = true;
    }
    return tailoring;
}

// Whether `character` maps to more than one collation element, the second
// half of a long one aside.
bool Expands(const UCollator* collator, UChar character) {
    UErrorCode status = U_ZERO_ERROR;
    UCollationElements* elements = ucol_openElements(collator, &character, 1, &status);
    if (U_FAILURE(status)) return true;
    constexpr int32_t kContinuation = 0xC0;
    int count = 0;
    for (int32_t element = ucol_next(elements, &status); element != UCOL_NULLORDER && U_SUCCESS(status);
         element = ucol_next(elements, &status)) {
        if ((element & kContinuation) != kContinuation) ++count;
    }
    ucol_closeElements(elements);
    return count > 1 || U_FAILURE(status);
}

// The single primary weight of one character, left-aligned; 0 when the
// character has none at the first level.
std::uint32_t PrimaryWeight(const UCollator* collator, UChar character) {
    std::uint8_t key[64];
    const int32_t length = ucol_getSortKey(collator, &character, 1, key, sizeof key);
    if (length <= 0 || length > static_cast<int32_t>(sizeof key)) return 0;
    int32_t primaryLength = 0;
    while (primaryLength < length && key[primaryLength] > 1) ++primaryLength;
    if (primaryLength == 0 || primaryLength > 4) return 0;
    std::uint32_t weight = 0;
    for (int32_t i = 0; i < 4; ++i) weight = (weight << 8) | (i < primaryLength ? key[i] : 0);
    return weight;
}

}  // namespace

ByteRanks ComputeByteRanks(const UCollator* collator) {
    ByteRanks ranks{};
    UErrorCode status = U_ZERO_ERROR;
    if (ucol_getAttribute(collator, UCOL_NUMERIC_COLLATION, &status) != UCOL_OFF ||
        U_FAILURE(status)) {
        return ranks;
    }
    const AsciiTailoring tailoring = TailoringOfAscii(collator);
    // A to Z take the ranks of a to z, so a contracting capital excludes its
    // small letter too.
    const auto contracts = [&](int c) {
        return tailoring.contracts[c] || (c >= 'a' && c <= 'z' && tailoring.contracts[c - 'a' + 'A']);
    };

    struct Weighted {
        std::uint32_t weight;
        std::uint8_t byte;
    };
    std::vector<Weighted> weighted;
    for (int c = 1; c < 0x80; ++c) {
        if (IsCapital(c) || contracts(c)) continue;
        if (tailoring.named[c] && Expands(collator, static_cast<UChar>(c))) continue;
        if (const std::uint32_t weight = PrimaryWeight(collator, static_cast<UChar>(c)); weight != 0) {
            weighted.push_back({weight, static_cast<std::uint8_t>(c)});
        }
    }
    std::sort(weighted.begin(), weighted.end(),
              [](const Weighted& a, const Weighted& b) { return a.weight < b.weight; });

    // Characters that share a weight differ only at later levels: leave
    // them to the full collation.
    std::uint8_t rank = 0;
    for (std::size_t i = 0; i < weighted.size(); ++i) {
        const bool shared = (i > 0 && weighted[i - 1].weight == weighted[i].weight) ||
                            (i + 1 < weighted.size() && weighted[i + 1].weight == weighted[i].weight);
        if (shared) continue;
        ranks[weighted[i].byte] = ++rank;
    }
    for (int c = 'A'; c <= 'Z'; ++c) ranks[c] = ranks[c | 0x20];
    return ranks;
}

}  // namespace vocabra
