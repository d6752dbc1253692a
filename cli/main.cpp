// vocabra-count: lists the words of a text from the command line with the
// same engine as the window's "List!".
//
//   options        the command line
//   input_text     the FILEs or standard input, joined into one text
//   count_host     the listing run's host: fixed text and settings
//   progress_meter the progress bar on a terminal
//   result_output  the output formats and where they go
//   json_writer    the JSON format's text
//   count_command  the whole command, from reading to exit status
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "allocation.h"
#include "count_command.h"
#include "file_io.h"
#include "input_text.h"
#include "options.h"
#include "result_output.h"

namespace {

constexpr std::uint64_t kLargePagesFrom = std::uint64_t{16} << 20;

// Help and version go out as a listing does: a failure to write them is
// reported, not taken for success.
int WriteOut(std::string_view text) {
    try {
        vocabra::cli::WriteResult(text, std::nullopt);
        return vocabra::cli::kExitSuccess;
    } catch (const vocabra::FileError& error) {
        std::fprintf(stderr, "vocabra-count: %s: %s\n", error.what(), std::strerror(error.ErrorNumber()));
        return vocabra::cli::kExitFileError;
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vocabra::cli;
    vocabra::ReturnLargeBlocksWhenFreed();
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    CountOptions options;
    try {
        options = ParseOptions(arguments);
    } catch (const UsageError& error) {
        std::fprintf(stderr,
                     "vocabra-count: %s\n"
                     "Try 'vocabra-count --help' for more information.\n",
                     error.what());
        return kExitUsage;
    }
    if (options.help) return WriteOut(UsageText());
    if (options.version) return WriteOut("vocabra-count " VOCABRA_VERSION "\n");
    // Only a large text gains more from large pages than starting again
    // costs (some milliseconds); nothing has been read or written yet.
    if (KnownInputBytes(options.inputs) >= kLargePagesFrom) vocabra::RestartWithLargePages(argv);
    return RunCountCommand(options);
}
