#include "replacement_file.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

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

// The names of the extended attributes of the file at `path` (not followed
// if a link), or of the open file `fd` when `path` is empty. None when they
// cannot be read; an empty list where the file system has none.
std::optional<std::vector<std::string>> ListAttributes(const std::string& path, int fd) {
    std::vector<char> buffer(1024);
    for (;;) {
        const ssize_t n = path.empty() ? ::flistxattr(fd, buffer.data(), buffer.size())
                                       : ::llistxattr(path.c_str(), buffer.data(), buffer.size());
        if (n >= 0) {
            std::vector<std::string> names;
            for (const char* p = buffer.data(); p < buffer.data() + n; p += std::strlen(p) + 1) {
                names.emplace_back(p);
            }
            return names;
        }
        if (errno == ENOTSUP) return std::vector<std::string>{};
        if (errno != ERANGE) return std::nullopt;
        buffer.resize(buffer.size() * 4);  // grown since asked, or long
    }
}

std::optional<std::string> AttributeValue(const std::string& path, int fd, const std::string& name) {
    std::string value(256, '\0');
    for (;;) {
        const ssize_t n = path.empty() ? ::fgetxattr(fd, name.c_str(), value.data(), value.size())
                                       : ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (n >= 0) {
            value.resize(static_cast<std::size_t>(n));
            return value;
        }
        if (errno != ERANGE) return std::nullopt;
        value.resize(value.size() * 4);
    }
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

bool ReplacementFile::TakeOverAttributes(const struct stat& earlier, const std::string& path) {
    if (::fchown(fd_, earlier.st_uid, earlier.st_gid) != 0) {
        if (errno == EPERM) return false;
        throw IoError(errno);
    }
    if (!TakeOverExtendedAttributes(path)) return false;
    // Last, since a copied ACL sets the group bits as well.
    if (::fchmod(fd_, earlier.st_mode & 0777) != 0) throw IoError(errno);
    return true;
}

bool ReplacementFile::TakeOverExtendedAttributes(const std::string& path) {
    const std::optional<std::vector<std::string>> earlierNames = ListAttributes(path, -1);
    const std::optional<std::vector<std::string>> ownNames = ListAttributes({}, fd_);
    if (!earlierNames || !ownNames) return false;
    // A default ACL of the folder, say, gives the new file one of its own.
    for (const std::string& name : *ownNames) {
        if (std::find(earlierNames->begin(), earlierNames->end(), name) != earlierNames->end()) continue;
        if (::fremovexattr(fd_, name.c_str()) != 0 && errno != ENODATA) return false;
    }
    for (const std::string& name : *earlierNames) {
        const std::optional<std::string> value = AttributeValue(path, -1, name);
        if (!value) return false;
        if (::fsetxattr(fd_, name.c_str(), value->data(), value->size(), 0) == 0) continue;
        // One the system sets itself (an SELinux label) may be refused even
        // when it is already the same.
        if (AttributeValue({}, fd_, name) != value) return false;
    }
    return true;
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
