#include "result_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_io.h"
#include "grid_export.h"

namespace vocabra::cli {

std::string FormatResult(const ResultGrid& grid, OutputFormat format) {
    switch (format) {
        case OutputFormat::Csv:
            return FormatGrid(grid, kCsvSeparator);
        case OutputFormat::Clipboard:
            return FormatGrid(grid, kClipboardSeparator);
        case OutputFormat::Text:
            break;
    }
    return FormatGrid(grid, kTextFileSeparator);
}

void WriteResult(std::string_view bytes, const std::optional<std::string>& path) {
    if (path) {
        try {
            WriteFileAtomically(*path, bytes);
        } catch (const IoError&) {
            throw FileError(UnableToCreateMessage(*path));
        }
        return;
    }
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    // A full disk or a closed pipe may only show when the buffer is flushed.
    if (std::fflush(stdout) != 0 || !written) {
        throw FileError(std::string("Unable to write standard output: ") +
                        std::strerror(errno != 0 ? errno : EIO));
    }
}

}  // namespace vocabra::cli
