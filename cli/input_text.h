#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"

namespace vocabra::cli {

// The text to count: the inputs read whole and joined by a LF. A single
// regular file is mapped and used in place; only several inputs are copied
// into one buffer.
class InputText {
public:
    // "-" is standard input; no inputs at all means standard input too.
    // Throws FileError "Unable to open file ..." with the reason for an input
    // that cannot be read.
    explicit InputText(const std::vector<std::string>& inputs);

    InputText(const InputText&) = delete;
    InputText& operator=(const InputText&) = delete;

    std::string_view Bytes() const { return bytes_; }

private:
    std::optional<MappedFile> mapped_;
    std::string joined_;
    std::string_view bytes_;
};

}  // namespace vocabra::cli
