// Character steps, which take code points that stand alone without ICU and
// look at the rest through windows, against ICU's character boundaries over
// the whole text: from every boundary, forward and back, by a few steps.
// The first byte sets the window, so that inputs cross its edges.
#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "character_steps.h"
#include "fuzz_check.h"
#include "utf8.h"

using namespace vocabra;
using namespace vocabra::fuzz;

namespace {

std::vector<std::size_t> IcuBoundaries(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<std::int64_t>(text.size()), &status);
    breaks->setText(utext, status);
    Check(U_SUCCESS(status), "ICU opens the text");
    std::vector<std::size_t> boundaries;
    for (std::int32_t at = breaks->first(); at != icu::BreakIterator::DONE; at = breaks->next())
        boundaries.push_back(static_cast<std::size_t>(at));
    utext_close(utext);
    return boundaries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t window = 4 + data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (!IsValidUtf8(text)) return 0;
    const std::vector<std::size_t> boundaries = IcuBoundaries(text);
    CharacterSteps steps(text, window);
    const std::size_t last = boundaries.size() - 1;
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
        for (const std::size_t count : {0u, 1u, 2u, 3u, 7u}) {
            Check(steps.Forward(boundaries[i], count) == boundaries[std::min(last, i + count)],
                  "forward steps end at ICU's boundary");
            Check(steps.Backward(boundaries[i], count) == boundaries[i >= count ? i - count : 0],
                  "backward steps end at ICU's boundary");
        }
    }
    return 0;
}
