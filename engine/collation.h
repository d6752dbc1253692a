#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "byte_ranks.h"

struct UCollator;

namespace vocabra {

// Only the letters A to Z fold; every other byte, accented letters included,
// is left alone.
std::string FoldAsciiCase(std::string_view text);
inline char FoldAsciiByte(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c; }
// Whether two texts are the same once A to Z are folded.
inline bool EqualUpToAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiByte(a[i]) != FoldAsciiByte(b[i])) return false;
    }
    return true;
}

// Locale-aware comparison of UTF-8 texts that ignores the case of A to Z:
// the locale's collation applied after ASCII folding.
class TextCollator {
public:
    // The user's default locale; Unicode's root order for the C and POSIX
    // locales and for one that cannot be used.
    TextCollator();
    // A named ICU locale such as "en_US", for tests that need a fixed order.
    explicit TextCollator(const char* locale);
    ~TextCollator();

    TextCollator(TextCollator&& other) noexcept;
    TextCollator& operator=(TextCollator&& other) noexcept;
    TextCollator(const TextCollator&) = delete;
    TextCollator& operator=(const TextCollator&) = delete;

    // The same collation, for use on another thread: one collator is not to
    // be used by two threads at once.
    TextCollator Clone() const;

    // Negative, zero or positive. An empty text comes before every other,
    // even one made only of characters the collation ignores.
    int Compare(std::string_view a, std::string_view b) const;

    // A byte string whose plain byte order is the order of Compare, for
    // sorting many texts without collating on every comparison; only an
    // empty text and one the collation ignores entirely share a key.
    std::string SortKey(std::string_view text) const;

    // Appends the sort key of `text` to `out`: many keys can share one
    // buffer instead of one allocation each. `scratch` is working space
    // that callers reuse between calls.
    void AppendSortKey(std::string_view text, std::string& out, std::u16string& scratch) const;

    // The first `size` bytes of a sort key of `text`, zeros after a shorter
    // key. Texts whose heads differ order as their heads do; texts whose
    // heads are equal need their full keys, from AppendSortKey, which are
    // of another kind and compare only with each other. A head takes a
    // fraction of the time of a full key.
    void SortKeyHead(std::string_view text, std::uint8_t* head, std::size_t size, std::u16string& scratch) const;

    // This collation's shortcut for ASCII texts (see ByteRanks), worked out
    // on first use.
    const ByteRanks& Ranks() const;

private:
    explicit TextCollator(UCollator* collator) : collator_(collator) {}

    UCollator* collator_ = nullptr;
    mutable std::unique_ptr<const ByteRanks> ranks_;
};

}  // namespace vocabra
