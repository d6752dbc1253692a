#include "input_text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vocabra::cli {
namespace {

constexpr std::string_view kStandardInput = "-";

// Appends all of standard input to `out`.
void AppendStandardInput(std::string& out) {
    struct stat info {};
    if (::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode)) {
        const off_t position = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
        if (position >= 0 && info.st_size > position) {
            out.reserve(out.size() + static_cast<std::size_t>(info.st_size - position));
        }
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0) return;
        if (n < 0) {
            const int errorNumber = errno;
            if (errorNumber == EINTR) continue;
            throw FileError(UnableToOpenMessage(kStandardInput), errorNumber);
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

void AppendInput(std::string& out, const std::string& input) {
    if (input == kStandardInput) {
        AppendStandardInput(out);
    } else {
        const MappedFile file(input);
        out.append(file.Bytes());
    }
}

}  // namespace

InputText::InputText(const std::vector<std::string>& inputs) {
    if (inputs.empty()) {
        AppendStandardInput(joined_);
        bytes_ = joined_;
        return;
    }
    if (inputs.size() == 1 && inputs.front() != kStandardInput) {
        bytes_ = mapped_.emplace(inputs.front()).Bytes();
        return;
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (i > 0) joined_.push_back('\n');
        AppendInput(joined_, inputs[i]);
    }
    bytes_ = joined_;
}

}  // namespace vocabra::cli
