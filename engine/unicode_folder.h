#pragma once

#include <string>
#include <string_view>

namespace vocabra {

// The form under which the Unicode rule tells words apart: U+2019 as
// U+0027, then NFC, then full case folding (default, not Turkic), so that
// "Éclair" = "éclair", "Straße" = "STRASSE" and "don’t" = "don't".
// An ASCII word only has A to Z lowered.
//
// Keeps its buffers between calls, so folding word after word allocates
// nothing once they have grown.
class UnicodeFolder {
public:
    UnicodeFolder();

    // The folded word; the view is valid until the next call.
    std::string_view Fold(std::string_view word);

private:
    std::string apostrophes_;
    std::string normalized_;
    std::string folded_;
};

// One word folded, for callers that fold now and then.
std::string FoldUnicodeWord(std::string_view word);

}  // namespace vocabra
