#include "byte_ranks.h"

#include <unicode/ucol.h>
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

// Marks every ASCII character of a contraction made only of ASCII: such a
// pair collates unlike its two characters, so neither may take a shortcut.
// Contractions with other characters can never form in an ASCII text.
void ExcludeAsciiContractions(const USet* contractions, std::array<bool, 128>& excluded) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t items = uset_getItemCount(contractions);
    std::vector<UChar> text(64);
    for (int32_t i = 0; i < items; ++i) {
        UChar32 first = 0;
        UChar32 last = 0;
        status = U_ZERO_ERROR;
        int32_t length = uset_getItem(contractions, i, &first, &last, text.data(),
                                      static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            text.resize(static_cast<std::size_t>(length));
            status = U_ZERO_ERROR;
            length = uset_getItem(contractions, i, &first, &last, text.data(), length, &status);
        }
        if (U_FAILURE(status) || length <= 0) continue;  // a range of single characters
        const UChar* begin = text.data();
        const UChar* end = begin + length;
        if (!std::all_of(begin, end, [](UChar c) { return c < 0x80; })) continue;
        for (const UChar* c = begin; c != end; ++c) {
            excluded[*c] = true;
            if (IsCapital(*c)) excluded[*c | 0x20] = true;
        }
    }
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
    SetHandle contractions(uset_openEmpty());
    SetHandle expansions(uset_openEmpty());
    ucol_getContractionsAndExpansions(collator, contractions.get(), expansions.get(), true, &status);
    if (U_FAILURE(status)) return ranks;

    std::array<bool, 128> excluded{};
    ExcludeAsciiContractions(contractions.get(), excluded);

    struct Weighted {
        std::uint32_t weight;
        std::uint8_t byte;
    };
    std::vector<Weighted> weighted;
    for (int c = 1; c < 0x80; ++c) {
        if (IsCapital(c) || excluded[c] || uset_contains(expansions.get(), c)) continue;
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
