#pragma once

#include <string>

#include "json_writer.h"
#include "text_statistics.h"

namespace vocabra::cli {

// The figures of a listing, one "name: value" line each, as --stats and
// --stats-only print them.
std::string FormatStatisticsLines(const TextStatistics& statistics);

// The figures as the members of one JSON object; the Zipf members are null
// without a fit.
void WriteStatisticsJson(JsonWriter& json, const TextStatistics& statistics);

}  // namespace vocabra::cli
