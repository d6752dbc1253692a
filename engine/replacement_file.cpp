#include "replacement_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <random>

#include "file_io.h"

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

// Holds back the signals this thread would otherwise die of while a file
// has a temporary name, so that the name is never left behind.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t all;
        ::sigfillset(&all);
        ::pthread_sigmask(SIG_BLOCK, &all, &previous_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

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
    const SignalsHeld held;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = FreshTemporaryName();
        fd_ = ::openat(folder_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            temporaryName_ = std::move(name);
            return;
        }
        if (errno != EEXIST) throw IoError(errno);
    }
    throw IoError(EEXIST);
}

ReplacementFile::~ReplacementFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporaryName_.empty()) ::unlinkat(folder_, temporaryName_.c_str(), 0);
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
    if (kind_ == Kind::Named) {
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
            bytes.size() > limit.rlim_cur) {
            throw IoError(EFBIG);
        }
    }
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
    const SignalsHeld held;
    if (kind_ == Kind::Unnamed) {
        // A new name is linked in directly; an existing one is replaced by a
        // rename, which needs a name of the file's own first.
        if (LinkDescriptor(fd_, folder_, name)) return;
        if (errno != EEXIST) throw IoError(errno);
        LinkUnderFreeName();
    }
    if (::renameat(folder_, temporaryName_.c_str(), folder_, name.c_str()) != 0) {
        throw IoError(errno);
    }
    temporaryName_.clear();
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
