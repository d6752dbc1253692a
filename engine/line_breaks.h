#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace vocabra {

// Line breaks in text[begin, end): CR LF, LF and a CR that no LF follows,
// as the memo shows lines. A CR LF split by `end` counts where its LF is.
inline std::size_t LineBreaksBetween(std::string_view text, std::size_t begin, std::size_t end) {
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    auto breaks = static_cast<std::size_t>(std::count(first, last, '\n'));
    for (const char* cr = first; (cr = static_cast<const char*>(std::memchr(cr, '\r', last - cr)));
         ++cr) {
        if (cr + 1 == text.data() + text.size() || cr[1] != '\n') ++breaks;
    }
    return breaks;
}

}  // namespace vocabra
