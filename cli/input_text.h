#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "growable_buffer.h"
#include "truncation_guard.h"

namespace vocabra::cli {

// The bytes the inputs hold as far as they can be known before reading
// them: regular files count, standard input among them for what is left of
// it; pipes and terminals count nothing, nor does an input that cannot be
// looked at.
std::uint64_t KnownInputBytes(const std::vector<std::string>& inputs);

// The text to count: the inputs read whole and joined by a LF, each without
// a UTF-8 byte-order mark at its very start. A single regular file is mapped
// and used in place; only several inputs are copied into one buffer.
class InputText {
public:
    // "-" is standard input; no inputs at all means standard input too.
    // Throws FileError "Unable to open file ..." with the reason for an input
    // that cannot be opened, "Unable to read file ..." for one cut short
    // while copied.
    explicit InputText(const std::vector<std::string>& inputs);

    InputText(const InputText&) = delete;
    InputText& operator=(const InputText&) = delete;

    std::string_view Bytes() const { return bytes_; }

    // Where the byte at `offset` of Bytes() came from, for a message: the
    // input ("\"name\"" or standard input) and its line there.
    std::string Place(std::size_t offset) const;

    // Throws FileError "Unable to read file ..." with the reason when the
    // mapped file was cut short or written to while it was read: Bytes()
    // then held zeros in place of the lost part, or a mix of old and new
    // bytes, and nothing counted from them may be used.
    void CheckIntact() const;

private:
    std::optional<MappedFile> mapped_;
    std::optional<TruncationGuard> guard_;  // declared after the mapping it watches
    std::string mappedPath_;
    std::optional<struct stat> mappedStatus_;  // as it was before the mapping
    // Grown by reallocation, which moves a large block without copying it:
    // a pipe's text arrives in small pieces of unknown number.
    GrowableBuffer<char> joined_;
    std::string_view bytes_;
    // Each input's first byte in Bytes(), with its name.
    struct Start {
        std::size_t offset;
        std::string input;
    };
    std::vector<Start> starts_;
};

}  // namespace vocabra::cli
