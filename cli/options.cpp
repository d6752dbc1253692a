/*
 * Turns the command line into CountOptions and writes the --help text, both from the one table
 * kOptions. ParseOptions derives getopt_long's tables from the rows, runs the apply function of
 * each option in command-line order, and checks the combinations once everything has been read.
 * Input it refuses ends in a UsageError whose text is the message for the user. getopt_long keeps
 * its position in global variables, so two parses must not run at the same time.
 */
#include "options.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <iterator>

#include "word_splitter.h"

namespace vocabra::cli {
namespace {

// Takes the place of argv[0], which getopt_long skips.
constexpr std::string_view kProgramName = "vocabra-count";

// One row per option: the long name, the short letter (0 for none), the
// name of its value in --help (empty: the option takes none), the help
// lines and what the option does. To add an option, add a row here where
// it belongs in --help, and a member to CountOptions.
struct OptionRow {
    // Rows of one section must stand together: UsageText prints a heading whenever the section
    // changes, so a stray row would repeat it.
    std::string_view section;  // the --help heading it appears under
    std::string_view name;     // a string literal: getopt_long reads it as a C string
    char shortName;
    std::string_view valueName;
    std::string_view help;  // may hold '\n' for continuation lines
    // A plain function pointer, so the lambdas in the table cannot capture anything. `value` is
    // empty for an option that takes none.
    void (*apply)(CountOptions& options, const std::string& value);

    // A row whose option needs a value must name it, even if only for this test: it also decides
    // what getopt_long is told.
    bool TakesValue() const { return !valueName.empty(); }
};

// Indexed by the numeric value of OutputFormat, so the order here must follow the enum. Text has
// no option of its own, hence the empty name.
constexpr std::string_view kFormatNames[] = {"", "--csv", "--clip", "--tsv", "--json", "--excel"};

// Two different formats are a mistake; naming the same one twice is not.
void SetFormat(CountOptions& options, OutputFormat format) {
    // Text doubles as "no format chosen yet".
    if (options.format != OutputFormat::Text && options.format != format) {
        // Put in enum order, so that the message reads the same whichever of the two options came
        // first.
        const auto [first, second] = std::minmax(options.format, format);
        throw UsageError(std::string(kFormatNames[static_cast<int>(first)]) + " and " +
                         std::string(kFormatNames[static_cast<int>(second)]) +
                         " cannot be used together");
    }
    options.format = format;
}

// The match is exact, case included. None is not among the results, which lets CheckCombinations
// take any other value as a sign that --sort was given.
SortOrder ParseSortOrder(const std::string& value) {
    if (value == "alpha") return SortOrder::Alpha;
    if (value == "frequency") return SortOrder::Frequency;
    if (value == "rank") return SortOrder::Rank;
    throw UsageError("invalid --sort value '" + value + "' (expected alpha, frequency or rank)");
}

// Only plain digits: a row count has no sign, no blanks and no unit.
std::size_t ParseRowCount(std::string_view option, const std::string& value,
                          std::string_view expected = "a number of rows") {
    std::size_t count = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, count);
    // from_chars stops at the first character that is not a digit and still reports success, so
    // "10k" is caught only by `stop != end`. A number too large for the type shows up in `error`.
    // Zero is accepted.
    if (value.empty() || value.front() == '-' || error != std::errc() || stop != end) {
        throw UsageError("invalid " + std::string(option) + " value '" + value +
                         "' (expected " + std::string(expected) + ")");
    }
    return count;
}

// Zero is refused, which leaves 0 in CountOptions to mean that --threads was not given;
// CheckCombinations relies on that.
unsigned ParseThreadCount(const std::string& value) {
    unsigned count = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, count);
    if (value.empty() || error != std::errc() || stop != end || count < 1 || count > 64) {
        throw UsageError("invalid --threads value '" + value + "' (expected 1 to 64)");
    }
    return count;
}

// Only a single character is taken, so "03" is refused, and the subtraction at the end can give
// nothing but 2 to 5: '4' - '0' is 4.
std::size_t ParseNGramLength(const std::string& value) {
    if (value.size() != 1 || value[0] < '2' || value[0] > '5') {
        throw UsageError("invalid --ngrams value '" + value + "' (expected 2 to 5)");
    }
    return static_cast<std::size_t>(value[0] - '0');
}

// Only checks the name and passes it on as text.
std::string ParseKwicSortName(const std::string& value) {
    if (value != "1R" && value != "2R" && value != "1L" && value != "2L") {
        throw UsageError("invalid --kwic-sort value '" + value + "' (expected 1R, 2R, 1L or 2L)");
    }
    return value;
}

// A concordance lists hits, not words: the listing's filters, orders and
// table formats mean nothing to it.
void CheckCombinations(const CountOptions& o) {
    // Runs on the finished options, so the outcome does not depend on the order in which they were
    // given. --ignore-numbers and --unicode, for one, may come after --kwic and still shape the
    // rule that WORD is tested with.
    if (o.kwicWord) {
        if (o.ngrams) throw UsageError("--kwic and --ngrams cannot be used together");
        if (o.format != OutputFormat::Text && o.format != OutputFormat::Json) {
            throw UsageError("--kwic writes TAB-separated lines or, with --json, JSON");
        }
        // A WORD the rule would split, or pass over, can have no hit.
        const WordSplitter rule(o.ignoreNumbers, o.unicode ? WordRule::Unicode : WordRule::Bytes);
        if (!rule.IsOneWord(*o.kwicWord)) {
            throw UsageError("--kwic takes one word, and '" + *o.kwicWord + "' is not one");
        }
        // An option counts as given when its field differs from the default. ignoreLength stands
        // for --min, --max and --exact together, as all three set it. A new option that means
        // nothing to a concordance has to be added to this test.
        if (o.filters.ignoreLength || o.filters.needVowel || o.seekPath || !o.stopPaths.empty() ||
            o.stopEnglish || o.threads != 0 || o.sort != SortOrder::None || o.reverse || o.top || o.stats ||
            o.statsOnly) {
            throw UsageError(
                "--kwic takes only --width, --kwic-sort, --ignore-numbers, --unicode, --json and --output");
        }
    } else if (o.kwicWidth || o.kwicSort) {
        throw UsageError("--width and --kwic-sort need --kwic");
    }
    if (o.ngrams && o.seekPath) throw UsageError("--ngrams and --seek cannot be used together");
    // The figures describe a listing of words.
    if (o.ngrams && o.statsOnly) throw UsageError("--ngrams and --stats-only cannot be used together");
}

// Turns the length filter on with no bound, so that --min or --max alone
// bounds one side only: the window's bounds of 2 and 50 would otherwise
// drop words the user never asked to lose.
void OpenLengthFilter(CountOptions& o) {
    // An open filter keeps its bounds. With "--min 3 --max 8" the first option opens 0 to
    // 2147483647 and sets the lower bound to 3; the second returns here and then sets only the
    // upper bound to 8.
    if (o.filters.ignoreLength) return;
    // Made afresh and moved in: assigning the bounds in place trips a false
    // -Wrestrict in GCC 12.
    ListingFilters open;
    open.ignoreLength = true;
    open.lowerBound = "0";
    open.upperBound = "2147483647";  // the largest bound there is
    // The whole filter is replaced below, so a --need-vowel given earlier must be carried over, or
    // "--need-vowel --min 3" would lose it. The same goes for any further filter that an option
    // can set.
    open.needVowel = o.filters.needVowel;
    o.filters = std::move(open);
}

// The order of the rows is the order in --help, and a row's index is also the code of an option
// without a letter: --csv at index 1 gets 257. Both follow by themselves when a row is added or
// moved.
const OptionRow kOptions[] = {
    {"Output:", "output", 'o', "PATH",
     "write to PATH (atomically), not to standard output;\n"
     "\"-\" is standard output, as it is for input",
     [](CountOptions& o, const std::string& v) {
         // Resetting lets a later "-o -" undo an earlier "-o PATH".
         if (v == "-") {
             o.outputPath.reset();
         } else {
             o.outputPath = v;
         }
     }},
    {"Output:", "csv", 0, "", "results CSV format (fields separated by \";\")",
     [](CountOptions& o, const std::string&) { SetFormat(o, OutputFormat::Csv); }},
    {"Output:", "clip", 0, "", "clipboard text format (fields separated by one TAB)",
     [](CountOptions& o, const std::string&) { SetFormat(o, OutputFormat::Clipboard); }},
    {"Output:", "tsv", 0, "", "one TAB between fields, LF line ends (for cut, awk)",
     [](CountOptions& o, const std::string&) { SetFormat(o, OutputFormat::Tsv); }},
    {"Output:", "json", 0, "",
     "a JSON array of {\"word\", \"frequency\", \"rank\"} objects,\n"
     "one per line; with --stats, an object\n"
     "{\"words\": [...], \"statistics\": {...}} instead, and\n"
     "with --stats-only, {\"statistics\": {...}}",
     [](CountOptions& o, const std::string&) { SetFormat(o, OutputFormat::Json); }},
    {"Output:", "excel", 0, "",
     "the CSV format with a UTF-8 byte-order mark, so that\n"
     "a spreadsheet reads accented words correctly",
     [](CountOptions& o, const std::string&) { SetFormat(o, OutputFormat::Excel); }},

    {"Listing:", "min", 0, "N",
     "drop words shorter than N bytes; characters with\n"
     "--unicode",
     [](CountOptions& o, const std::string& v) {
         OpenLengthFilter(o);
         // Bounds are kept as the text that was typed; nothing in this parser checks that they are
         // numbers.
         o.filters.lowerBound = v;
     }},
    {"Listing:", "max", 0, "N",
     "drop words longer than N bytes; characters with\n"
     "--unicode",
     [](CountOptions& o, const std::string& v) {
         OpenLengthFilter(o);
         o.filters.upperBound = v;
     }},
    {"Listing:", "exact", 0, "N",
     "keep only words of exactly N bytes; characters\n"
     "with --unicode; sets both bounds, and a later --min\n"
     "or --max moves one of them",
     [](CountOptions& o, const std::string& v) {
         // Needs no OpenLengthFilter, since both bounds are overwritten: "--min 3 --exact 5" ends
         // as 5 to 5. With ignoreLength set, a later "--max 9" finds the filter open and makes it
         // 5 to 9.
         o.filters.ignoreLength = true;
         o.filters.lowerBound = v;
         o.filters.upperBound = v;
     }},
    {"Listing:", "ignore-numbers", 0, "",
     "digits separate words; with --unicode, words without\n"
     "a letter (42, 3.14, 1,000) are dropped",
     [](CountOptions& o, const std::string&) { o.ignoreNumbers = true; }},
    {"Listing:", "need-vowel", 0, "", "drop words without a, e, i, o, u or y",
     [](CountOptions& o, const std::string&) { o.filters.needVowel = true; }},
    {"Listing:", "seek", 0, "PATH",
     "list only the words of the Seek file PATH; its\n"
     "entries match words as words match each other; as\n"
     "in the window, the length, number and vowel filters\n"
     "and the stop words do not apply",
     [](CountOptions& o, const std::string& v) { o.seekPath = v; }},
    {"Listing:", "unicode", 0, "",
     "words in every language: found at Unicode word\n"
     "boundaries, the same word when equal after NFC\n"
     "and full case folding (U+2019 read as an\n"
     "apostrophe); lengths in characters, vowels read\n"
     "without their accents; words without a letter or\n"
     "digit are not counted",
     [](CountOptions& o, const std::string&) { o.unicode = true; }},
    {"Listing:", "stop", 0, "PATH",
     "leave out the words of the Seek file PATH from an\n"
     "all-words listing (a --seek listing ignores it);\n"
     "may be given more than once",
     [](CountOptions& o, const std::string& v) { o.stopPaths.push_back(v); }},
    {"Listing:", "stop-english", 0, "", "leave out the built-in English stop words",
     [](CountOptions& o, const std::string&) { o.stopEnglish = true; }},

    {"Order:", "sort", 0, "KEY",
     "then sort by alpha, frequency or rank; frequency puts\n"
     "the least frequent words first, as the window does",
     [](CountOptions& o, const std::string& v) { o.sort = ParseSortOrder(v); }},
    {"Order:", "reverse", 'r', "", "the opposite of the order the sort or listing gives",
     [](CountOptions& o, const std::string&) { o.reverse = true; }},
    {"Order:", "top", 0, "N", "only the first N data rows, after --sort and --reverse",
     [](CountOptions& o, const std::string& v) { o.top = ParseRowCount("--top", v); }},

    {"Concordance:", "kwic", 0, "WORD",
     "instead of the listing, every occurrence of WORD, one\n"
     "a line: line number, left context, the word as spelt\n"
     "and right context, TABs between them; with --json a\n"
     "JSON array of {\"line\", \"left\", \"word\", \"right\"};\n"
     "with --unicode, words are found and matched as that\n"
     "rule finds and matches them",
     [](CountOptions& o, const std::string& v) { o.kwicWord = v; }},
    {"Concordance:", "width", 0, "N", "N characters of context on each side (default 40)",
     [](CountOptions& o, const std::string& v) { o.kwicWidth = ParseRowCount("--width", v, "a number of characters"); }},
    {"Concordance:", "kwic-sort", 0, "1R|2R|1L|2L",
     "order the hits by the first or second word to the\n"
     "right (R) or left (L); default: text order",
     [](CountOptions& o, const std::string& v) { o.kwicSort = ParseKwicSortName(v); }},
    {"N-grams:", "ngrams", 0, "N",
     "list sequences of N consecutive listed words (2 to 5)\n"
     "instead of words, in any format and order; a word the\n"
     "filters drop breaks a sequence; with --unicode, the\n"
     "words of that rule; --json gives {\"ngram\", \"frequency\",\n"
     "\"rank\"} objects, and --stats only the counts and time",
     [](CountOptions& o, const std::string& v) { o.ngrams = ParseNGramLength(v); }},

    {"Other:", "threads", 0, "N",
     "count a large text on N threads (default: one a core);\n"
     "the listing is the same for every N",
     [](CountOptions& o, const std::string& v) { o.threads = ParseThreadCount(v); }},
    {"Other:", "stats", 0, "",
     "word counts, the figures of the listing (one\n"
     "\"name: value\" a line) and the time taken on standard\n"
     "error; with --json the figures go into the output",
     [](CountOptions& o, const std::string&) { o.stats = true; }},
    {"Other:", "stats-only", 0, "",
     "write the figures of the listing instead of the\n"
     "listing: tokens, types, type/token ratio, hapax and\n"
     "dis legomena, mean word length (bytes; characters\n"
     "with --unicode), Zipf exponent and its R-squared\n"
     "(ranks of 5 or more occurrences)",
     [](CountOptions& o, const std::string&) { o.statsOnly = true; }},
    {"Other:", "help", 'h', "", "show this help and exit",
     [](CountOptions& o, const std::string&) { o.help = true; }},
    {"Other:", "version", 'V', "", "show the version and exit",
     [](CountOptions& o, const std::string&) { o.version = true; }},
};

// Ends without a blank line, because UsageText puts one before each heading.
constexpr std::string_view kUsageHead =
    "Usage: vocabra-count [options] [FILE ...]\n"
    "Counts the words of the FILEs, read as one text joined by line feeds\n"
    "(standard input when there is none, or for \"-\"), and writes the listing:\n"
    "a title row, then one row per word with its frequency and its rank.\n"
    "Each FILE must be valid UTF-8.\n"
    "\n"
    "The default format is the results text file, with two TABs between fields.\n"
    "Every format but --json starts with the title row, and every one but\n"
    "--tsv and --json ends its lines with CR LF. --kwic and --stats-only write\n"
    "lines of their own instead (or JSON with --json), with LF line ends and\n"
    "no title row.\n";

// The exit statuses are plain text, not built from the kExit constants, so a change to those needs
// a change here.
constexpr std::string_view kUsageTail =
    "\n"
    "Options may be abbreviated as long as they stay unique, and may follow\n"
    "the FILEs; \"--\" ends the options.\n"
    "\n"
    "Exit status:\n"
    "  0  the listing was written\n"
    "  1  invalid text, bound or Seek List\n"
    "  2  usage error\n"
    "  3  a file could not be read or written\n"
    "  4  out of memory\n";

// Descriptions start in this column, as in the GNU tools' help.
constexpr std::size_t kHelpColumn = 24;

// The six blanks are as wide as "  -o, ", so the long names line up whether or not there is a
// letter.
std::string OptionLabel(const OptionRow& row) {
    std::string label = row.shortName != 0 ? std::string("  -") + row.shortName + ", " : "      ";
    label.append("--").append(row.name);
    if (row.TakesValue()) label.append("=").append(row.valueName);
    return label;
}

// Gives null when no row has the letter. A code from 256 up must be one that ParseOptions made, as
// the index is not checked. Code 0 must not be passed in: it would match the first row without a
// letter, --csv.
const OptionRow* FindRow(int code) {
    // Long-only options return their index past the range of letters.
    if (code >= 256) return &kOptions[code - 256];
    for (const OptionRow& row : kOptions) {
        if (row.shortName == code) return &row;
    }
    return nullptr;
}

// For codes that came from the table itself. Finding no row means the table and the getopt_long
// arrays disagree, which is not the user's mistake, hence logic_error and not UsageError.
const OptionRow& RowForCode(int code) {
    if (const OptionRow* row = FindRow(code)) return *row;
    throw std::logic_error("getopt_long returned an unknown option code");
}

// Without a '=' find gives npos, and substr then keeps the whole argument.
std::string ArgumentName(std::string_view argument) {
    return std::string(argument.substr(0, argument.find('=')));
}

// The message for an option getopt_long did not accept, in its own wording.
// `argument` is the element it stopped at; that is only sure to be the
// offending one for a missing value or an unknown long option.
std::string RejectionMessage(int result, int badOption, std::string_view argument) {
    // getopt_long returns ':' for a missing value, as the short option string asks, and '?' for
    // everything else it refuses.
    if (result == ':') {
        // The option's code does not tell which form was typed: -o and --output share the code
        // 'o'. The argument does, and in a cluster such as "-ro" the letter named is still the one
        // lacking its value.
        if (!argument.starts_with("--")) {
            return std::string("option requires an argument -- '") + char(badOption) + "'";
        }
        // The name comes from the table, so an abbreviated "--thr" is reported as --threads.
        return "option '--" + std::string(RowForCode(badOption).name) + "' requires an argument";
    }
    // getopt_long leaves optopt at 0 only for a long option that it could not match to one row.
    // This test also keeps code 0 away from FindRow.
    if (badOption != 0) {
        // A known option is refused only when "--name=VALUE" gives it a value.
        if (const OptionRow* row = FindRow(badOption)) {
            return "option '--" + std::string(row->name) + "' doesn't allow an argument";
        }
        return std::string("invalid option -- '") + char(badOption) + "'";
    }
    // Here the argument is known to start with "--", which is cut off along with any "=VALUE"
    // before names are compared.
    const std::string typed = ArgumentName(argument.substr(2));
    std::string possibilities;
    int matches = 0;
    for (const OptionRow& row : kOptions) {
        // Repeats getopt_long's prefix match to list the candidates: "--sto" finds --stop and
        // --stop-english, in table order.
        if (row.name.starts_with(typed)) {
            possibilities.append(" '--").append(row.name).append("'");
            ++matches;
        }
    }
    // A single match would have been accepted as an abbreviation, so what remains below is a name
    // that fits no row. That message quotes the argument whole, with its value.
    if (matches > 1) {
        return "option '--" + typed + "' is ambiguous; possibilities:" + possibilities;
    }
    return "unrecognized option '" + std::string(argument) + "'";
}

}  // namespace

// Stops at the first argument it cannot accept, so of several mistakes only the earliest is
// reported, and forbidden combinations come up after the single arguments have passed. Two
// different formats are the exception: SetFormat refuses them during the loop.
CountOptions ParseOptions(std::span<const std::string_view> arguments) {
    // getopt_long wants a C argument vector with the program's name first.
    std::vector<std::string> storage;
    storage.reserve(arguments.size() + 1);
    storage.emplace_back(kProgramName);
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers are taken only when `storage` is complete, since a growing vector moves its
    // strings. It must also outlive the loop: optarg and the elements of argv point into it.
    for (std::string& argument : storage) argv.push_back(argument.data());
    // A C argument vector ends with a null pointer, which argc does not count.
    argv.push_back(nullptr);
    const int argc = static_cast<int>(storage.size());

    std::vector<option> longOptions;
    // "-": files come back in place, between the options, whatever
    // POSIXLY_CORRECT says; ":": a missing value is told apart.
    std::string shortOptions = "-:";
    for (std::size_t i = 0; i < std::size(kOptions); ++i) {
        const OptionRow& row = kOptions[i];
        // Codes from 256 up cannot collide with a letter, nor with getopt_long's own results '?',
        // ':' and 1. The row --min, at index 6, gets 262, and FindRow takes the 256 off again.
        const int code = row.shortName != 0 ? row.shortName : static_cast<int>(256 + i);
        // With a null flag pointer getopt_long returns the code instead of storing it somewhere.
        longOptions.push_back(
            {row.name.data(), row.TakesValue() ? required_argument : no_argument, nullptr, code});
        // The rows as they stand give "-:o:rhV": only -o is followed by the colon that asks for a
        // value.
        if (row.shortName != 0) {
            shortOptions.push_back(row.shortName);
            if (row.TakesValue()) shortOptions.push_back(':');
        }
    }
    // getopt_long finds the end of the array by this zero entry.
    longOptions.push_back({nullptr, 0, nullptr, 0});

    CountOptions options;
    optind = 0;  // a full restart of getopt's own state
    opterr = 0;  // the messages are ours, one line each
    for (;;) {
        const int result =
            ::getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
        if (result == -1) break;
        // The leading "-" of the short options makes a file argument come back as code 1, with its
        // text in optarg. A lone "-" arrives this way too and stays among the inputs as standard
        // input.
        if (result == 1) {
            options.inputs.emplace_back(optarg);
            continue;
        }
        if (result == '?' || result == ':') {
            // In a cluster such as "-xr" optind has not moved on when x is refused, so this can be
            // the element before it. RejectionMessage then uses only the letter.
            throw UsageError(RejectionMessage(result, optopt, argv[optind - 1]));
        }
        // optarg is null for an option without a value. An empty value, as in "--output=", reaches
        // the row as the same empty string.
        RowForCode(result).apply(options, optarg != nullptr ? std::string(optarg) : std::string());
        // Returns before CheckCombinations, so help is shown even beside options that do not go
        // together. A mistake earlier on the line has already thrown by then.
        if (options.help || options.version) return options;
    }
    // Whatever follows "--".
    for (int i = optind; i < argc; ++i) options.inputs.emplace_back(argv[i]);
    // Files after "--" have been added by now, and no further option can follow.
    CheckCombinations(options);
    return options;
}

// Walks the table once, printing a heading at each change of section and then each option with its
// description.
std::string UsageText() {
    std::string text(kUsageHead);
    // Starts out empty, so that the first row prints its heading too.
    std::string_view section;
    for (const OptionRow& row : kOptions) {
        if (row.section != section) {
            section = row.section;
            text.append("\n").append(section).append("\n");
        }
        const std::string label = OptionLabel(row);
        text.append(label);
        // At least two blanks must separate label and description. "      --ignore-numbers" is 22
        // characters long and just fits; "      --kwic-sort=1R|2R|1L|2L" has 29, so its
        // description starts on the next line.
        if (label.size() + 2 <= kHelpColumn) {
            text.append(kHelpColumn - label.size(), ' ');
        } else {
            text.append("\n").append(kHelpColumn, ' ');
        }
        std::string_view help = row.help;
        // Each pass writes one line of the description and indents the next; the last piece, which
        // has no line feed, is written after the loop. A help text should therefore not end in a
        // line feed, which would leave a line of blanks.
        for (std::size_t end; (end = help.find('\n')) != std::string_view::npos;) {
            text.append(help.substr(0, end)).append("\n").append(kHelpColumn, ' ');
            help.remove_prefix(end + 1);
        }
        text.append(help).append("\n");
    }
    text.append(kUsageTail);
    return text;
}

}  // namespace vocabra::cli
