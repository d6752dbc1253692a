#include "seek_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vocabra {
namespace {

using Entries = std::vector<std::string>;

TEST(SeekFile, ReadsOneEntryPerLineWhateverTheLineEnds) {
    const std::pair<std::string, Entries> cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\rtwo\r", {"one", "two"}},
        {"one\n\rtwo", {"one", "", "two"}},  // LF CR is two line ends
        {"one\r\n\r\n", {"one", ""}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"a\r\rb", {"a", "", "b"}},
        {"  blanks kept \r\nThe\r\nthe\r\nthe", {"  blanks kept ", "The", "the", "the"}},
        // A byte-order mark at the very start is not part of the first entry;
        // anywhere else U+FEFF is part of the entry it is in.
        {"\xef\xbb\xbfwith BOM\r\nnext", {"with BOM", "next"}},
        {"\xef\xbb\xbf", {}},
        {"\xef\xbb\xbf\r\n", {""}},
        {"\xef\xbb\xbf\xef\xbb\xbftwice", {"\xef\xbb\xbftwice"}},
        {"first\r\n\xef\xbb\xbfsecond", {"first", "\xef\xbb\xbfsecond"}},
        {"\xef\xbb", {""}},  // not a whole mark, and not UTF-8
        {"good\r\nbad \xe9t\xe9\r\n\xf0\x9f\x98\x80\r\nend",
         {"good", "", "\xf0\x9f\x98\x80", "end"}},
        {"bad\xc3", {""}},
    };
    for (const auto& [bytes, entries] : cases) {
        EXPECT_EQ(ParseSeekFile(bytes), entries) << testing::PrintToString(bytes);
    }
}

TEST(SeekFile, WritesCrLfAfterEveryEntryAndReadsBackTheSameList) {
    const std::pair<Entries, std::string> cases[] = {
        {{}, ""},
        {{""}, "\r\n"},
        {{"one", "", "three"}, "one\r\n\r\nthree\r\n"},
        {{" a ", "A", "a", "a", "\xc3\xa9t\xc3\xa9"},
         " a \r\nA\r\na\r\na\r\n\xc3\xa9t\xc3\xa9\r\n"},
        // A first entry that begins with U+FEFF survives the byte-order mark
        // rule of reading; elsewhere the character needs no help.
        {{"\xef\xbb\xbfone", "\xef\xbb\xbftwo"},
         "\xef\xbb\xbf\xef\xbb\xbfone\r\n\xef\xbb\xbftwo\r\n"},
        {{"one", "\xef\xbb\xbftwo"}, "one\r\n\xef\xbb\xbftwo\r\n"},
    };
    for (const auto& [entries, bytes] : cases) {
        EXPECT_EQ(FormatSeekFile(entries), bytes);
        EXPECT_EQ(ParseSeekFile(FormatSeekFile(entries)), entries);
    }
}

}  // namespace
}  // namespace vocabra
