/*
 * Renders the same statistics as plain lines, already formatted by FormatStatistics, or as JSON
 * numbers taken straight from the struct.
 */
#include "statistics_output.h"

#include "statistics_figures.h"

namespace vocabra::cli {

std::string FormatStatisticsLines(const TextStatistics& statistics) {
    std::string text;
    for (const StatisticsFigure& figure : FormatStatistics(statistics))
        text.append(figure.name).append(": ").append(figure.value).append("\n");
    return text;
}

void WriteStatisticsJson(JsonWriter& json, const TextStatistics& s) {
    // Writes one complete value, so a caller inside an object writes the key first, as FormatJson
    // does.
    json.BeginObject();
    json.Key("tokens");
    json.Number(s.tokens);
    json.Key("types");
    // Braces let only a conversion that cannot lose digits compile.
    json.Number(std::uint64_t{s.types});
    json.Key("type_token_ratio");
    json.Real(s.typeTokenRatio);
    json.Key("hapax_legomena");
    json.Number(std::uint64_t{s.hapaxLegomena});
    json.Key("dis_legomena");
    json.Number(std::uint64_t{s.disLegomena});
    json.Key("mean_word_length");
    json.Real(s.meanWordLength);
    json.Key("zipf_exponent");
    // The key is already out, so null stands as its value when there is no fit.
    s.zipf ? json.Real(s.zipf->exponent) : json.Null();
    json.Key("zipf_r_squared");
    s.zipf ? json.Real(s.zipf->rSquared) : json.Null();
    json.Key("zipf_ranks");
    s.zipf ? json.Number(std::uint64_t{s.zipf->ranks}) : json.Null();
    json.EndObject();
}

}  // namespace vocabra::cli
