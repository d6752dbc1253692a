// Seek files both ways. Reading: against a plain line splitter. Writing:
// entries written and read back come back as they were (invalid UTF-8 as
// an empty entry), and reading, writing and reading again changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "seek_file.h"
#include "utf8.h"

using namespace vocabra;
using namespace vocabra::fuzz;

namespace {

constexpr std::string_view kMark = "\xEF\xBB\xBF";

std::vector<std::string> PlainLines(std::string_view bytes) {
    // A byte-order mark at the very start is not part of the first line.
    if (bytes.starts_with(kMark)) bytes.remove_prefix(kMark.size());
    std::vector<std::string> lines;
    std::string line;
    bool open = false;  // a line has begun and not yet ended
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
            open = true;
        }
    }
    if (open) lines.push_back(line);
    for (std::string& entry : lines) {
        if (!IsValidUtf8(entry)) entry.clear();
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> entries = ParseSeekFile(bytes);
    Check(entries == PlainLines(bytes), "reading");
    const std::string written = FormatSeekFile(entries);
    Check(ParseSeekFile(written) == entries, "read, write, read");
    Check(entries.empty() == written.empty(), "an empty list writes no bytes");

    // The input cut at NUL bytes is a list of entries that hold no line ends.
    std::vector<std::string> list;
    std::string entry;
    for (const char c : bytes) {
        if (c == '\0') {
            list.push_back(entry);
            entry.clear();
        } else if (c != '\r' && c != '\n') {
            entry.push_back(c);
        }
    }
    if (!entry.empty()) list.push_back(entry);
    std::string expectedBytes;
    if (!list.empty() && list.front().starts_with(kMark)) expectedBytes.append(kMark);
    for (const std::string& item : list) expectedBytes.append(item).append("\r\n");
    const std::string listWritten = FormatSeekFile(list);
    Check(listWritten == expectedBytes, "writing");
    std::vector<std::string> readBack = ParseSeekFile(listWritten);
    Check(readBack.size() == list.size(), "entries written and read back");
    for (std::size_t i = 0; i < list.size(); ++i) {
        Check(readBack[i] == (IsValidUtf8(list[i]) ? list[i] : std::string()),
              "entry written and read back");
    }
    return 0;
}
