// The listing run with random settings (both options, the filters with good
// and bad bounds, Ignore numbers, a Seek List, counting in slices on two
// threads) and, where one listing runs alone, a Cancel, a close or an edit
// of the text at a chosen word, against a plain tally: a list of (folded
// word, latest spelling, count) searched from the start. The grid is then
// checked row by row.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "collation.h"
#include "fake_listing_host.h"
#include "fuzz_check.h"
#include "integer_conversion.h"
#include "listing_run.h"
#include "plain_words.h"
#include "result_grid.h"

using namespace vocabra;
using namespace vocabra::fuzz;

namespace {

constexpr std::string_view kBounds[] = {"0", "1",  "2",  "3",          "4",   "5",
                                        "8", "50", "-1", "+3",         "007", "2147483647",
                                        "",  "x",  " 2", "2147483648", "-",   "+-2"};
constexpr std::string_view kSeekWords[] = {"",   "the", "THE",         "a",
                                           "x1", "a b", "caf\xc3\xa9", "\xc3\x89t\xc3\xa9"};

std::string Lower(std::string_view word) {
    std::string folded(word);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::optional<long long> PlainBound(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
    return value;
}

struct PlainEntry {
    std::string folded;
    std::string spelling;
    std::uint64_t count;
};

// The bound text that fails to convert, if counting these words reaches one.
struct PlainTally {
    std::vector<PlainEntry> entries;
    std::unordered_map<std::string, std::size_t> byFolded;
    std::optional<std::string> invalidBound;

    PlainEntry* Find(std::string_view word) {
        const auto it = byFolded.find(Lower(word));
        return it == byFolded.end() ? nullptr : &entries[it->second];
    }
    void Add(std::string_view word) {
        byFolded.emplace(Lower(word), entries.size());
        entries.push_back({Lower(word), std::string(word), 1});
    }
};

// Many distinct words, more than libFuzzer's inputs hold, so the tally
// has to grow: letter codes of the numbers 0 to count-1 in a scrambled
// order, every third in capitals, every fifth the code of a small number,
// which comes again and again.
std::string ManyWords(std::size_t count) {
    std::string words;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t n = i % 5 == 4 ? i % 40 : (i * 7919) % count;
        std::string word;
        do {
            word.push_back(static_cast<char>((i % 3 == 0 ? 'A' : 'a') + n % 26));
            n /= 26;
        } while (n > 0);
        words.append(" ").append(word);
    }
    return words;
}

PlainTally PlainCount(const std::vector<std::string_view>& words, const ListingFilters* filters) {
    PlainTally tally;
    for (const std::string_view word : words) {
        if (PlainEntry* entry = tally.Find(word)) {
            ++entry->count;
            entry->spelling = word;
            continue;
        }
        if (filters && filters->ignoreLength) {
            const auto lower = PlainBound(filters->lowerBound);
            if (!lower) {
                tally.invalidBound = filters->lowerBound;
                return tally;
            }
            if (static_cast<long long>(word.size()) < *lower) continue;
            const auto upper = PlainBound(filters->upperBound);
            if (!upper) {
                tally.invalidBound = filters->upperBound;
                return tally;
            }
            if (static_cast<long long>(word.size()) > *upper) continue;
        }
        if (filters && filters->needVowel &&
            word.find_first_of("aeiouyAEIOUY") == std::string_view::npos) {
            continue;
        }
        tally.Add(word);
    }
    return tally;
}

// What the scripted event does, at which call of ProcessEvents.
enum class Interruption { None, Cancel, Close, Edit };

// The words one listing takes from `text`, with the interruption applied.
std::vector<std::string_view> TakenWords(std::string_view text, std::string_view edited,
                                         bool digitsSeparate, Interruption interruption,
                                         std::size_t call) {
    std::vector<std::string_view> words = PlainWords(text, digitsSeparate);
    // Call k comes after the k-th word is taken, and once more after the end.
    if (interruption == Interruption::Cancel || interruption == Interruption::Close) {
        if (call <= words.size()) words.resize(call - 1);  // the k-th word is not counted
    } else if (interruption == Interruption::Edit && call <= words.size()) {
        const std::vector<std::string_view> after = PlainWords(edited, digitsSeparate);
        words.resize(call);
        for (std::size_t i = call; i < after.size(); ++i) words.push_back(after[i]);
    }
    return words;
}

std::string Status(std::string_view text) {
    return "space separated words: " + std::to_string(PlainSpaceSeparatedCount(text));
}

// The data rows: every listed word once per listing, counts never rising,
// equal counts in descending collation order of "word=count", ranks 1 to N.
void CheckRows(const ResultGrid& grid, std::vector<std::pair<std::string, std::uint64_t>> expected,
               std::size_t earlierRowCount) {
    const TextCollator collator;
    Check(grid.Cell(0, 0) == "Word" && grid.Cell(1, 0) == "Frequency" && grid.Cell(2, 0) == "Rank",
          "title row");
    if (expected.empty()) {
        Check(grid.RowCount() == earlierRowCount, "no word keeps the row count");
        for (std::size_t row = 1; row < grid.RowCount(); ++row) {
            for (int c = 0; c < 3; ++c)
                Check(grid.Cell(c, row).empty(), "no word leaves the data cells empty");
        }
        return;
    }
    Check(grid.RowCount() == expected.size() + 1, "one row per listed word");
    std::multimap<std::string, std::uint64_t> remaining(expected.begin(), expected.end());
    for (std::size_t row = 1; row < grid.RowCount(); ++row) {
        const std::string word(grid.Cell(0, row));
        const std::string count(grid.Cell(1, row));
        Check(grid.Cell(2, row) == std::to_string(row), "rank");
        bool found = false;
        for (auto [it, end] = remaining.equal_range(word); it != end; ++it) {
            if (std::to_string(it->second) == count) {
                remaining.erase(it);
                found = true;
                break;
            }
        }
        Check(found, "a row the plain tally does not have");
        if (row > 1) {
            const std::uint64_t above = std::stoull(std::string(grid.Cell(1, row - 1)));
            const std::uint64_t here = std::stoull(count);
            Check(above >= here, "counts rise");
            if (above == here) {
                const std::string upper =
                    std::string(grid.Cell(0, row - 1)).append("=").append(grid.Cell(1, row - 1));
                const std::string lower = word + "=" + count;
                const int order = collator.Compare(upper, lower);
                Check(order > 0 || (order == 0 && upper >= lower),
                      "equal counts out of collation order");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    testsupport::FakeListingHost host;
    host.allWords = input.ConsumeBool();
    host.seekListOption = input.ConsumeBool();
    host.ignoreNumbers = input.ConsumeBool();
    host.filters.ignoreLength = input.ConsumeBool();
    host.filters.needVowel = input.ConsumeBool();
    host.filters.lowerBound =
        kBounds[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kBounds) - 1)];
    host.filters.upperBound =
        kBounds[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kBounds) - 1)];
    const bool everyWord = input.ConsumeBool();  // events after every word, or after time slices
    const auto interruption = static_cast<Interruption>(input.ConsumeIntegralInRange(0, 3));
    const std::size_t call = input.ConsumeIntegralInRange<std::size_t>(1, 40);
    const int seekItems = input.ConsumeIntegralInRange(0, 6);
    std::vector<std::pair<bool, std::size_t>> seekPicks;  // a word of the text, or a fixed word
    for (int i = 0; i < seekItems; ++i) {
        seekPicks.emplace_back(input.ConsumeBool(),
                               input.ConsumeIntegralInRange<std::size_t>(0, 255));
    }
    // Scripted events only where their moment is known: one listing, one
    // event per word.
    const bool scripted =
        everyWord && host.allWords != host.seekListOption && interruption != Interruption::None;
    // Without scripted events the window's sliced count, with its parts on
    // other threads, and the command line's count on threads must come to
    // the same listing.
    if (!everyWord) host.slicedThreads = input.ConsumeBool() ? 2 : 1;
    if (!everyWord) host.countingThreads = input.ConsumeIntegralInRange(1u, 3u);
    const std::string edited = scripted && interruption == Interruption::Edit
                                   ? input.ConsumeRandomLengthString(256)
                                   : std::string();
    const std::size_t manyWords = input.ConsumeIntegralInRange(0, 15) == 0
                                      ? input.ConsumeIntegralInRange<std::size_t>(700, 1500)
                                      : 0;
    const std::string text = input.ConsumeRemainingBytesAsString() + ManyWords(manyWords);

    const std::vector<std::string_view> seekSource = PlainWords(text, false);
    for (const auto& [fromText, pick] : seekPicks) {
        if (fromText && !seekSource.empty()) {
            std::string word(seekSource[pick % seekSource.size()]);
            if (pick & 1) word = Lower(word);
            host.seekList.push_back(word);
        } else {
            host.seekList.emplace_back(kSeekWords[pick % std::size(kSeekWords)]);
        }
    }
    host.EditText(text);
    if (scripted) {
        host.AtEvents(static_cast<int>(call),
                      [interruption, edited](testsupport::FakeListingHost& h) {
                          if (interruption == Interruption::Cancel) h.cancel = true;
                          if (interruption == Interruption::Close) h.terminate = true;
                          if (interruption == Interruption::Edit) h.EditText(edited);
                      });
    }

    // The plain expectation, listing by listing.
    const Interruption applied = scripted ? interruption : Interruption::None;
    std::vector<std::string> messages;
    std::vector<std::size_t> progressBegins;
    std::optional<std::string> failure;
    std::string finalText = text;
    std::size_t rowCount = ResultGrid::kInitialRowCount;
    std::vector<std::pair<std::string, std::uint64_t>> rows;
    bool listed = false;
    if (host.allWords && !text.empty()) {
        const auto words = TakenWords(text, edited, host.ignoreNumbers, applied, call);
        const PlainTally tally = PlainCount(words, &host.filters);
        progressBegins.push_back(PlainSpaceSeparatedCount(text));
        if (tally.invalidBound) {
            failure = tally.invalidBound;
        } else {
            rows.clear();
            for (const PlainEntry& entry : tally.entries)
                rows.emplace_back(entry.spelling, entry.count);
            if (!rows.empty()) rowCount = rows.size() + 1;
            listed = true;
        }
    }
    if (host.seekListOption && !failure) {
        if (host.seekList.empty()) messages.emplace_back("\"Seek List\" is empty");
        if (!text.empty() && !host.seekList.empty()) {
            PlainTally tally = PlainCount(TakenWords(text, edited, false, applied, call), nullptr);
            progressBegins.push_back(PlainSpaceSeparatedCount(text));
            rows.clear();
            for (const std::string& item : host.seekList) {
                if (const PlainEntry* entry = tally.Find(item))
                    rows.emplace_back(entry->spelling, entry->count);
            }
            listed = true;
        }
    }
    if (applied == Interruption::Edit && listed &&
        call <= PlainWords(text, host.allWords && host.ignoreNumbers).size() + 1) {
        finalText = edited;
    }

    ListingRun run(host, everyWord ? std::chrono::nanoseconds(0) : ListingRun::kDefaultSlice);
    try {
        run.Run();
        Check(!failure, "a bound that is not a number was taken");
    } catch (const ConversionError& error) {
        Check(failure.has_value(), "the run failed on a good bound");
        const std::string message = "\"" + *failure + "\" is an invalid integer";
        Check(std::string_view(error.what()) == message, "the conversion message");
        Check(host.grid == ResultGrid() && host.status.empty(),
              "a failed run changed the grid or status");
    }
    Check(host.messages == messages, "messages");
    Check(host.progressBegins == progressBegins, "progress maximum");
    Check(!host.progressVisible, "progress shown after the run");
    if (failure) return 0;
    if (!listed) {
        Check(host.grid == ResultGrid() && host.status.empty(),
              "nothing listed, yet something changed");
        return 0;
    }
    Check(host.status == Status(finalText), "status line");
    CheckRows(host.grid, rows, rowCount);
    return 0;
}
