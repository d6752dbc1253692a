#include "count_command.h"

#include <unistd.h>

#include <chrono>
#include <new>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "collation.h"
#include "concordance.h"
#include "count_host.h"
#include "english_stop_words.h"
#include "file_io.h"
#include "input_text.h"
#include "listed_words.h"
#include "integer_conversion.h"
#include "kwic_output.h"
#include "listing_run.h"
#include "ngram_listing.h"
#include "parallel_count.h"
#include "progress_meter.h"
#include "result_output.h"
#include "row_order.h"
#include "seek_file.h"
#include "statistics_output.h"
#include "text_statistics.h"
#include "utf8.h"
#include "word_filter.h"
#include "word_splitter.h"

namespace vocabra::cli {
namespace {

// Below this a listing is over before a bar would be worth looking at.
constexpr std::size_t kProgressThreshold = std::size_t{8} << 20;

// The program's own messages, word for word as the window shows them,
// after the program's name as the GNU tools do.
void PrintError(std::string_view message) {
    std::fprintf(stderr, "vocabra-count: %.*s\n", static_cast<int>(message.size()), message.data());
}

// `figures` are printed between the counts and the time; they may be empty.
void PrintStats(const CountHost& host, std::size_t listedWords, const std::string& figures,
                std::chrono::steady_clock::duration taken) {
    // An empty text is never listed and so leaves no status of its own.
    const std::string& status =
        host.Status().empty() ? std::string("space separated words: 0") : host.Status();
    std::fprintf(stderr, "%s\nlisted words: %zu\n%s", status.c_str(), listedWords, figures.c_str());
    std::fprintf(stderr, "time: %.3f s\n", std::chrono::duration<double>(taken).count());
}

std::vector<std::string> ReadStopList(const CountOptions& options) {
    std::vector<std::string> words;
    for (const std::string& path : options.stopPaths) {
        std::vector<std::string> listed = ParseSeekFile(ReadWholeFile(path));
        words.insert(words.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
    }
    if (options.stopEnglish) {
        for (const std::string_view word : EnglishStopWords()) words.emplace_back(word);
    }
    return words;
}

}  // namespace

int RunCountCommand(const CountOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    try {
        // The window only finds out about a bad bound when a word reaches it;
        // a command line can say so before reading anything.
        if (options.filters.ignoreLength) {
            StrToInt(options.filters.lowerBound);
            StrToInt(options.filters.upperBound);
        }

        CountSettings settings;
        settings.filters = options.filters;
        settings.ignoreNumbers = options.ignoreNumbers;
        settings.rule = options.unicode ? WordRule::Unicode : WordRule::Bytes;
        settings.threads = options.threads;
        settings.status = options.stats;
        settings.stopList = ReadStopList(options);
        if (options.seekPath) {
            std::vector<std::string> entries = ParseSeekFile(ReadWholeFile(*options.seekPath));
            if (entries.empty()) {
                PrintError("\"Seek List\" is empty");
                return kExitInvalidInput;
            }
            settings.seekList = std::move(entries);
        }

        const InputText text(options.inputs);
        // Valid inputs joined by LF are valid as a whole and an invalid input
        // stays invalid once joined, so one check covers all of them.
        const bool valid =
            IsValidUtf8InParallel(text.Bytes(), CountingThreadsFor(text.Bytes().size(), options.threads));
        // Zeros in place of a lost part can cut a character in two.
        text.CheckIntact();
        if (!valid) {
            PrintError("invalid characters in text (" + text.Place(ValidUtf8Prefix(text.Bytes())) + ")");
            return kExitInvalidInput;
        }

        const WordSplitter rule(options.ignoreNumbers, settings.rule);
        if (options.kwicWord) {
            Concordance concordance(text.Bytes(), *options.kwicWord, rule);
            if (options.kwicSort) concordance.Sort(*ParseKwicSort(*options.kwicSort), TextCollator());
            const std::string hits = FormatConcordance(
                concordance, options.kwicWidth.value_or(Concordance::kDefaultWidth),
                options.format == OutputFormat::Json);
            text.CheckIntact();
            WriteResult(hits, options.outputPath);
            return kExitSuccess;
        }
        if (options.ngrams) {
            ResultGrid grid = ListNGrams(text.Bytes(), *options.ngrams, rule,
                                         PreferencesTest(options.filters, settings.stopList, settings.rule),
                                         TextCollator(), CountingThreadsFor(text.Bytes().size(), options.threads));
            text.CheckIntact();
            const std::size_t listed = grid.RowCount() - 1;
            OrderRows(grid, options);
            WriteResult(FormatResult(grid, options.format), options.outputPath);
            if (options.stats) {
                std::fprintf(stderr, "space separated words: %zu\nlisted n-grams: %zu\ntime: %.3f s\n",
                             CountSpaceSeparatedWordsInParallel(
                                 text.Bytes(), CountingThreadsFor(text.Bytes().size(), options.threads)),
                             listed,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
            return kExitSuccess;
        }

        std::optional<ProgressMeter> progress;
        if (text.Bytes().size() > kProgressThreshold && ::isatty(STDERR_FILENO)) {
            progress.emplace(stderr);
        }
        CountHost host(text.Bytes(), std::move(settings), progress ? &*progress : nullptr);
        ListingRun(host).Run();
        text.CheckIntact();

        ResultGrid& grid = host.Grid();
        const std::size_t listedWords = grid.RowCount() - 1;
        std::optional<TextStatistics> statistics;
        if (options.stats || options.statsOnly) {
            // Read before any reordering, while the rows are in rank order.
            // Lengths are counted as the length filters count them.
            statistics = ComputeTextStatistics(
                ListedWords(grid), options.unicode ? LengthUnit::Characters : LengthUnit::Bytes);
        }
        const bool json = options.format == OutputFormat::Json;
        if (options.statsOnly) {
            if (json) {
                JsonWriter writer;
                writer.BeginObject();
                writer.Key("statistics");
                WriteStatisticsJson(writer, *statistics);
                writer.EndObject();
                WriteResult(writer.Text(), options.outputPath);
            } else {
                WriteResult(FormatStatisticsLines(*statistics), options.outputPath);
            }
        } else {
            OrderRows(grid, options);
            WriteResult(FormatResult(grid, options.format, statistics ? &*statistics : nullptr),
                        options.outputPath);
        }

        if (options.stats) {
            // With --json the figures are in the output already.
            const std::string figures = json ? std::string() : FormatStatisticsLines(*statistics);
            PrintStats(host, listedWords, figures, std::chrono::steady_clock::now() - start);
        }
        return kExitSuccess;
    } catch (const ConversionError& error) {
        PrintError(error.what());
        return kExitInvalidInput;
    } catch (const FileError& error) {
        std::string message = error.what();
        if (error.ErrorNumber() != 0)
            message.append(": ").append(std::strerror(error.ErrorNumber()));
        PrintError(message);
        return kExitFileError;
    } catch (const std::bad_alloc&) {
        PrintError("out of memory");
        return kExitOutOfMemory;
    } catch (const std::exception& error) {
        // Anything else (no collation data) still ends with a message.
        PrintError(error.what());
        return kExitInvalidInput;
    }
}

}  // namespace vocabra::cli
