#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "signals_held.h"

namespace vocabra {

// A new file in a folder that nobody sees until Commit gives it its name.
// It is an unnamed O_TMPFILE file where the file system has those, so that
// neither a failure nor a fatal signal can leave it behind; elsewhere it is
// a hidden ".vocabra-" file that the destructor removes unless committed,
// and the thread holds back every signal for as long as that name exists.
// Use it on one thread only.
class ReplacementFile {
public:
    enum class Kind { Unnamed, Named };

    // `folder` is an open descriptor of the folder, kept open by the caller.
    // `mode` is the creation mode, which the umask then narrows. Unnamed
    // falls back to Named where the file system cannot do it. Throws IoError.
    ReplacementFile(int folder, mode_t mode, Kind preferred = Kind::Unnamed);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    Kind GetKind() const { return kind_; }
    int Descriptor() const { return fd_; }

    // Gives the file what decides who may use the earlier file at `path`:
    // its owner, group, extended attributes (ACLs among them) and permission
    // bits, without setuid, setgid and sticky, which a new file must not
    // inherit. False when the system refuses one of them, as it does a user
    // who would give a file away: the file could then not stand in for the
    // earlier one. Throws IoError on other failures.
    bool TakeOverAttributes(const struct stat& earlier, const std::string& path);

    // Writes all bytes and syncs them to the disk. Passing the process's
    // file size limit fails with EFBIG instead of ending the process.
    void Write(std::string_view bytes);

    // Gives the file `name` in the folder, replacing whatever file has it.
    void Commit(const std::string& name);

private:
    void LinkUnderFreeName();
    bool TakeOverExtendedAttributes(const std::string& path);

    int folder_;
    int fd_ = -1;
    Kind kind_;
    std::string temporaryName_;  // only for Named, until committed
    std::optional<AllSignalsHeld> namedHeld_;  // while temporaryName_ may exist
};

}  // namespace vocabra
