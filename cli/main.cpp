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
#include <string>
#include <string_view>
#include <vector>

#include "allocation.h"
#include "count_command.h"
#include "input_text.h"
#include "options.h"

namespace {

constexpr std::uint64_t kLargePagesFrom = std::uint64_t{16} << 20;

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
    if (options.help) {
        const std::string usage = UsageText();
        std::fwrite(usage.data(), 1, usage.size(), stdout);
        return kExitSuccess;
    }
    if (options.version) {
        std::puts("vocabra-count " VOCABRA_VERSION);
        return kExitSuccess;
    }
    // Only a large text gains more from large pages than starting again
    // costs (some milliseconds); nothing has been read or written yet.
    if (KnownInputBytes(options.inputs) >= kLargePagesFrom) vocabra::RestartWithLargePages(argv);
    return RunCountCommand(options);
}
