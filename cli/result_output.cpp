#include "result_output.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "file_io.h"
#include "grid_export.h"
#include "json_writer.h"
#include "statistics_output.h"

namespace vocabra::cli {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// One TAB between cells and a LF after every row, the title row included.
std::string FormatTsv(const ResultGrid& grid) {
    std::string bytes;
    for (std::size_t row = 0; row < grid.RowCount(); ++row) {
        bytes.append(grid.Cell(0, row)).append("\t").append(grid.Cell(1, row)).append("\t");
        bytes.append(grid.Cell(2, row));
        bytes.push_back('\n');
    }
    return bytes;
}

// The window's CSV, whose words never hold a ";", a quote or a line end.
// Words of the Unicode rule may ("1;2" is one number to it): such a field
// is quoted as spreadsheets read it, its quotes doubled.
std::string FormatCsv(const ResultGrid& grid) {
    const auto needsQuotes = [](std::string_view cell) {
        return cell.find_first_of(";\"\r\n") != std::string_view::npos;
    };
    bool anyQuoted = false;
    for (std::size_t row = 0; row < grid.RowCount() && !anyQuoted; ++row) anyQuoted = needsQuotes(grid.Cell(0, row));
    if (!anyQuoted) return FormatGrid(grid, kCsvSeparator);
    std::string bytes;
    for (std::size_t row = 0; row < grid.RowCount(); ++row) {
        for (int column = 0; column < ResultGrid::kColumnCount; ++column) {
            const std::string_view cell = grid.Cell(column, row);
            if (needsQuotes(cell)) {
                bytes.push_back('"');
                for (const char c : cell) {
                    if (c == '"') bytes.push_back('"');
                    bytes.push_back(c);
                }
                bytes.push_back('"');
            } else {
                bytes.append(cell);
            }
            bytes.append(column + 1 < ResultGrid::kColumnCount ? kCsvSeparator : "\r\n");
        }
    }
    return bytes;
}

// Frequencies and ranks are written by the listing as decimal numbers.
std::uint64_t CellNumber(std::string_view cell) {
    std::uint64_t value = 0;
    const char* end = cell.data() + cell.size();
    const auto [stop, error] = std::from_chars(cell.data(), end, value);
    if (cell.empty() || error != std::errc() || stop != end) {
        throw std::logic_error("a listed count is not a number: \"" + std::string(cell) + "\"");
    }
    return value;
}

// The data rows only: the member names stand for the title row. An
// n-gram listing names its first column "N-gram", and its members "ngram".
void WriteJsonWords(JsonWriter& json, const ResultGrid& grid) {
    const std::string_view first = grid.Cell(0, 0) == "N-gram" ? "ngram" : "word";
    json.BeginArray();
    for (std::size_t row = 1; row < grid.RowCount(); ++row) {
        json.BeginObject();
        json.Key(first);
        json.String(grid.Cell(0, row));
        json.Key("frequency");
        json.Number(CellNumber(grid.Cell(1, row)));
        json.Key("rank");
        json.Number(CellNumber(grid.Cell(2, row)));
        json.EndObject();
    }
    json.EndArray();
}

std::string FormatJson(const ResultGrid& grid, const TextStatistics* statistics) {
    JsonWriter json;
    if (!statistics) {
        WriteJsonWords(json, grid);
        return json.Text();
    }
    json.BeginObject();
    json.Key("words");
    WriteJsonWords(json, grid);
    json.Key("statistics");
    WriteStatisticsJson(json, *statistics);
    json.EndObject();
    return json.Text();
}

}  // namespace

std::string FormatResult(const ResultGrid& grid, OutputFormat format, const TextStatistics* statistics) {
    switch (format) {
        case OutputFormat::Csv:
            return FormatCsv(grid);
        case OutputFormat::Clipboard:
            return FormatGrid(grid, kClipboardSeparator);
        case OutputFormat::Tsv:
            return FormatTsv(grid);
        case OutputFormat::Json:
            return FormatJson(grid, statistics);
        case OutputFormat::Excel:
            return std::string(kUtf8ByteOrderMark) + FormatCsv(grid);
        case OutputFormat::Text:
            break;
    }
    return FormatGrid(grid, kTextFileSeparator);
}

void WriteResult(std::string_view bytes, const std::optional<std::string>& path) {
    if (path) {
        try {
            WriteFileAtomically(*path, bytes);
        } catch (const IoError& error) {
            throw FileError(UnableToCreateMessage(*path), error.ErrorNumber());
        }
        return;
    }
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    // A full disk or a closed pipe may only show when the buffer is flushed.
    if (std::fflush(stdout) != 0 || !written) {
        throw FileError("Unable to write standard output", errno != 0 ? errno : EIO);
    }
}

}  // namespace vocabra::cli
