#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "listing_host.h"

namespace vocabra::cli {

// Text, Csv and Clipboard are the window's export formats; the others are
// for pipelines (Tsv, Json) and spreadsheets (Excel: Csv with a byte-order mark).
enum class OutputFormat { Text, Csv, Clipboard, Tsv, Json, Excel };

// The sort button to press after the listing, if any.
enum class SortOrder { None, Alpha, Frequency, Rank };

struct CountOptions {
    bool help = false;
    bool version = false;

    // Empty: standard input. "-" among them also stands for standard input.
    std::vector<std::string> inputs;
    std::optional<std::string> outputPath;
    OutputFormat format = OutputFormat::Text;

    // Bounds are kept as typed: they are checked as numbers later, with the
    // program's own message rather than as a usage error.
    ListingFilters filters;
    bool ignoreNumbers = false;
    std::optional<std::string> seekPath;
    // Words in every language instead of the window's byte rule.
    bool unicode = false;
    // Any of them may be given: the stop list is then the words of every
    // file and the built-in ones.
    std::vector<std::string> stopPaths;
    bool stopEnglish = false;

    SortOrder sort = SortOrder::None;
    // Applied after the sort, in this order: reverse the data rows, then
    // keep the first `top` of them.
    bool reverse = false;
    std::optional<std::size_t> top;

    bool stats = false;
    // Threads for counting a large text; 0: one per core.
    unsigned threads = 0;
    // The figures of the listing instead of the listing itself.
    bool statsOnly = false;

    // A concordance of this word instead of a listing.
    std::optional<std::string> kwicWord;
    std::optional<std::size_t> kwicWidth;
    std::optional<std::string> kwicSort;  // "1R", "2R", "1L" or "2L"
    // A listing of sequences of this many words (2 to 5) instead of words.
    std::optional<std::size_t> ngrams;
};

// A command line that cannot be understood; the message fits on one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program name, read the way getopt_long reads
// them. "--help" and "--version" end the parsing where they stand. Options
// that do not go together (a concordance takes no listing options) are a
// UsageError too.
CountOptions ParseOptions(std::span<const std::string_view> arguments);

// The --help text, built from the option table.
std::string UsageText();

}  // namespace vocabra::cli
