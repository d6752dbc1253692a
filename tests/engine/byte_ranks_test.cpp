#include "byte_ranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "collation.h"

namespace vocabra {
namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

// Texts compared through their ranks, as the listing's shortcut does.
int CompareByRanks(const std::string& a, const std::string& b, const ByteRanks& ranks) {
    std::string ra;
    std::string rb;
    for (char c : a) ra += static_cast<char>(ranks[static_cast<unsigned char>(c)]);
    for (char c : b) rb += static_cast<char>(ranks[static_cast<unsigned char>(c)]);
    return Sign(ra.compare(rb));
}

std::string Ranked(const ByteRanks& ranks) {
    std::string bytes;
    for (int c = 1; c < 0x80; ++c) {
        if (ranks[c] != 0) bytes += static_cast<char>(c);
    }
    return bytes;
}

// Wherever the shortcut answers, it must answer as the collation does:
// random texts over the ranked bytes, many sharing a beginning, under
// locales with contractions, tailorings, shifted punctuation and the
// POSIX order.
TEST(ByteRanks, OrderTextsAsTheCollationDoes) {
    const char* const locales[] = {"", "en_US", "en_US_POSIX", "da", "sk", "hu", "lt", "cy",
                                   "es@collation=traditional", "de@collation=phonebook",
                                   "en-u-ka-shifted", "sv", "ja", "en-u-kf-upper"};
    std::mt19937 random(7);
    for (const char* locale : locales) {
        const TextCollator collator(locale);
        const ByteRanks& ranks = collator.Ranks();
        const std::string alphabet = Ranked(ranks);
        if (alphabet.empty()) continue;
        std::vector<std::string> texts;
        for (int i = 0; i < 3000; ++i) {
            std::string text = i > 0 && random() % 3 == 0 ? texts[random() % texts.size()].substr(0, 3) : "";
            const std::size_t length = random() % 6;
            for (std::size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
            texts.push_back(text);
        }
        for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
            const std::string& a = texts[i];
            const std::string& b = texts[i + 1 + random() % (texts.size() - i - 1)];
            ASSERT_EQ(CompareByRanks(a, b, ranks), Sign(collator.Compare(a, b)))
                << "locale \"" << locale << "\": \"" << a << "\" / \"" << b << "\"";
        }
    }
}

TEST(ByteRanks, LeaveOutWhatTheCollationTreatsSpecially) {
    struct Case {
        const char* locale;
        std::string ranked;    // each of these has a rank
        std::string unranked;  // none of these has one
    };
    const Case cases[] = {
        {"en_US", "az09=-' _AZ", "\x80\xc3\xff"},
        {"da", "bz=", "a"},        // "aa" collates as one letter
        {"sk", "abz", "ch"},       // so does "ch"
        {"hu", "ab", "csz"},       // "cs", "sz", "ccs", ...
        {"en-u-ka-shifted", "az09", "-' _"},  // punctuation is ignored at first
        {"en-u-kn", "", "az09="},  // digits collate as numbers: no shortcut at all
    };
    for (const Case& c : cases) {
        const TextCollator collator(c.locale);
        for (char byte : c.ranked) {
            EXPECT_NE(collator.Ranks()[static_cast<unsigned char>(byte)], 0) << c.locale << " '" << byte << "'";
        }
        for (char byte : c.unranked) {
            EXPECT_EQ(collator.Ranks()[static_cast<unsigned char>(byte)], 0) << c.locale << " '" << byte << "'";
        }
    }
    const TextCollator collator("en_US");
    EXPECT_EQ(collator.Ranks()['Q'], collator.Ranks()['q']);
}

}  // namespace
}  // namespace vocabra
