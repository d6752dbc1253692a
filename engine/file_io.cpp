#include "file_io.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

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
    if (!ReadAll(fd.Get(), fallback_)) ThrowUnableToOpen(path, errno);
    data_ = fallback_.data();
    size_ = fallback_.size();
}

MappedFile::~MappedFile() {
    if (fallback_.empty() && data_ != nullptr && size_ > 0) {
        ::munmap(const_cast<char*>(data_), size_);
    }
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    // The temporary file goes into the target's folder, under a short name of
    // its own: a target whose name is near the length limit must still work.
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string pattern = folder + ".vocabra-XXXXXX";
    std::vector<char> temporaryName(pattern.begin(), pattern.end());
    temporaryName.push_back('\0');

    FileDescriptor fd(::mkstemp(temporaryName.data()));
    if (fd.Get() < 0) throw IoError(errno);
    const auto fail = [&](int errorNumber) {
        ::unlink(temporaryName.data());
        throw IoError(errorNumber);
    };

    // A replaced file keeps its permissions; a new one gets the usual ones.
    struct stat existing {};
    mode_t mode;
    if (::stat(path.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.Get(), mode) != 0) fail(errno);

    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd.Get(), p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd.Get()) != 0) fail(errno);
    if (fd.Close() != 0) fail(errno);
    if (::rename(temporaryName.data(), path.c_str()) != 0) fail(errno);
}

}  // namespace vocabra
