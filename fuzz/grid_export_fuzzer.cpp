// The results text, CSV and clipboard formats: every row from the title row
// on, cells joined by the format's separator, CR LF after each row. Where no
// cell holds a separator or a line end the cells are read back as well, and
// now and then the grid is saved and the file compared with the text.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "fuzz_check.h"
#include "grid_export.h"
#include "result_grid.h"

using namespace vocabra;
using namespace vocabra::fuzz;

namespace {

// One folder for every save of the run, removed at exit; in memory where
// the system offers it, since every save syncs the disk.
class SaveFolder {
public:
    SaveFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = base && *base                               ? base
                              : std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                                          : "/tmp";
        pattern += "/vocabra-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) Fail("cannot create a temporary folder");
        path_ = pattern;
    }
    ~SaveFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<std::string_view> SplitAll(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + separator.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SaveFolder folder;
    FuzzedDataProvider input(data, size);
    const int format = input.ConsumeIntegralInRange(0, 2);
    const bool save = input.ConsumeIntegralInRange(0, 15) == 0;
    const std::size_t rows = input.ConsumeIntegralInRange<std::size_t>(0, 24);

    ResultGrid grid(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        for (int c = 0; c < ResultGrid::kColumnCount; ++c)
            grid.SetCell(c, row, input.ConsumeRandomLengthString(12));
    }

    const std::string_view separators[] = {kTextFileSeparator, kCsvSeparator, kClipboardSeparator};
    const std::string_view separator = separators[format];
    const std::string text = FormatGrid(grid, separator);

    std::string expected;
    bool clean = true;  // no cell holds a separator or a line end
    for (std::size_t row = 0; row < rows; ++row) {
        for (int c = 0; c < ResultGrid::kColumnCount; ++c) {
            const std::string_view cell = grid.Cell(c, row);
            if (c > 0) expected.append(separator);
            expected.append(cell);
            clean = clean && cell.find_first_of("\r\n") == std::string_view::npos &&
                    cell.find(separator.substr(0, 1)) == std::string_view::npos;
        }
        expected.append("\r\n");
    }
    Check(text == expected, "format");

    if (clean) {
        std::vector<std::string_view> lines = SplitAll(text, "\r\n");
        Check(!lines.empty() && lines.back().empty(), "the last row ends with CR LF");
        lines.pop_back();
        Check(lines.size() == rows, "one line per row");
        for (std::size_t row = 0; row < rows; ++row) {
            const auto cells = SplitAll(lines[row], separator);
            Check(cells.size() == 3, "three cells per line");
            for (int c = 0; c < 3; ++c) Check(cells[c] == grid.Cell(c, row), "cell read back");
        }
    }

    if (save && format != 2) {
        const std::string path = folder.File(format == 0 ? "results.txt" : "results.csv");
        if (format == 0) {
            SaveGridText(grid, path);
        } else {
            SaveGridCsv(grid, path);
        }
        Check(ReadWholeFile(path) == text, "saved file");
    }
    return 0;
}
