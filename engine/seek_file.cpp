/*
 * Turns the bytes of a Seek file into a list of entries and back. Reading accepts mixed line ends,
 * while writing uses CR LF throughout.
 */
#include "seek_file.h"

#include "byte_order_mark.h"
#include "utf8.h"

namespace vocabra {

std::vector<std::string> ParseSeekFile(std::string_view file) {
    const std::string_view bytes = WithoutByteOrderMark(file);
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        // An invalid line still takes its place, so later entries keep their numbers.
        entries.emplace_back(IsValidUtf8(line) ? line : std::string_view{});
        if (end == bytes.size()) break;
        start = end + 1;
        // CR LF counts as one line end: "a\r\n\r\nb" gives "a", an empty entry and "b".
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return entries;
}

std::string FormatSeekFile(const std::vector<std::string>& entries) {
    std::string bytes;
    if (!entries.empty() && LeadingByteOrderMarkSize(entries.front()) != 0) {
        bytes.append(kUtf8ByteOrderMark);
    }
    for (const auto& entry : entries) bytes.append(entry).append("\r\n");
    return bytes;
}

}  // namespace vocabra
