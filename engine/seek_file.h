#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vocabra {

// A Seek file holds one Seek List entry per line. Lines end at CR LF, LF or
// CR; a line end at the very end begins no further line. Every line is an
// entry, blanks and empty lines included; a line that is not valid UTF-8
// becomes an empty entry. A UTF-8 byte-order mark at the very start is not
// part of the first entry.
std::vector<std::string> ParseSeekFile(std::string_view file);

// Every entry followed by CR LF; an empty list gives no bytes at all. A
// first entry that itself begins with U+FEFF gets a byte-order mark before
// it, so that reading the file back keeps that character.
std::string FormatSeekFile(const std::vector<std::string>& entries);

}  // namespace vocabra
