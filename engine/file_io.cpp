#include "file_io.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <vector>

#include "replacement_file.h"
#include "signals_held.h"

namespace vocabra {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now, reporting the error a delayed write may only show here.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool ReadAll(int fd, std::string& out) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string Quoted(std::string_view prefix, std::string_view path) {
    std::string message(prefix);
    message.append("\"").append(path).append("\"");
    return message;
}

}  // namespace

IoError::IoError(int errorNumber) : std::runtime_error(std::strerror(errorNumber)), errorNumber_(errorNumber) {}

std::string UnableToOpenMessage(std::string_view path) { return Quoted("Unable to open file ", path); }
std::string UnableToCreateMessage(std::string_view path) { return Quoted("Unable to create file ", path); }
std::string UnableToReadMessage(std::string_view path) { return Quoted("Unable to read file ", path); }

namespace {

// errno is read before the message is built, which may allocate.
[[noreturn]] void ThrowUnableToOpen(const std::string& path, int errorNumber) {
    throw FileError(UnableToOpenMessage(path), errorNumber);
}

// Opens `path` for reading; a folder is refused here, as reading it would.
// Throws FileError "Unable to open file ..." with the reason.
int OpenForReading(const std::string& path, struct stat& info) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowUnableToOpen(path, errno);
    int errorNumber = 0;
    if (::fstat(fd, &info) != 0) {
        errorNumber = errno;
    } else if (S_ISDIR(info.st_mode)) {
        errorNumber = EISDIR;
    }
    if (errorNumber != 0) {
        ::close(fd);
        ThrowUnableToOpen(path, errorNumber);
    }
    return fd;
}

}  // namespace

bool AppendAll(int fd, GrowableBuffer<char>& out) {
    constexpr std::size_t kReadBytes = std::size_t{1} << 20;
    for (;;) {
        const std::size_t size = out.Size();
        char* const room = out.Extend(kReadBytes);
        const ssize_t n = ::read(fd, room, kReadBytes);
        out.Truncate(size + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n == 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

std::string ReadWholeFile(const std::string& path) {
    struct stat info {};
    FileDescriptor fd(OpenForReading(path, info));
    std::string bytes;
    if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
    if (!ReadAll(fd.Get(), bytes)) ThrowUnableToOpen(path, errno);
    return bytes;
}

MappedFile::MappedFile(const std::string& path) {
    struct stat info {};
    FileDescriptor fd(OpenForReading(path, info));
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
        void* mapping = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ,
                               MAP_PRIVATE | MAP_POPULATE, fd.Get(), 0);
        if (mapping != MAP_FAILED) {
            data_ = static_cast<const char*>(mapping);
            size_ = static_cast<std::size_t>(info.st_size);
            ::madvise(mapping, size_, MADV_SEQUENTIAL);
            return;
        }
    }
    if (!AppendAll(fd.Get(), fallback_)) ThrowUnableToOpen(path, errno);
    data_ = fallback_.Data();
    size_ = fallback_.Size();
}

MappedFile::~MappedFile() {
    if (fallback_.Size() == 0 && data_ != nullptr && size_ > 0) {
        ::munmap(const_cast<char*>(data_), size_);
    }
}

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel allows
// Longer than any path the kernel resolves (PATH_MAX is 4,096 bytes).
constexpr std::size_t kLongestLink = 64 * 1024;

void WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// Where a chain of symbolic links ends, which may not exist yet.
struct LinkEnd {
    std::string path;
    // A link in /proc (/dev/stdout, /dev/fd/N lead there) stands for a file
    // the process has open, such as a redirected standard output.
    bool throughProc = false;
};

LinkEnd FinalTarget(const std::string& start) {
    LinkEnd end{start};
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(end.path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return end;
        end.throughProc = end.throughProc || end.path.starts_with("/proc/");
        // A link in /proc gives no size of its own: the buffer grows until
        // the whole target fits.
        std::vector<char> buffer(std::max<std::size_t>(static_cast<std::size_t>(info.st_size), 255) + 1);
        ssize_t n = 0;
        while ((n = ::readlink(end.path.c_str(), buffer.data(), buffer.size())) >= 0 &&
               static_cast<std::size_t>(n) == buffer.size()) {
            if (buffer.size() > kLongestLink) throw IoError(ENAMETOOLONG);
            buffer.resize(buffer.size() * 2);
        }
        if (n < 0) throw IoError(errno);
        const std::string link(buffer.data(), static_cast<std::size_t>(n));
        const std::size_t slash = end.path.rfind('/');
        end.path = link.starts_with('/') || slash == std::string::npos
                       ? link
                       : end.path.substr(0, slash + 1) + link;
    }
    throw IoError(ELOOP);
}

// Devices, pipes and the like are written as they stand: there is no file
// to replace, and replacing the node would destroy it.
void WriteInPlace(const std::string& path, std::string_view bytes, int extraFlags,
                  PipeWithoutReader pipe = PipeWithoutReader::Wait) {
    const int waitFlag = pipe == PipeWithoutReader::Fail ? O_NONBLOCK : 0;
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | extraFlags | waitFlag));
    if (fd.Get() < 0) throw IoError(errno);
    // Once a reader is there, the writing waits for it as usual.
    if (waitFlag != 0) {
        const int flags = ::fcntl(fd.Get(), F_GETFL);
        if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) throw IoError(errno);
    }
    {
        const WriteSignalsHeld held;
        WriteAll(fd.Get(), bytes);
    }
    if (fd.Close() != 0) throw IoError(errno);
}

// A file that cannot be replaced is written where it stands, and its
// earlier content is gone once writing begins. So what can be foreseen to
// fail part way is found first: the process's file size limit, and room
// on the disk, reserved before a byte is written (a copy-on-write file
// system may still run out). A write that fails all the same leaves what
// it wrote, without the earlier content after it.
void RewriteInPlace(const std::string& path, std::string_view bytes) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) throw IoError(errno);
    rlimit sizeLimit{};
    if (::getrlimit(RLIMIT_FSIZE, &sizeLimit) == 0 && sizeLimit.rlim_cur != RLIM_INFINITY &&
        bytes.size() > sizeLimit.rlim_cur) {
        throw IoError(EFBIG);
    }
    // A file system that cannot reserve room is written all the same.
    if (!bytes.empty() &&
        ::fallocate(fd.Get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
        throw IoError(errno);
    }
    {
        const WriteSignalsHeld held;
        try {
            WriteAll(fd.Get(), bytes);
        } catch (const IoError&) {
            // The room reserved past what was written goes back too.
            const off_t written = ::lseek(fd.Get(), 0, SEEK_CUR);
            [[maybe_unused]] const int cut = written < 0 ? -1 : ::ftruncate(fd.Get(), written);
            throw;
        }
    }
    if (::ftruncate(fd.Get(), static_cast<off_t>(bytes.size())) != 0) throw IoError(errno);
    if (::fsync(fd.Get()) != 0) throw IoError(errno);
    if (fd.Close() != 0) throw IoError(errno);
}

void ReplaceOrCreate(const std::string& target, const struct stat* earlier,
                     std::string_view bytes, NoRoomBeside noRoom) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) throw IoError(EISDIR);

    // A folder the user may write to but not list still takes new files;
    // only its own sync needs it opened for reading.
    int openedFolder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool folderCanSync = openedFolder >= 0;
    if (!folderCanSync && errno == EACCES) openedFolder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const FileDescriptor folderFd(openedFolder);
    if (folderFd.Get() < 0) throw IoError(errno);

    // Where the new file cannot stand in for the earlier one, the earlier one
    // is written where it stands, or kept, as `noRoom` says.
    const auto writeInPlaceOr = [&](int code) {
        if (earlier == nullptr || noRoom == NoRoomBeside::Fail) throw IoError(code);
        RewriteInPlace(target, bytes);
    };
    // A new file is created 0666 and the umask narrows it, as for any program.
    std::optional<ReplacementFile> file;
    try {
        file.emplace(folderFd.Get(), earlier != nullptr ? 0600 : 0666);
    } catch (const IoError& error) {
        // A folder the user may not add files to can still hold a file they
        // may write.
        const int code = error.ErrorNumber();
        if (code != EACCES && code != EPERM) throw;
        writeInPlaceOr(code);
        return;
    }
    // A file of another user, or with an ACL the user may not give a file.
    if (earlier != nullptr && !file->TakeOverAttributes(*earlier, target)) {
        file.reset();
        writeInPlaceOr(EPERM);
        return;
    }
    file->Write(bytes);
    try {
        file->Commit(name);
    } catch (const IoError& error) {
        // A sticky folder, or a security module, may refuse the rename.
        const int code = error.ErrorNumber();
        if (code != EACCES && code != EPERM) throw;
        file.reset();
        writeInPlaceOr(code);
        return;
    }
    // The new name itself must survive a power cut.
    if (folderCanSync && ::fsync(folderFd.Get()) != 0 && errno != EINVAL) throw IoError(errno);
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view bytes, NoRoomBeside noRoom,
                         PipeWithoutReader pipe) {
    // As open() has it: no name names no file.
    if (path.empty()) throw IoError(ENOENT);
    struct stat reached {};
    if (::stat(path.c_str(), &reached) != 0) {
        if (errno != ENOENT) throw IoError(errno);
        // Nothing there, or a link to nothing yet: create where it points.
        ReplaceOrCreate(FinalTarget(path).path, nullptr, bytes, noRoom);
        return;
    }
    if (S_ISDIR(reached.st_mode)) throw IoError(EISDIR);
    if (!S_ISREG(reached.st_mode)) {
        WriteInPlace(path, bytes, 0, pipe);
        return;
    }
    const LinkEnd end = FinalTarget(path);
    const std::string& target = end.path;
    struct stat resolved {};
    if (end.throughProc || ::lstat(target.c_str(), &resolved) != 0 ||
        resolved.st_dev != reached.st_dev || resolved.st_ino != reached.st_ino) {
        // An open file (standard output sent to a file, say) is written as
        // other programs write it: emptied, then written. Replacing it would
        // leave the process's own descriptor on the old file.
        WriteInPlace(path, bytes, O_TRUNC);
        return;
    }
    // Replacing is done with the folder's permission; the file's own must
    // still be respected, as writing into it would be.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw IoError(errno);
    ReplaceOrCreate(target, &resolved, bytes, noRoom);
}

}  // namespace vocabra
