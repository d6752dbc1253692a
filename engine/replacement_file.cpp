#include "replacement_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "file_io.h"
#include "signals_held.h"

namespace vocabra {
namespace {

std::string FreshTemporaryName() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::string name = ".vocabra-";
    for (int i = 0; i < 6; ++i) name += kLetters[device() % (sizeof kLetters - 1)];
    return name;
}

// Links an open file into `folder` under `name`; false with errno set when
// that fails, EEXIST when the name is taken.
bool LinkDescriptor(int fd, int folder, const std::string& name) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, procPath.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    if (errno == EEXIST) return false;
    // Without /proc only a privileged process may link a descriptor in.
    return ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
}

}  // namespace

ReplacementFile::ReplacementFile(int folder, mode_t mode, Kind preferred)
    : folder_(folder), kind_(preferred) {
    if (kind_ == Kind::Unnamed) {
        fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0) return;
        // Older kernels and some file systems (network, FUSE) have no O_TMPFILE.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) throw IoError(errno);
        kind_ = Kind::Named;
    }
    // Until the name is given up, no signal may end the process and leave it.
    namedHeld_.emplace();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = FreshTemporaryName();
        fd_ = ::openat(folder_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            temporaryName_ = std::move(name);
            return;
        }
        if (errno != EEXIST) throw IoError(errno);
    }
    throw IoError(EEXIST);  // the hold goes with the members
}

ReplacementFile::~ReplacementFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporaryName_.empty()) ::unlinkat(folder_, temporaryName_.c_str(), 0);
    // The hold on signals ends with the members, after the name is gone.
}

void ReplacementFile::TakeOverAttributes(const struct stat& earlier) {
    if (::fchown(fd_, earlier.st_uid, earlier.st_gid) != 0) {
        if (errno != EPERM) throw IoError(errno);
        // Not allowed to give the file away; the group may still be one of ours.
        if (::fchown(fd_, static_cast<uid_t>(-1), earlier.st_gid) != 0 && errno != EPERM) {
            throw IoError(errno);
        }
    }
    if (::fchmod(fd_, earlier.st_mode & 0777) != 0) throw IoError(errno);
}

void ReplacementFile::Write(std::string_view bytes) {
    const WriteSignalsHeld held;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd_) != 0) throw IoError(errno);
}

void ReplacementFile::Commit(const std::string& name) {
    // Held until the file has its name, and then for as long as a temporary
    // name of its own exists: one hold, so that letting go gives back the
    // mask the thread had.
    if (!namedHeld_) namedHeld_.emplace();
    if (kind_ == Kind::Unnamed) {
        // A new name is linked in directly; an existing one is replaced by a
        // rename, which needs a name of the file's own first.
        if (LinkDescriptor(fd_, folder_, name)) {
            namedHeld_.reset();
            return;
        }
        if (errno != EEXIST) throw IoError(errno);  // the destructor lets go
        LinkUnderFreeName();
    }
    if (::renameat(folder_, temporaryName_.c_str(), folder_, name.c_str()) != 0) {
        throw IoError(errno);
    }
    temporaryName_.clear();
    namedHeld_.reset();
}

void ReplacementFile::LinkUnderFreeName() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = FreshTemporaryName();
        if (LinkDescriptor(fd_, folder_, name)) {
            temporaryName_ = std::move(name);
            return;
        }
        if (errno != EEXIST) throw IoError(errno);
    }
    throw IoError(EEXIST);
}

}  // namespace vocabra
