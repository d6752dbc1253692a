#pragma once

#include <string>
#include <vector>

#include "text_statistics.h"

namespace vocabra {

// One figure as people read it: "type/token ratio" and "0.5714".
struct StatisticsFigure {
    std::string name;
    std::string value;

    friend bool operator==(const StatisticsFigure&, const StatisticsFigure&) = default;
};

// The figures in the order the statistics window, its "Copy" and
// `vocabra-count --stats` show them. Ratios and the fit have four decimals,
// the mean length two; the Zipf figures read "n/a" without a fit.
std::vector<StatisticsFigure> FormatStatistics(const TextStatistics& statistics);

// "name<TAB>value" lines, each ended by CR LF, as the clipboard takes them.
std::string FormatStatisticsTabbed(const TextStatistics& statistics);

}  // namespace vocabra
