/*
 * Matches a lone argument against four exact spellings, prints the text to standard output and
 * derives the exit status from the flush.
 */
#include "command_line.h"

#include <cstdio>
#include <string_view>

std::optional<int> answerInformationOptions(int argc, char* argv[])
{
    // argc counts the program name too, so `vocabra --help --version` (argc 3) prints nothing
    // here.
    if (argc != 2)
        return std::nullopt;
    const std::string_view option = argv[1];
    if (option == "--version" || option == "-V") {
        std::fputs("vocabra " VOCABRA_VERSION "\n", stdout);
        // Buffered text may fail to be written only at the flush, as on a full disk, giving 1.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (option == "--help" || option == "-h") {
        std::fputs("Usage: vocabra [Qt options]\n"
                   "Opens the Vocabra window, which counts how often each word of a text occurs.\n"
                   "It reads no options of its own beyond these two; Qt's (such as -platform)\n"
                   "reach Qt. To count from the command line: vocabra-count --help.\n"
                   "\n"
                   "  -h, --help     this help\n"
                   "  -V, --version  the version\n",
                   stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    return std::nullopt;
}
