#pragma once

#include <cstdint>
#include <string_view>

struct UText;

namespace vocabra {

// A UText over UTF-8 bytes for ICU's break iterators. Native indices are
// byte offsets into the bytes, so segment bounds need no mapping back, and
// only a small window is ever converted to UTF-16.
//
// U+2019 is read as U+0027: the typographic apostrophe then meets the same
// break rules as the typewriter one. Bytes that are not UTF-8 read as
// U+FFFD.
class BreakText {
public:
    // The bytes must outlive this object.
    explicit BreakText(std::string_view bytes);
    ~BreakText();
    BreakText(const BreakText&) = delete;
    BreakText& operator=(const BreakText&) = delete;

    UText* Get() const { return text_; }

private:
    UText* text_ = nullptr;
};

}  // namespace vocabra
