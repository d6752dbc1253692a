/*
 * Turns computed text statistics into named, printable figures, and those into tab-separated
 * lines. Both forms come from the one list in FormatStatistics, so a figure added there appears in
 * each.
 */
#include "statistics_figures.h"

#include <charconv>

namespace vocabra {
namespace {

// Fixed decimals with a point whatever the locale says.
std::string Fixed(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // to_chars writes no terminating null, so the string ends at result.ptr.
    return std::string(buffer, result.ptr);
}

}  // namespace

// Counts are shown even when zero, but the ratio and the mean become "n/a" without tokens, and
// both Zipf figures whenever the fit is absent.
std::vector<StatisticsFigure> FormatStatistics(const TextStatistics& s) {
    const std::string none = "n/a";
    return {
        {"tokens", std::to_string(s.tokens)},
        {"types", std::to_string(s.types)},
        // Ratios over no tokens at all are no figures.
        {"type/token ratio", s.tokens > 0 ? Fixed(s.typeTokenRatio, 4) : none},
        {"hapax legomena", std::to_string(s.hapaxLegomena)},
        {"dis legomena", std::to_string(s.disLegomena)},
        {"mean word length", s.tokens > 0 ? Fixed(s.meanWordLength, 2) : none},
        {"Zipf exponent", s.zipf ? Fixed(s.zipf->exponent, 4) : none},
        {"Zipf R-squared", s.zipf ? Fixed(s.zipf->rSquared, 4) : none},
    };
}

std::string FormatStatisticsTabbed(const TextStatistics& statistics) {
    std::string text;
    for (const StatisticsFigure& figure : FormatStatistics(statistics))
        text.append(figure.name).append("\t").append(figure.value).append("\r\n");
    return text;
}

}  // namespace vocabra
