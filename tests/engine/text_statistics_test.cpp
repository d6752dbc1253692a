#include "text_statistics.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "fake_listing_host.h"
#include "fixed_locale_test.h"
#include "listed_words.h"
#include "listing_run.h"
#include "rank_frequency.h"
#include "statistics_figures.h"

namespace vocabra {
namespace {

using testsupport::FakeListingHost;

// The words a real listing of `text` writes to the grid.
RankedWords Listed(FakeListingHost& host) {
    ListingRun(host).Run();
    return ListedWords(host.grid);
}

RankedWords Listed(const std::string& text) {
    FakeListingHost host(text);
    return Listed(host);
}

class TextStatisticsTest : public testsupport::FixedLocaleTest {};

TEST_F(TextStatisticsTest, FiguresOfSmallTexts) {
    const struct {
        const char* text;
        std::uint64_t tokens;
        std::size_t types;
        double ratio;
        std::size_t hapax;
        std::size_t dis;
        double meanBytes;
        double meanCharacters;
    } cases[] = {
        // a×3 bb×2 ccc dddd: 7 occurrences, lengths 3·1 + 2·2 + 3 + 4 = 14
        {"a bb a ccc a bb dddd", 7, 4, 4.0 / 7, 2, 1, 2.0, 2.0},
        // one word in three spellings
        {"Word word WORD", 3, 1, 1.0 / 3, 0, 0, 4.0, 4.0},
        // über (5 bytes, 4 characters) twice, Öl (3 bytes, 2 characters) once
        {"über über Öl", 3, 2, 2.0 / 3, 1, 1, 13.0 / 3, 10.0 / 3},
        // every word once
        {"one two three", 3, 3, 1.0, 3, 0, 11.0 / 3, 11.0 / 3},
        // e and a combining accent: 6 bytes, one character of the NFC form
        // as the length filters count it
        {"cafe\xcc\x81 cafe\xcc\x81", 2, 1, 0.5, 0, 1, 6.0, 4.0},
        // no words at all
        {"... ,;", 0, 0, 0.0, 0, 0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RankedWords words = Listed(c.text);
        const TextStatistics bytes = ComputeTextStatistics(words, LengthUnit::Bytes);
        EXPECT_EQ(bytes.tokens, c.tokens);
        EXPECT_EQ(bytes.types, c.types);
        EXPECT_DOUBLE_EQ(bytes.typeTokenRatio, c.ratio);
        EXPECT_EQ(bytes.hapaxLegomena, c.hapax);
        EXPECT_EQ(bytes.disLegomena, c.dis);
        EXPECT_DOUBLE_EQ(bytes.meanWordLength, c.meanBytes);
        EXPECT_FALSE(bytes.zipf.has_value());
        EXPECT_DOUBLE_EQ(ComputeTextStatistics(words, LengthUnit::Characters).meanWordLength,
                         c.meanCharacters);
    }
}

TEST_F(TextStatisticsTest, FiguresCountTheListedWordsOnly) {
    // Filtered words are not part of the listing, and a word the Seek List
    // names twice is one word of the text.
    FakeListingHost filtered("a bb a ccc a bb dddd");
    filtered.filters.ignoreLength = true;  // 2 to 50 bytes
    const TextStatistics f = ComputeTextStatistics(Listed(filtered));
    EXPECT_EQ(f.tokens, 4u);
    EXPECT_EQ(f.types, 3u);
    EXPECT_DOUBLE_EQ(f.meanWordLength, 11.0 / 4);

    FakeListingHost seek("cat dog cat");
    seek.allWords = false;
    seek.seekListOption = true;
    seek.seekList = {"cat", "CAT", "dog"};
    const RankedWords words = Listed(seek);
    EXPECT_EQ(words, (RankedWords{{"cat", 2}, {"dog", 1}}));
    const TextStatistics s = ComputeTextStatistics(words);
    EXPECT_EQ(s.tokens, 3u);
    EXPECT_EQ(s.types, 2u);

    // Named apart in the Seek List, with a word of the same count between.
    FakeListingHost equalCounts("cat dog");
    equalCounts.allWords = false;
    equalCounts.seekListOption = true;
    equalCounts.seekList = {"cat", "dog", "CAT"};
    EXPECT_EQ(Listed(equalCounts), (RankedWords{{"dog", 1}, {"cat", 1}}));
}

TEST(ListedWordsTest, ReadsRowsUntilTheFirstWithoutWordOrCount) {
    ResultGrid grid(6);
    const char* rows[][2] = {{"the", "9"}, {"cat", "4"}, {"dog", ""}, {"ant", "1"}};
    for (std::size_t r = 0; r < 4; ++r) {
        grid.SetCell(0, r + 1, rows[r][0]);
        grid.SetCell(1, r + 1, rows[r][1]);
    }
    EXPECT_EQ(ListedWords(grid), (RankedWords{{"the", 9}, {"cat", 4}}));
    EXPECT_TRUE(ListedWords(ResultGrid()).empty());
}

TEST(ZipfFitTest, ExactPowerLawsAreFoundExactly) {
    // 720720 is divisible by 1 to 16 and 2520² by the squares of 1 to 10,
    // so these counts follow C / r^s exactly.
    const struct {
        double exponent;
        double constant;
        std::size_t ranks;
        std::vector<std::uint64_t> tail;  // ranks below 5 occurrences, left out
    } cases[] = {
        {1.0, 720720.0, 16, {}},
        {1.0, 720720.0, 16, {4, 4, 2, 1, 1, 1}},
        {2.0, 2520.0 * 2520.0, 10, {3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exponent);
        std::vector<std::uint64_t> counts;
        for (std::size_t r = 1; r <= c.ranks; ++r) {
            counts.push_back(static_cast<std::uint64_t>(
                std::llround(c.constant / std::pow(static_cast<double>(r), c.exponent))));
            ASSERT_DOUBLE_EQ(static_cast<double>(counts.back()) * std::pow(double(r), c.exponent),
                             c.constant);
        }
        counts.insert(counts.end(), c.tail.begin(), c.tail.end());
        const auto fit = FitZipf(counts);
        ASSERT_TRUE(fit.has_value());
        EXPECT_NEAR(fit->exponent, c.exponent, 1e-12);
        EXPECT_NEAR(fit->intercept, std::log(c.constant), 1e-9);
        EXPECT_NEAR(fit->rSquared, 1.0, 1e-12);
        EXPECT_EQ(fit->ranks, c.ranks);
    }
}

TEST(ZipfFitTest, ImperfectAndDegenerateFits) {
    // Worked out apart from this code: least squares of ln 20, ln 10, ln 9,
    // ln 5 on ln 1 to ln 4, R² as the squared correlation; rank 5 has only 4.
    const std::vector<std::uint64_t> counts = {20, 10, 9, 5, 4};
    const auto fit = FitZipf(counts);
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->exponent, 0.9158265771691608, 1e-12);
    EXPECT_NEAR(fit->intercept, 3.003881504456314, 1e-12);
    EXPECT_NEAR(fit->rSquared, 0.938234285581195, 1e-12);
    EXPECT_EQ(fit->ranks, 4u);

    const auto flat = FitZipf(std::vector<std::uint64_t>{7, 7, 7, 1});
    ASSERT_TRUE(flat.has_value());
    EXPECT_EQ(flat->exponent, 0.0);
    EXPECT_FALSE(std::signbit(flat->exponent));  // printed "0.0000", not "-0.0000"
    EXPECT_EQ(flat->rSquared, 1.0);
    // Two ranks always fit exactly; rounding must not take R² past 1.
    for (const std::uint64_t second : {5u, 3u, 2u}) {
        const auto two = FitZipf(std::vector<std::uint64_t>{6, 5, second});
        ASSERT_TRUE(two.has_value());
        EXPECT_LE(two->rSquared, 1.0) << second;
        EXPECT_GE(two->rSquared, 0.0) << second;
    }
    EXPECT_EQ(FitZipf(std::vector<std::uint64_t>{6, 5})->rSquared, 1.0);

    EXPECT_FALSE(FitZipf(std::vector<std::uint64_t>{100, 4, 3}).has_value());
    EXPECT_FALSE(FitZipf(std::vector<std::uint64_t>{}).has_value());
}

TEST(RankFrequencyCurveTest, KeepsTheEndsOfEveryRunOfEqualCounts) {
    const std::vector<RankedWord> words = {{"a", 5}, {"b", 3}, {"c", 3}, {"d", 3},
                                           {"e", 2}, {"f", 1}, {"g", 1}};
    EXPECT_EQ(RankFrequencyCurve(words),
              (std::vector<RankFrequencyPoint>{{1, 5}, {2, 3}, {4, 3}, {5, 2}, {6, 1}, {7, 1}}));
    EXPECT_EQ(RankFrequencyCurve(std::vector<RankedWord>{{"x", 4}}),
              (std::vector<RankFrequencyPoint>{{1, 4}}));
    EXPECT_TRUE(RankFrequencyCurve({}).empty());
}

TEST(StatisticsFiguresTest, NamesAndRoundedValuesInOrder) {
    TextStatistics s;
    s.tokens = 1234567;
    s.types = 89;
    s.typeTokenRatio = 0.000072090;
    s.hapaxLegomena = 40;
    s.disLegomena = 12;
    s.meanWordLength = 4.005;
    s.zipf = ZipfFit{1.234567, 9.0, 0.99995, 30};
    const std::vector<StatisticsFigure> expected = {
        {"tokens", "1234567"},        {"types", "89"},
        {"type/token ratio", "0.0001"}, {"hapax legomena", "40"},
        {"dis legomena", "12"},       {"mean word length", "4.00"},
        {"Zipf exponent", "1.2346"},  {"Zipf R-squared", "1.0000"},
    };
    EXPECT_EQ(FormatStatistics(s), expected);

    s.zipf.reset();
    const auto figures = FormatStatistics(s);
    EXPECT_EQ(figures[6].value, "n/a");
    EXPECT_EQ(figures[7].value, "n/a");
    EXPECT_EQ(FormatStatisticsTabbed(TextStatistics{}),
              "tokens\t0\r\ntypes\t0\r\ntype/token ratio\tn/a\r\nhapax legomena\t0\r\n"
              "dis legomena\t0\r\nmean word length\tn/a\r\nZipf exponent\tn/a\r\n"
              "Zipf R-squared\tn/a\r\n");
}

}  // namespace
}  // namespace vocabra
