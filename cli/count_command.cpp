#include "count_command.h"

#include <unistd.h>

#include <chrono>
#include <new>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "collation.h"
#include "count_host.h"
#include "file_io.h"
#include "grid_sort.h"
#include "input_text.h"
#include "integer_conversion.h"
#include "listing_run.h"
#include "progress_meter.h"
#include "result_output.h"
#include "seek_file.h"
#include "utf8.h"

namespace vocabra::cli {
namespace {

// Below this a listing is over before a bar would be worth looking at.
constexpr std::size_t kProgressThreshold = std::size_t{8} << 20;

// The program's own messages, word for word, as the window shows them.
void PrintError(std::string_view message) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

// The sort buttons, each with its guard on the first data row's key cell.
void ApplySort(ResultGrid& grid, SortOrder order) {
    const auto keyPresent = [&](int column) {
        return grid.RowCount() > 1 && !grid.Cell(column, 1).empty();
    };
    switch (order) {
        case SortOrder::None:
            break;
        case SortOrder::Alpha:
            if (keyPresent(0)) SortGridAlpha(grid, 0, TextCollator());
            break;
        case SortOrder::Frequency:
            if (keyPresent(1)) SortGridNumeric(grid, 1);
            break;
        case SortOrder::Rank:
            if (keyPresent(2)) SortGridNumeric(grid, 2);
            break;
    }
}

void PrintStats(const CountHost& host, std::size_t listedWords,
                std::chrono::steady_clock::duration taken) {
    // An empty text is never listed and so leaves no status of its own.
    const std::string& status =
        host.Status().empty() ? std::string("space separated words: 0") : host.Status();
    std::fprintf(stderr, "%s\nlisted words: %zu\ntime: %.3f s\n", status.c_str(), listedWords,
                 std::chrono::duration<double>(taken).count());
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

        CountSettings settings{options.filters, options.ignoreNumbers, std::nullopt};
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
        const bool valid = IsValidUtf8(text.Bytes());
        // Zeros in place of a lost part can cut a character in two.
        text.CheckIntact();
        if (!valid) {
            PrintError("invalid characters in text");
            return kExitInvalidInput;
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
        ApplySort(grid, options.sort);
        WriteResult(FormatResult(grid, options.format), options.outputPath);

        if (options.stats) PrintStats(host, listedWords, std::chrono::steady_clock::now() - start);
        return kExitSuccess;
    } catch (const ConversionError& error) {
        PrintError(error.what());
        return kExitInvalidInput;
    } catch (const FileError& error) {
        PrintError(error.what());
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
