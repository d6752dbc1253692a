#include "collation.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <string>
#include <vector>

namespace vocabra {
namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(Collation, FoldsOnlyTheLettersAToZ) {
    EXPECT_EQ(FoldAsciiCase("AZaz@[`{^~09 \xc3\x80\xc3\x89"), "azaz@[`{^~09 \xc3\x80\xc3\x89");
}

TEST(Collation, ComparesIgnoringTheCaseOfAToZOnly) {
    const TextCollator collator("en_US");
    struct Case {
        std::string a;
        std::string b;
        int sign;
    };
    const Case cases[] = {
        {"a", "A", 0},
        {"Apple", "aPPLE", 0},
        {"", "a", -1},
        {"", "\x01", -1},                     // an empty text comes first, even before
        {"", "\xc2\xad", -1},                // texts the collation ignores entirely
        {"\x01", "\xc2\xad", 0},
        {"apple", "Banana", -1},
        {"b", "a", 1},
        {"caf\xc3\xa9", "cafe\xcc\x81", 0},  // the same letter, composed or not
        {"\xc3\xa9", "\xc3\x89", -1},        // accented letters keep their case
        {"cat=2", "dog=2", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(collator.Compare(c.a, c.b)), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(collator.Compare(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
    }
}

// The C and POSIX locales, which ICU reads as en_US_POSIX, and a locale
// ICU cannot use still give an order for words: Unicode's root order.
TEST(Collation, DefaultLocalesWithoutAnOrderForWordsGetTheRootOrder) {
    const std::string previous = uloc_getDefault();
    const TextCollator root("");
    const std::vector<std::string> words = {"9x", "@x", "apple", "\xc3\x89mile", "\xc3\xa9t\xc3\xa9", "Zebra", "zoo"};
    for (const std::string& locale : {std::string("en_US_POSIX"), std::string(157, 'a')}) {
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(locale.c_str(), &status);
        const TextCollator collator;
        for (const std::string& a : words) {
            for (const std::string& b : words) {
                EXPECT_EQ(Sign(collator.Compare(a, b)), Sign(root.Compare(a, b))) << locale << ": " << a << " / " << b;
            }
        }
        // Letters before the capital of an accented one, which the POSIX
        // order puts before them all.
        EXPECT_LT(collator.Compare("apple", "\xc3\x89mile"), 0) << locale;
    }
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault(previous.c_str(), &status);
}

// The fast sorts order by sort keys, the exchange steps by Compare: the two
// must agree on every pair.
TEST(Collation, SortKeysOrderAsCompareDoes) {
    const TextCollator collator("en_US");
    const std::vector<std::string> texts = {
        "",
        "a",
        "A",
        "ab",
        "aB",
        "b",
        " a",
        "a-b",
        "a b",
        "\x01"
        "a",
        "42",
        "4",
        "z9",
        "\xc3\xa9",
        "\xc3\x89",
        "e\xcc\x81",
        "\xc3\xa0",
        "\xe4\xb8\xad",
        "\xf0\x9f\x98\x80",
        "dog=2",
        "dog=10",
        "Stra\xc3\x9f"
        "e",
        "strasse",
        "\xce\xb1",
        "\xd0\xb0",
    };
    for (const auto& a : texts) {
        for (const auto& b : texts) {
            const int bySortKey = Sign(collator.SortKey(a).compare(collator.SortKey(b)));
            EXPECT_EQ(bySortKey, Sign(collator.Compare(a, b)))
                << testing::PrintToString(a) << " / " << testing::PrintToString(b);
        }
    }
}

}  // namespace
}  // namespace vocabra
