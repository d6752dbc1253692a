// vocabra-count: lists the words of a text from the command line with the
// same engine as the window's "List!".
//
//   options        the command line
//   input_text     the FILEs or standard input, joined into one text
//   count_host     the listing run's host: fixed text and settings
//   progress_meter the progress bar on a terminal
//   result_output  the export formats and where they go
//   count_command  the whole command, from reading to exit status
#include <cstdio>
#include <string_view>
#include <vector>

#include "count_command.h"
#include "options.h"

int main(int argc, char** argv) {
    using namespace vocabra::cli;
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    CountOptions options;
    try {
        options = ParseOptions(arguments);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "vocabra-count: %s\n%.*s", error.what(),
                     static_cast<int>(UsageText().size()), UsageText().data());
        return kExitUsage;
    }
    if (options.help) {
        std::fwrite(UsageText().data(), 1, UsageText().size(), stdout);
        return kExitSuccess;
    }
    if (options.version) {
        std::puts("vocabra-count " VOCABRA_VERSION);
        return kExitSuccess;
    }
    return RunCountCommand(options);
}
