#include "byte_ranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "collation.h"

#include <unicode/ucol.h>
#include <unicode/uset.h>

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

// No locale ICU has today makes an ASCII character expand, but rules may.
TEST(ByteRanks, LeaveOutCharactersTheRulesExpand) {
    const std::u16string rules = u"&c < q/z";  // q sorts after c as if followed by z
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_openRules(reinterpret_cast<const UChar*>(rules.data()),
                                         static_cast<int32_t>(rules.size()), UCOL_DEFAULT, UCOL_DEFAULT,
                                         nullptr, &status);
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    const ByteRanks ranks = ComputeByteRanks(collator);
    ucol_close(collator);
    EXPECT_EQ(ranks['q'], 0);
    EXPECT_EQ(ranks['Q'], 0);
    EXPECT_NE(ranks['c'], 0);
    EXPECT_NE(ranks['z'], 0);
}

// The ranks are worked out from the locale's own rules alone, on the ground
// that the root order has no ASCII contraction and gives no ASCII character
// more than one weight. ICU's full list of contractions and expansions, slow
// to make, must agree in every locale it has.
TEST(ByteRanks, LeaveOutEveryContractionAndExpansionOfEveryLocale) {
    struct SetCloser {
        void operator()(USet* set) const { uset_close(set); }
    };
    for (int32_t i = -1; i < ucol_countAvailable(); ++i) {
        const char* locale = i < 0 ? "" : ucol_getAvailable(i);
        const TextCollator collator(locale);
        const ByteRanks& ranks = collator.Ranks();
        UErrorCode status = U_ZERO_ERROR;
        UCollator* full = ucol_open(locale, &status);
        std::unique_ptr<USet, SetCloser> contractions(uset_openEmpty());
        std::unique_ptr<USet, SetCloser> expansions(uset_openEmpty());
        ucol_getContractionsAndExpansions(full, contractions.get(), expansions.get(), true, &status);
        ucol_close(full);
        ASSERT_TRUE(U_SUCCESS(status)) << locale;
        // Capitals are ranked as their small letters, whatever the collation
        // makes of them.
        for (UChar c = 1; c < 0x80; ++c) {
            if (uset_contains(expansions.get(), c) && !(c >= 'A' && c <= 'Z')) {
                EXPECT_EQ(ranks[c], 0) << locale << " expands '" << static_cast<char>(c) << "'";
            }
        }
        UChar text[64];
        for (int32_t k = 0; k < uset_getItemCount(contractions.get()); ++k) {
            UChar32 first = 0;
            UChar32 last = 0;
            status = U_ZERO_ERROR;
            const int32_t length = uset_getItem(contractions.get(), k, &first, &last, text, 64, &status);
            if (U_FAILURE(status) || length < 2 || !std::all_of(text, text + length, [](UChar c) { return c < 0x80; })) {
                continue;
            }
            for (int32_t j = 0; j < length; ++j) {
                EXPECT_EQ(ranks[text[j]], 0) << locale << " contracts '" << std::string(text, text + length) << "'";
            }
        }
    }
}

}  // namespace
}  // namespace vocabra
