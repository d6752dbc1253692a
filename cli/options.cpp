#include "options.h"

namespace vocabra::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: vocabra-count [options] [FILE ...]\n"
    "Counts the words of the FILEs, read as one text joined by line feeds\n"
    "(standard input when there is none, or for \"-\"), and writes the listing.\n"
    "\n"
    "Output:\n"
    "  -o, --output PATH   write to PATH instead of standard output\n"
    "      --csv           results CSV format (fields separated by \";\")\n"
    "      --clip          clipboard text format (fields separated by one TAB)\n"
    "                      (default: results text file, two TABs between fields)\n"
    "Listing:\n"
    "      --min N         drop words shorter than N bytes (default bound 2)\n"
    "      --max N         drop words longer than N bytes (default bound 50)\n"
    "      --exact N       keep only words of exactly N bytes\n"
    "      --ignore-numbers  digits separate words\n"
    "      --need-vowel    drop words without a, e, i, o, u or y\n"
    "      --seek PATH     list only the words of the Seek file PATH\n"
    "      --sort KEY      then sort by alpha, frequency or rank\n"
    "Other:\n"
    "      --stats         word counts and time taken on standard error\n"
    "  -h, --help          show this help\n"
    "      --version       show the version\n"
    "\n"
    "Exit status: 0 done, 1 invalid text, bound or Seek List, 2 usage error,\n"
    "3 a file could not be read or written, 4 out of memory.\n";

// Walks the arguments; options with a value take it from "--name=VALUE" or
// from the next argument, whatever that holds ("--min -1" is a bound).
class ArgumentReader {
public:
    explicit ArgumentReader(std::span<const std::string_view> arguments) : arguments_(arguments) {}

    bool Done() const { return next_ >= arguments_.size(); }
    std::string_view Take() { return arguments_[next_++]; }

    std::string Value(std::string_view option, std::optional<std::string_view> attached) {
        if (attached) return std::string(*attached);
        if (Done()) throw UsageError("option '" + std::string(option) + "' needs a value");
        return std::string(Take());
    }

private:
    std::span<const std::string_view> arguments_;
    std::size_t next_ = 0;
};

SortOrder ParseSortOrder(std::string_view value) {
    if (value == "alpha") return SortOrder::Alpha;
    if (value == "frequency") return SortOrder::Frequency;
    if (value == "rank") return SortOrder::Rank;
    throw UsageError("invalid --sort value '" + std::string(value) +
                     "' (expected alpha, frequency or rank)");
}

void SetFormat(CountOptions& options, OutputFormat format) {
    if (options.format != OutputFormat::Text && options.format != format) {
        throw UsageError("--csv and --clip cannot be used together");
    }
    options.format = format;
}

// Options that take no value must not be given one either.
void RejectValue(std::string_view name, std::optional<std::string_view> attached) {
    if (attached) throw UsageError("option '" + std::string(name) + "' takes no value");
}

}  // namespace

CountOptions ParseOptions(std::span<const std::string_view> arguments) {
    CountOptions options;
    ArgumentReader reader(arguments);
    bool optionsEnded = false;
    while (!reader.Done()) {
        const std::string_view argument = reader.Take();
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            options.inputs.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }

        std::string_view name = argument;
        std::optional<std::string_view> attached;
        if (argument.starts_with("--")) {
            if (const auto equals = argument.find('='); equals != std::string_view::npos) {
                name = argument.substr(0, equals);
                attached = argument.substr(equals + 1);
            }
        }

        if (name == "-h" || name == "--help") {
            RejectValue(name, attached);
            options.help = true;
            return options;
        }
        if (name == "--version") {
            RejectValue(name, attached);
            options.version = true;
            return options;
        }
        if (name == "-o" || name == "--output") {
            options.outputPath = reader.Value(name, attached);
        } else if (name == "--csv") {
            RejectValue(name, attached);
            SetFormat(options, OutputFormat::Csv);
        } else if (name == "--clip") {
            RejectValue(name, attached);
            SetFormat(options, OutputFormat::Clipboard);
        } else if (name == "--min") {
            options.filters.ignoreLength = true;
            options.filters.lowerBound = reader.Value(name, attached);
        } else if (name == "--max") {
            options.filters.ignoreLength = true;
            options.filters.upperBound = reader.Value(name, attached);
        } else if (name == "--exact") {
            options.filters.ignoreLength = true;
            options.filters.lowerBound = reader.Value(name, attached);
            options.filters.upperBound = options.filters.lowerBound;
        } else if (name == "--ignore-numbers") {
            RejectValue(name, attached);
            options.ignoreNumbers = true;
        } else if (name == "--need-vowel") {
            RejectValue(name, attached);
            options.filters.needVowel = true;
        } else if (name == "--seek") {
            options.seekPath = reader.Value(name, attached);
        } else if (name == "--sort") {
            options.sort = ParseSortOrder(reader.Value(name, attached));
        } else if (name == "--stats") {
            RejectValue(name, attached);
            options.stats = true;
        } else {
            throw UsageError("unknown option '" + std::string(name) + "'");
        }
    }
    return options;
}

std::string_view UsageText() {
    return kUsage;
}

}  // namespace vocabra::cli
