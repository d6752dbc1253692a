// Both grid sorts against the step-by-step sorts they replace: the same
// grid afterwards, cell for cell, and the same failure on a key that is not
// a whole number. Keys come from small sets of pieces so that equal keys,
// keys equal only to the collation and out-of-range numbers are common.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "collation.h"
#include "fuzz_check.h"
#include "grid_sort.h"
#include "integer_conversion.h"
#include "reference_sorts.h"
#include "result_grid.h"

using namespace vocabra;
using namespace vocabra::fuzz;

namespace {

// Letters in both cases, accents precomposed and combining, letters that
// collate as two, characters the collation ignores, digits and blanks.
constexpr std::string_view kWordPieces[] = {
    "a",        "A",
    "b",        "B",
    "e",        "\xc3\xa9",
    "\xc3\x89", "e\xcc\x81",
    "\xc3\x9f", "ss",
    "SS",       "-",
    "'",        "\xc2\xad",
    "\xc3\xa6", "ae",
    "\xc3\xa5", "z",
    "Z",        "1",
    "10",       "2",
    " ",        "\xce\xa9",
    "\xcf\x89", "\xd0\xb6",
    "\xd0\x96", "\xe2\x80\x8b",
    "\xc4\xb1", "i",
    "I",        "\xc4\xb0",
    "=",        "\xe4\xb8\x80",
};

constexpr std::string_view kNumbers[] = {
    "0",   "1",          "2",           "3",     "4",     "5",          "7",  "9",
    "10",  "11",         "42",          "100",   "007",   "-0",         "+3", "-1",
    "-12", "2147483647", "-2147483648", "65535", "65536", "4294967295",
};
// Texts that may or may not count as whole numbers, depending on the range
// the sort accepts: whatever it is, the fast sort must agree with the slow one.
constexpr std::string_view kDoubtfulNumbers[] = {
    "",
    "x",
    " 1",
    "1 ",
    "+",
    "-",
    "+-1",
    "1e3",
    "0x10",
    "2147483648",
    "-2147483649",
    "4294967296",
    "18446744073709551615",
    "18446744073709551616",
    "-18446744073709551615",
    "\xd9\xa1",
};

const TextCollator& Collator(int which) {
    static const TextCollator english("en_US");
    static const TextCollator german("de_DE");
    static const TextCollator swedish("sv_SE");
    return which == 0 ? english : which == 1 ? german : swedish;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool numeric = input.ConsumeBool();
    const bool doubtful = input.ConsumeBool();
    const int column = input.ConsumeIntegralInRange(0, 2);
    const int collator = input.ConsumeIntegralInRange(0, 2);
    const std::size_t rows = input.ConsumeIntegralInRange<std::size_t>(0, 40);

    ResultGrid grid(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        for (int c = 0; c < ResultGrid::kColumnCount; ++c) {
            std::string cell;
            if (c != column) {
                cell = std::to_string(row);  // tells the rows apart
            } else if (numeric) {
                if (doubtful && input.ConsumeIntegralInRange(0, 7) == 0) {
                    cell = kDoubtfulNumbers[input.ConsumeIntegralInRange<std::size_t>(
                        0, std::size(kDoubtfulNumbers) - 1)];
                } else {
                    cell = kNumbers[input.ConsumeIntegralInRange<std::size_t>(
                        0, std::size(kNumbers) - 1)];
                }
            } else {
                const int pieces = input.ConsumeIntegralInRange(0, 4);
                for (int k = 0; k < pieces; ++k) {
                    cell.append(kWordPieces[input.ConsumeIntegralInRange<std::size_t>(
                        0, std::size(kWordPieces) - 1)]);
                }
            }
            grid.SetCell(c, row, cell);
        }
    }

    const ResultGrid original = grid;
    ResultGrid expected = grid;
    if (!numeric) {
        reference::SortGridAlpha(expected, column, Collator(collator));
        SortGridAlpha(grid, column, Collator(collator));
        Check(grid == expected, "alphabetical sort");
        return 0;
    }

    bool referenceFailed = false;
    try {
        reference::SortGridNumeric(expected, column);
    } catch (const ConversionError&) {
        referenceFailed = true;
    }
    try {
        SortGridNumeric(grid, column);
        Check(!referenceFailed, "the numeric sort took a key the reference refused");
        Check(grid == expected, "numeric sort");
    } catch (const ConversionError&) {
        Check(referenceFailed, "the numeric sort refused a key the reference took");
        Check(grid == original, "a refused sort left the grid changed");
    }
    return 0;
}
