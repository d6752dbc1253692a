#include "input_text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "byte_order_mark.h"
#include "line_breaks.h"

namespace vocabra::cli {
namespace {

constexpr std::string_view kStandardInput = "-";

// What is left to read of standard input when it is a regular file, and
// nothing otherwise.
std::uint64_t StandardInputBytesLeft() {
    struct stat info {};
    if (::fstat(STDIN_FILENO, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    const off_t position = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
    return position >= 0 && info.st_size > position ? static_cast<std::uint64_t>(info.st_size - position) : 0;
}

// Appends all of standard input to `out`, read straight into its storage.
void AppendStandardInput(GrowableBuffer<char>& out) {
    out.Reserve(out.Size() + static_cast<std::size_t>(StandardInputBytesLeft()) + 1);
    if (!AppendAll(STDIN_FILENO, out)) throw FileError(UnableToOpenMessage(kStandardInput), errno);
}

// Why the bytes of a mapped file were lost: the system has no error number
// for a file that shrank under a mapping.
std::string LostBytesReason(const std::string& path, std::size_t mappedSize) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && static_cast<std::size_t>(info.st_size) < mappedSize) {
        return "file shrank while being read";
    }
    return std::strerror(EIO);
}

[[noreturn]] void ThrowLostBytes(const std::string& path, std::size_t mappedSize) {
    throw FileError(UnableToReadMessage(path) + ": " + LostBytesReason(path, mappedSize));
}

void AppendInput(GrowableBuffer<char>& out, const std::string& input) {
    if (input == kStandardInput) {
        const std::size_t start = out.Size();
        AppendStandardInput(out);
        const std::string_view read(out.Data() + start, out.Size() - start);
        if (const std::size_t mark = LeadingByteOrderMarkSize(read); mark != 0) {
            std::memmove(out.Data() + start, read.data() + mark, read.size() - mark);
            out.Truncate(out.Size() - mark);
        }
    } else {
        const MappedFile file(input);
        const TruncationGuard guard(file.Bytes());
        const std::string_view content = WithoutByteOrderMark(file.Bytes());
        out.Append(content.data(), content.size());
        if (guard.Tripped()) ThrowLostBytes(input, file.Bytes().size());
    }
}

}  // namespace

std::uint64_t KnownInputBytes(const std::vector<std::string>& inputs) {
    if (inputs.empty()) return StandardInputBytesLeft();
    std::uint64_t bytes = 0;
    for (const std::string& input : inputs) {
        struct stat info {};
        if (input == kStandardInput) {
            bytes += StandardInputBytesLeft();
        } else if (::stat(input.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            bytes += static_cast<std::uint64_t>(info.st_size);
        }
    }
    return bytes;
}

InputText::InputText(const std::vector<std::string>& inputs) {
    if (inputs.empty()) {
        starts_.push_back({0, std::string(kStandardInput)});
        AppendInput(joined_, std::string(kStandardInput));
        bytes_ = std::string_view(joined_.Data(), joined_.Size());
        return;
    }
    if (inputs.size() == 1 && inputs.front() != kStandardInput) {
        // Looked at first, so that a write while the file is mapped cannot
        // go unseen. Only a regular file is mapped; a pipe's times change
        // as it is written, and what was read from it stays as it was.
        if (struct stat before {}; ::stat(inputs.front().c_str(), &before) == 0 && S_ISREG(before.st_mode))
            mappedStatus_ = before;
        const std::string_view whole = mapped_.emplace(inputs.front()).Bytes();
        guard_.emplace(whole);
        mappedPath_ = inputs.front();
        bytes_ = WithoutByteOrderMark(whole);
        starts_.push_back({0, inputs.front()});
        return;
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (i > 0) joined_.PushBack('\n');
        starts_.push_back({joined_.Size(), inputs[i]});
        AppendInput(joined_, inputs[i]);
    }
    bytes_ = std::string_view(joined_.Data(), joined_.Size());
}

std::string InputText::Place(std::size_t offset) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset,
                                        [](std::size_t at, const Start& start) { return at < start.offset; });
    const Start& start = after == starts_.begin() ? starts_.front() : *(after - 1);
    const std::size_t line = 1 + LineBreaksBetween(bytes_, start.offset, offset);
    const std::string input = start.input == kStandardInput ? std::string("standard input") : '"' + start.input + '"';
    return input + ", line " + std::to_string(line);
}

void InputText::CheckIntact() const {
    if (guard_ && guard_->Tripped()) ThrowLostBytes(mappedPath_, mapped_->Bytes().size());
    // A file written to in place shows the new bytes through the mapping. One
    // replaced by another under its name leaves the mapped bytes as they were.
    struct stat now {};
    if (!mappedStatus_ || ::stat(mappedPath_.c_str(), &now) != 0) return;
    const struct stat& before = *mappedStatus_;
    if (now.st_dev != before.st_dev || now.st_ino != before.st_ino) return;
    if (now.st_size != before.st_size || now.st_mtim.tv_sec != before.st_mtim.tv_sec ||
        now.st_mtim.tv_nsec != before.st_mtim.tv_nsec) {
        throw FileError(UnableToReadMessage(mappedPath_) + ": file changed while being read");
    }
}

}  // namespace vocabra::cli
