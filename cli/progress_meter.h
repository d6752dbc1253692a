#pragma once

#include <cstddef>
#include <cstdio>

namespace vocabra::cli {

// A one-line progress bar on a terminal, redrawn in place with CR. It only
// writes when the shown percentage changes, so frequent calls cost nothing.
class ProgressMeter {
public:
    explicit ProgressMeter(std::FILE* terminal) : terminal_(terminal) {}

    void Begin(std::size_t maximum);
    // Stops at the maximum, like the window's progress bar.
    void Advance(std::size_t steps);
    void Draw();
    // Erases the bar so that later output starts on a clean line.
    void End();

private:
    std::FILE* terminal_;
    std::size_t maximum_ = 1;
    std::size_t position_ = 0;
    int shownPercent_ = -1;
    bool visible_ = false;
};

}  // namespace vocabra::cli
