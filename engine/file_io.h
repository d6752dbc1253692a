#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "growable_buffer.h"

namespace vocabra {

// A file that cannot be opened or created; the message names the file.
// The errno behind it, when there is one, is kept apart so that the window
// can show the message alone and the command line can add the reason.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& message, int errorNumber = 0)
        : std::runtime_error(message), errorNumber_(errorNumber) {}
    // 0 when there is no reason to give.
    int ErrorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

// A failed read or write; the message is the system's own text for it.
class IoError : public std::runtime_error {
public:
    IoError(int errorNumber);
    int ErrorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

std::string UnableToOpenMessage(std::string_view path);
std::string UnableToCreateMessage(std::string_view path);
std::string UnableToReadMessage(std::string_view path);

// The whole file; FileError "Unable to open file ..." when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Appends what `fd` gives until its end, read straight into the buffer's
// storage: a large text from a pipe never takes twice its size, as a
// doubling string would while it grows. False, with errno set, when a read
// fails.
bool AppendAll(int fd, GrowableBuffer<char>& out);

// A whole file mapped into memory for reading, without copying it.
class MappedFile {
public:
    // FileError "Unable to open file ..." when it cannot be read.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Bytes() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    GrowableBuffer<char> fallback_;  // for files that cannot be mapped, such as pipes
};

// Creates or replaces `path` with `bytes`. A symbolic link is followed and
// the file it ends at is replaced, so the link stays a link. A regular file
// is written to a new file in its folder that takes the name only when
// complete (with the earlier file's owner, group, extended attributes and
// permission bits), so a failure leaves neither a partial file nor a
// damaged earlier one; a hard link to the earlier file keeps the earlier
// content. Anything else that exists there (a pipe, a device, a file the
// process has open, reached through /dev/stdout or /proc) is written
// directly. A file the user may not write is refused, as writing into it
// would be. Throws IoError.
//
// A new file cannot always stand in for the earlier one: in a folder where
// the user may not create one, for a file whose owner or group the user may
// not give a file (another user's, or of a group the user is not in), or
// when the system refuses to copy an attribute or to rename over the file. `noRoom` says
// whether the write then fails, keeping the file, or writes the file where
// it stands, as other programs do. The file size limit and the room on the
// disk are then checked (room reserved where the file system can) before
// the file changes; a failure part way still leaves the part written.
enum class NoRoomBeside { Fail, WriteInPlace };
// A named pipe that no program reads yet: the write waits for a reader, as
// a command on a command line does, or fails at once (ENXIO), as a window
// must rather than stop answering.
enum class PipeWithoutReader { Wait, Fail };
void WriteFileAtomically(const std::string& path, std::string_view bytes,
                         NoRoomBeside noRoom = NoRoomBeside::Fail,
                         PipeWithoutReader pipe = PipeWithoutReader::Wait);

}  // namespace vocabra
