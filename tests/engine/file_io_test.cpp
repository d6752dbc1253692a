#include "file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "replacement_file.h"
#include "temp_folder.h"
#include "unprivileged_user.h"

namespace vocabra {
namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

std::set<std::string> FolderContent(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

void WritePlain(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class FileDescriptorForTest {
public:
    explicit FileDescriptorForTest(int fd) : fd_(fd) {}
    ~FileDescriptorForTest() { ::close(fd_); }
    FileDescriptorForTest(const FileDescriptorForTest&) = delete;
    FileDescriptorForTest& operator=(const FileDescriptorForTest&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string BigText() {
    std::string text;
    for (int i = 0; text.size() < (1u << 20); ++i) text += std::to_string(i) + "\r\n\0\xff";
    return text;
}

TEST(FileIo, ReadersReturnTheBytesOfTheFile) {
    TempFolder folder;
    const std::string cases[] = {"", "x", std::string("a\0b\r\n\xef\xbb\xbf", 8), BigText()};
    for (const auto& bytes : cases) {
        const std::string path = folder.File("in.txt");
        WritePlain(path, bytes);
        EXPECT_EQ(ReadWholeFile(path), bytes);
        EXPECT_EQ(MappedFile(path).Bytes(), bytes);
    }
}

TEST(FileIo, AMappedPipeIsReadWhole) {
    // Read by pieces of a megabyte: several of them, and a last one short.
    std::string text;
    while (text.size() < 3 * (1u << 20)) text += BigText();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + at, std::min<std::size_t>(text.size() - at, 70000));
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::close(fds[1]);
    });
    const std::string path = "/proc/self/fd/" + std::to_string(fds[0]);
    const MappedFile file(path);
    writer.join();
    ::close(fds[0]);
    EXPECT_TRUE(file.Bytes() == text) << file.Bytes().size() << " bytes of " << text.size();
}

// The message names the file; the reason travels beside it, so that a
// missing file and a folder can be told apart.
TEST(FileIo, UnreadableFilesAreNamedInTheMessageWithTheReason) {
    TempFolder folder;
    WritePlain(folder.File("file.txt"), "x");
    const std::pair<std::string, int> cases[] = {
        {folder.File("missing.txt"), ENOENT},
        {folder.Path().string(), EISDIR},
        {folder.File("file.txt/inside.txt"), ENOTDIR},
        {"", ENOENT},
    };
    const auto expectError = [](const std::string& path, int errorNumber, auto read) {
        try {
            read();
            ADD_FAILURE() << "no error for " << path;
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to open file \"" + path + "\"");
            EXPECT_EQ(error.ErrorNumber(), errorNumber)
                << path << ": " << std::strerror(error.ErrorNumber());
        }
    };
    for (const auto& [path, errorNumber] : cases) {
        expectError(path, errorNumber, [&] { ReadWholeFile(path); });
        expectError(path, errorNumber, [&] { MappedFile{path}; });
    }
    EXPECT_EQ(UnableToCreateMessage("/x/y z.csv"), "Unable to create file \"/x/y z.csv\"");
    EXPECT_EQ(FileError("no reason").ErrorNumber(), 0);
}

TEST(FileIo, WriteCreatesOrReplacesTheWholeFile) {
    TempFolder folder;
    const std::string path = folder.File("out.txt");
    WriteFileAtomically(path, BigText());
    EXPECT_EQ(ReadWholeFile(path), BigText());
    WriteFileAtomically(path, "short");
    EXPECT_EQ(ReadWholeFile(path), "short");
    WriteFileAtomically(path, "");
    EXPECT_EQ(ReadWholeFile(path), "");
    EXPECT_EQ(FolderContent(folder.Path()), std::set<std::string>{"out.txt"});
}

TEST(FileIo, WriteTakesNamesUpToTheSystemsLimit) {
    TempFolder folder;
    for (const std::string& name : {std::string(255, 'n'), std::string(251, 'n') + ".csv"}) {
        WriteFileAtomically(folder.File(name), "bytes");
        EXPECT_EQ(ReadWholeFile(folder.File(name)), "bytes");
        WriteFileAtomically(folder.File(name), "replaced");
        EXPECT_EQ(ReadWholeFile(folder.File(name)), "replaced");
        EXPECT_EQ(FolderContent(folder.Path()), std::set<std::string>{name});
        fs::remove(folder.File(name));
    }
}

TEST(FileIo, WriteGivesUsualPermissionsAndKeepsThoseOfAReplacedFile) {
    TempFolder folder;
    const mode_t previousMask = ::umask(022);
    WriteFileAtomically(folder.File("new.txt"), "x");
    ::umask(previousMask);
    EXPECT_EQ(fs::status(folder.File("new.txt")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);

    WritePlain(folder.File("kept.txt"), "old");
    fs::permissions(folder.File("kept.txt"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFileAtomically(folder.File("kept.txt"), "new");
    EXPECT_EQ(fs::status(folder.File("kept.txt")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Each failure must leave any earlier file as it was and no temporary file.
void ExpectFailedWrite(const TempFolder& folder, const std::string& path, int expectedError) {
    const auto before = FolderContent(folder.Path());
    try {
        WriteFileAtomically(path, BigText());
        ADD_FAILURE() << "no error writing " << path;
    } catch (const IoError& error) {
        EXPECT_EQ(error.ErrorNumber(), expectedError) << std::strerror(error.ErrorNumber());
        EXPECT_STREQ(error.what(), std::strerror(expectedError));
    }
    EXPECT_EQ(FolderContent(folder.Path()), before);
}

TEST(FileIo, FailedWritesLeaveNoTraceAndKeepTheEarlierFile) {
    TempFolder folder;
    WritePlain(folder.File("earlier.txt"), "earlier content");
    fs::create_directory(folder.Path() / "folder");
    WritePlain(folder.File("folder/inside.txt"), "inside");

    ExpectFailedWrite(folder, folder.File("no such folder/out.txt"), ENOENT);
    ExpectFailedWrite(folder, "", ENOENT);
    ExpectFailedWrite(folder, folder.File("folder"), EISDIR);
    EXPECT_EQ(ReadWholeFile(folder.File("folder/inside.txt")), "inside");
}

TEST(FileIo, WriteFailingMidwayKeepsTheEarlierFile) {
    // A file size limit makes the write itself fail, whoever runs the test.
    TempFolder folder;
    const std::string path = folder.File("earlier.txt");
    WritePlain(path, "earlier content");
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    ExpectFailedWrite(folder, path, EFBIG);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(ReadWholeFile(path), "earlier content");
}

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// The folder and what it holds go to the test user, who must create and
// replace files in it.
void HandToTestUser(const TempFolder& folder) {
    const testsupport::UnprivilegedUser user = testsupport::TestUser();
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
        ASSERT_EQ(::lchown(entry.path().c_str(), user.uid, user.gid), 0);
    }
    ASSERT_EQ(::chown(folder.Path().c_str(), user.uid, user.gid), 0);
}

TEST(FileIo, InAReadOnlyFolderOnlyAWritableFileCanBeWrittenWhereItStands) {
    TempFolder folder;
    const std::string writable = folder.File("writable.txt");
    const std::string readOnly = folder.File("read-only.txt");
    WritePlain(writable, "earlier content, longer than the new one");
    WritePlain(readOnly, "kept content");
    HandToTestUser(folder);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const struct stat before = StatOf(writable);
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    testsupport::RunAsTestUser([&] {
        // No file can be made beside it: unless asked to write in place,
        // the write fails and keeps the file.
        ExpectFailedWrite(folder, writable, EACCES);
        const auto content = FolderContent(folder.Path());
        EXPECT_NO_THROW(WriteFileAtomically(writable, "new", NoRoomBeside::WriteInPlace));
        EXPECT_EQ(FolderContent(folder.Path()), content);
        for (const std::string& path : {readOnly, folder.File("new.txt")}) {
            try {
                WriteFileAtomically(path, "new", NoRoomBeside::WriteInPlace);
                ADD_FAILURE() << "no error writing " << path;
            } catch (const IoError& error) {
                EXPECT_EQ(error.ErrorNumber(), EACCES) << path;
            }
        }
        EXPECT_EQ(FolderContent(folder.Path()), content);
    });
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(StatOf(writable).st_ino, before.st_ino);
    EXPECT_EQ(ReadWholeFile(writable), "new");
    ::chmod(readOnly.c_str(), 0600);
    EXPECT_EQ(ReadWholeFile(readOnly), "kept content");
}

// Written where it stands, the file's earlier content would be gone by the
// time the write fails: a failure that can be foreseen comes first.
TEST(FileIo, AWriteInPlacePastTheFileSizeLimitKeepsTheEarlierFile) {
    TempFolder folder;
    const std::string path = folder.File("kept.txt");
    WritePlain(path, "earlier content");
    HandToTestUser(folder);
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    testsupport::RunAsTestUser([&] {
        rlimit limited{64, 64};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        try {
            WriteFileAtomically(path, std::string(100, 'x'), NoRoomBeside::WriteInPlace);
            ADD_FAILURE() << "no error past the file size limit";
        } catch (const IoError& error) {
            EXPECT_EQ(error.ErrorNumber(), EFBIG);
        }
        EXPECT_EQ(ReadWholeFile(path), "earlier content");
        // Within the limit it is written, shorter or longer than before.
        EXPECT_NO_THROW(WriteFileAtomically(path, "new", NoRoomBeside::WriteInPlace));
        EXPECT_EQ(ReadWholeFile(path), "new");
        EXPECT_NO_THROW(WriteFileAtomically(path, std::string(64, 'y'), NoRoomBeside::WriteInPlace));
        EXPECT_EQ(ReadWholeFile(path), std::string(64, 'y'));
    });
    fs::permissions(folder.Path(), fs::perms::owner_all);
}

TEST(FileIo, AFileTheUserMayNotWriteIsRefusedAndKeptAsItWas) {
    // The folder is writable, so only the file's own permission stops a replace.
    for (const mode_t mode : {0444, 0400, 0066}) {
        TempFolder folder;
        const std::string path = folder.File("kept.txt");
        WritePlain(path, "earlier content");
        HandToTestUser(folder);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        const struct stat before = StatOf(path);
        testsupport::RunAsTestUser([&] { ExpectFailedWrite(folder, path, EACCES); });
        const struct stat after = StatOf(path);
        EXPECT_EQ(after.st_ino, before.st_ino) << std::oct << mode;
        EXPECT_EQ(after.st_mode, before.st_mode) << std::oct << mode;
        ::chmod(path.c_str(), 0600);
        EXPECT_EQ(ReadWholeFile(path), "earlier content") << std::oct << mode;
    }
}

TEST(FileIo, AReplacedFileKeepsItsOwnerAndGroupButNoSetIdBits) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make files of other users";
    TempFolder folder;
    const std::string path = folder.File("owned.txt");
    WritePlain(path, "earlier");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 06754), 0);
    WriteFileAtomically(path, "replaced");
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, 0754u);
    EXPECT_EQ(ReadWholeFile(path), "replaced");
}

// A writable file of another user cannot be replaced by one of the writer's
// own without changing who may use it: the window's saves write it where it
// stands, and a strict write keeps it.
TEST(FileIo, AFileOfAnotherUserIsWrittenWhereItStandsOrKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make files of other users";
    struct Case {
        const char* name;
        mode_t folderMode;  // the folder belongs to the test user, or to root if sticky
    };
    const Case cases[] = {{"folder of the writer", 0700}, {"shared sticky folder", 01777}};
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.File("theirs.txt");
        WritePlain(path, "earlier content");
        if (!(c.folderMode & S_ISVTX)) HandToTestUser(folder);
        ASSERT_EQ(::chown(path.c_str(), 0, 0), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        ASSERT_EQ(::chmod(folder.Path().c_str(), c.folderMode), 0);
        const struct stat before = StatOf(path);
        testsupport::RunAsTestUser([&] {
            ExpectFailedWrite(folder, path, EPERM);
            EXPECT_EQ(ReadWholeFile(path), "earlier content") << c.name;
            EXPECT_NO_THROW(WriteFileAtomically(path, "replaced", NoRoomBeside::WriteInPlace)) << c.name;
            EXPECT_EQ(FolderContent(folder.Path()), std::set<std::string>{"theirs.txt"}) << c.name;
        });
        const struct stat after = StatOf(path);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_uid, 0u) << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(ReadWholeFile(path), "replaced") << c.name;
    }
}

// A folder the user may write to and pass through but not list.
TEST(FileIo, AFolderThatCannotBeListedStillTakesAndReplacesFiles) {
    TempFolder folder;
    const std::string own = folder.File("own.txt");
    WritePlain(own, "earlier content");
    HandToTestUser(folder);
    const struct stat before = StatOf(own);
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0300), 0);
    testsupport::RunAsTestUser([&] {
        EXPECT_NO_THROW(WriteFileAtomically(folder.File("new.txt"), "new"));
        EXPECT_NO_THROW(WriteFileAtomically(own, "replaced"));
    });
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0700), 0);
    EXPECT_EQ(FolderContent(folder.Path()), (std::set<std::string>{"new.txt", "own.txt"}));
    EXPECT_EQ(ReadWholeFile(folder.File("new.txt")), "new");
    EXPECT_EQ(ReadWholeFile(own), "replaced");
    EXPECT_NE(StatOf(own).st_ino, before.st_ino);  // replaced, not written over
}

// An ACL as the kernel stores it: a version, then (tag, permissions, id)
// entries in the order of their tags.
std::string AccessControlList(std::initializer_list<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> entries) {
    std::string bytes;
    const auto append = [&bytes](auto value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
    append(std::uint32_t{2});
    for (const auto& [tag, permissions, id] : entries) {
        append(tag);
        append(permissions);
        append(id);
    }
    return bytes;
}

std::string Attribute(const std::string& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
    return n < 0 ? std::string("(none)") : value.substr(0, static_cast<std::size_t>(n));
}

TEST(FileIo, AReplacedFileKeepsItsAccessControlListAndExtendedAttributes) {
    constexpr std::uint32_t kNoId = 0xffffffff;
    // rw for the owner and the user nobody, r for the group, mask rw, r for others.
    const std::string acl = AccessControlList(
        {{0x01, 6, kNoId}, {0x02, 6, 65534}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 4, kNoId}});
    TempFolder folder;
    const std::string path = folder.File("shared.txt");
    WritePlain(path, "earlier");
    if (::setxattr(path.c_str(), "user.note", "kept", 4, 0) != 0 ||
        ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
        GTEST_SKIP() << "no extended attributes or ACLs here: " << std::strerror(errno);
    }
    // The folder's default ACL would give a new file an ACL of its own.
    const std::string folderDefault =
        AccessControlList({{0x01, 7, kNoId}, {0x04, 5, kNoId}, {0x08, 7, 0}, {0x10, 7, kNoId}, {0x20, 5, kNoId}});
    ASSERT_EQ(::setxattr(folder.Path().c_str(), "system.posix_acl_default", folderDefault.data(),
                         folderDefault.size(), 0), 0);
    const std::string plain = folder.File("plain.txt");
    WritePlain(plain, "earlier");
    ASSERT_EQ(::removexattr(plain.c_str(), "system.posix_acl_access"), 0);
    ASSERT_EQ(::chmod(plain.c_str(), 0640), 0);

    for (const std::string& file : {path, plain}) {
        const struct stat before = StatOf(file);
        const std::string note = Attribute(file, "user.note");
        const std::string access = Attribute(file, "system.posix_acl_access");
        WriteFileAtomically(file, "replaced");
        const struct stat after = StatOf(file);
        EXPECT_NE(after.st_ino, before.st_ino) << file;
        EXPECT_EQ(after.st_mode, before.st_mode) << file;
        EXPECT_EQ(Attribute(file, "user.note"), note) << file;
        EXPECT_EQ(Attribute(file, "system.posix_acl_access"), access) << file;
        EXPECT_EQ(ReadWholeFile(file), "replaced");
    }
    EXPECT_EQ(Attribute(path, "system.posix_acl_access"), acl);
    EXPECT_EQ(Attribute(plain, "system.posix_acl_access"), "(none)");
}

TEST(FileIo, WriteFollowsSymbolicLinksAndReplacesTheFileTheyEndAt) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link, what it holds
        std::string written;                                     // the path saved to
        std::string target;                                      // the file that changes
        bool targetExists;
    };
    const Case cases[] = {
        {"relative link", {{"link.txt", "target.txt"}}, "link.txt", "target.txt", true},
        {"link into a subfolder", {{"link.txt", "sub/target.txt"}}, "link.txt", "sub/target.txt", true},
        {"link out of a subfolder", {{"sub/link.txt", "../target.txt"}}, "sub/link.txt", "target.txt", true},
        {"chain of links", {{"a.txt", "b.txt"}, {"b.txt", "sub/c.txt"}, {"sub/c.txt", "../target.txt"}},
         "a.txt", "target.txt", true},
        {"dangling link", {{"link.txt", "sub/new.txt"}}, "link.txt", "sub/new.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::create_directory(folder.Path() / "sub");
        if (c.targetExists) WritePlain(folder.File(c.target), "earlier");
        for (const auto& [link, content] : c.links) fs::create_symlink(content, folder.Path() / link);
        std::set<std::string> expectedTop = FolderContent(folder.Path());
        std::set<std::string> expectedSub = FolderContent(folder.Path() / "sub");
        (c.target.starts_with("sub/") ? expectedSub : expectedTop)
            .insert(fs::path(c.target).filename());

        WriteFileAtomically(folder.File(c.written), "new content");

        for (const auto& [link, content] : c.links) {
            EXPECT_TRUE(fs::is_symlink(folder.Path() / link)) << link;
            EXPECT_EQ(fs::read_symlink(folder.Path() / link), content) << link;
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.Path() / c.target)));
        EXPECT_EQ(ReadWholeFile(folder.File(c.target)), "new content");
        EXPECT_EQ(FolderContent(folder.Path()), expectedTop);
        EXPECT_EQ(FolderContent(folder.Path() / "sub"), expectedSub);
    }
    // An absolute link, and a loop, which is an error.
    TempFolder folder;
    WritePlain(folder.File("target.txt"), "earlier");
    fs::create_symlink(folder.Path() / "target.txt", folder.Path() / "absolute");
    WriteFileAtomically(folder.File("absolute"), "new content");
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "absolute"));
    EXPECT_EQ(ReadWholeFile(folder.File("target.txt")), "new content");
    fs::create_symlink("loop2", folder.Path() / "loop1");
    fs::create_symlink("loop1", folder.Path() / "loop2");
    ExpectFailedWrite(folder, folder.File("loop1"), ELOOP);
}

TEST(FileIo, WriteGoesStraightIntoPipesAndDevices) {
    TempFolder folder;
    const std::string fifo = folder.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reading end is open first, so the writer neither waits nor can
    // leave the test waiting; the bytes fit in the pipe's buffer.
    {
        FileDescriptorForTest reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
        ASSERT_GE(reader.get(), 0);
        WriteFileAtomically(fifo, "through the pipe");
        char buffer[64] = {};
        EXPECT_EQ(std::string(buffer, std::max<ssize_t>(::read(reader.get(), buffer, sizeof buffer), 0)),
                  "through the pipe");
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    }

    // With no reader there, the window's saves fail at once instead of
    // waiting for one, and write as usual once one is there.
    try {
        WriteFileAtomically(fifo, "nobody reads", NoRoomBeside::WriteInPlace, PipeWithoutReader::Fail);
        ADD_FAILURE() << "no error for a pipe nobody reads";
    } catch (const IoError& error) {
        EXPECT_EQ(error.ErrorNumber(), ENXIO);
    }
    {
        // More than the pipe holds: the writer waits for the reader as usual.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        std::string received;
        std::thread drain([reader, &received] {
            char buffer[4096];
            pollfd ready{reader, POLLIN, 0};
            while (::poll(&ready, 1, 10000) == 1) {
                const ssize_t n = ::read(reader, buffer, sizeof buffer);
                if (n <= 0) break;
                received.append(buffer, static_cast<std::size_t>(n));
            }
            ::close(reader);
        });
        EXPECT_NO_THROW(WriteFileAtomically(fifo, BigText(), NoRoomBeside::WriteInPlace, PipeWithoutReader::Fail));
        drain.join();
        EXPECT_EQ(received, BigText());
    }

    // A reader that leaves early is an error to report, not the end of the
    // program by SIGPIPE.
    {
        const int early = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(early, 0);
        std::thread leaver([early] {
            // Leaves after the first byte, or after a while without one.
            pollfd ready{early, POLLIN, 0};
            char byte;
            if (::poll(&ready, 1, 10000) == 1) (void)::read(early, &byte, 1);
            ::close(early);
        });
        const auto before = FolderContent(folder.Path());
        try {
            WriteFileAtomically(fifo, BigText());
            ADD_FAILURE() << "no error for a reader that left";
        } catch (const IoError& error) {
            EXPECT_EQ(error.ErrorNumber(), EPIPE);
        }
        leaver.join();
        EXPECT_EQ(FolderContent(folder.Path()), before);
        sigset_t pending;
        ::sigpending(&pending);
        EXPECT_EQ(::sigismember(&pending, SIGPIPE), 0) << "a SIGPIPE is left for later";
    }

    // Through a link, so that the device itself is never at risk.
    fs::create_symlink("/dev/null", folder.Path() / "null");
    WriteFileAtomically(folder.File("null"), "discarded");
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "null"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(FolderContent(folder.Path()), (std::set<std::string>{"null", "pipe"}));

    // A write that fails is reported: /dev/full has no room for anything.
    if (fs::is_character_file("/dev/full")) {
        fs::create_symlink("/dev/full", folder.Path() / "full");
        ExpectFailedWrite(folder, folder.File("full"), ENOSPC);
    }
}

// What a child writing to its standard output by name leaves, with that
// going to a pipe or to a file. /dev/stdout leads to the same link in /proc;
// naming that link directly means a faulty writer fails here instead of
// replacing the system's /dev/stdout.
TEST(FileIo, WriteToStandardOutputReachesWhateverItIs) {
    const struct {
        const char* name;
        bool toFile;
        bool longPath;  // the link in /proc says nothing of its length
    } cases[] = {{"a pipe", false, false}, {"a file", true, false}, {"a file deep in folders", true, true}};
    for (const auto& [name, toFile, longPath] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        std::string file = folder.File("stdout.txt");
        if (longPath) {
            std::string deep = folder.Path();
            for (int level = 0; level < 6; ++level) {
                deep += "/" + std::string(60, static_cast<char>('a' + level));
                ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
            }
            file = deep + "/stdout.txt";
        }
        WritePlain(file, "earlier, longer content of the file");
        const ino_t inode = StatOf(file).st_ino;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // As a shell's ">>" leaves it: the earlier content still there.
            const int out = toFile ? ::open(file.c_str(), O_WRONLY | O_APPEND) : fds[1];
            ::dup2(out, STDOUT_FILENO);
            ::close(fds[0]);
            try {
                WriteFileAtomically("/proc/self/fd/1", "to standard output\n");
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string piped;
        char buffer[256];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) piped.append(buffer, n);
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(toFile ? ReadWholeFile(file) : piped, "to standard output\n");
        // The file itself, which the process's descriptor is on, not a new one.
        if (toFile) {
            EXPECT_EQ(StatOf(file).st_ino, inode);
        }
    }
}

// Runs `save` in a child process over a folder that holds "earlier.txt";
// gives the child's wait status.
int SaveInAChild(const TempFolder& folder, const std::function<void(int folderFd)>& save) {
    WritePlain(folder.File("earlier.txt"), "earlier content");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        save(::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Passing the file size limit is an error the save reports, not the end
// of the process, and it leaves nothing but the earlier file.
TEST(FileIo, AFileSizeLimitFailsTheSaveAndLeavesNoTemporaryFile) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary file" : "the atomic writer");
        TempFolder folder;
        const int status = SaveInAChild(folder, [&](int folderFd) {
            rlimit limited{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limited);
            std::signal(SIGXFSZ, SIG_DFL);
            try {
                if (named) {
                    ReplacementFile file(folderFd, 0666, ReplacementFile::Kind::Named);
                    file.Write(BigText());
                    file.Commit("earlier.txt");
                } else {
                    WriteFileAtomically(folder.File("earlier.txt"), BigText());
                }
            } catch (const IoError& error) {
                ::_exit(error.ErrorNumber() == EFBIG ? 3 : 4);
            }
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
        EXPECT_EQ(FolderContent(folder.Path()), std::set<std::string>{"earlier.txt"});
        EXPECT_EQ(ReadWholeFile(folder.File("earlier.txt")), "earlier content");
    }
}

// A signal that would end the process while a named temporary file exists
// (Ctrl+C during a save to a network folder) waits until the name is gone.
TEST(FileIo, ASignalDuringASaveLeavesNoTemporaryFile) {
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "committed" : "abandoned");
        TempFolder folder;
        const int status = SaveInAChild(folder, [&](int folderFd) {
            std::signal(SIGTERM, SIG_DFL);
            ReplacementFile file(folderFd, 0666, ReplacementFile::Kind::Named);
            ::kill(::getpid(), SIGTERM);
            file.Write("new content");
            ::kill(::getpid(), SIGTERM);
            if (committed) file.Commit("earlier.txt");
        });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        EXPECT_EQ(FolderContent(folder.Path()), std::set<std::string>{"earlier.txt"});
        EXPECT_EQ(ReadWholeFile(folder.File("earlier.txt")), committed ? "new content" : "earlier content");
    }
}

// Whatever a save did, the thread's signals are as they were before it:
// one left held would stay held for good, for every thread and program
// started from it.
TEST(FileIo, ASaveGivesBackTheSignalMaskItFound) {
    for (const auto kind : {ReplacementFile::Kind::Unnamed, ReplacementFile::Kind::Named}) {
        for (const int ending : {0, 1, 2}) {  // abandoned, new name, name taken
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + "/" + std::to_string(ending));
            TempFolder folder;
            WritePlain(folder.File("taken.txt"), "earlier");
            const FileDescriptorForTest fd(::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY));
            sigset_t before;
            ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, nullptr, &before), 0);
            {
                ReplacementFile file(fd.get(), 0666, kind);
                file.Write("new content");
                if (ending == 1) file.Commit("fresh.txt");
                if (ending == 2) file.Commit("taken.txt");
            }
            sigset_t after;
            ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, nullptr, &after), 0);
            for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGPIPE, SIGXFSZ}) {
                EXPECT_EQ(::sigismember(&after, signal), ::sigismember(&before, signal)) << signal;
            }
        }
    }
}

TEST(FileIo, BothKindsOfReplacementFileShowOnlyWhenCommitted) {
    for (const auto kind : {ReplacementFile::Kind::Unnamed, ReplacementFile::Kind::Named}) {
        TempFolder folder;
        WritePlain(folder.File("taken.txt"), "earlier");
        FileDescriptorForTest fd(::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY));
        {
            ReplacementFile abandoned(fd.get(), 0666, kind);
            abandoned.Write("abandoned");
        }
        EXPECT_EQ(FolderContent(folder.Path()), std::set<std::string>{"taken.txt"});
        for (const std::string name : {"taken.txt", "new.txt"}) {
            ReplacementFile file(fd.get(), 0666, kind);
            EXPECT_EQ(file.GetKind(), kind);
            file.Write(name + " committed");
            file.Commit(name);
            EXPECT_EQ(ReadWholeFile(folder.File(name)), name + " committed");
        }
        EXPECT_EQ(FolderContent(folder.Path()), (std::set<std::string>{"new.txt", "taken.txt"}));
    }
}

}  // namespace
}  // namespace vocabra
