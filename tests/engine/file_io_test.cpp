#include "file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "temp_folder.h"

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

TEST(FileIo, WriteIntoAReadOnlyFolderKeepsTheEarlierFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder folder;
    const std::string path = folder.File("earlier.txt");
    WritePlain(path, "earlier content");
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    ExpectFailedWrite(folder, path, EACCES);
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_EQ(ReadWholeFile(path), "earlier content");
}

}  // namespace
}  // namespace vocabra
