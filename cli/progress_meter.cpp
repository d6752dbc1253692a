/*
 * Counts steps toward a maximum and shows them as a bar: Advance only moves the position, so a
 * Draw must follow for it to appear, and Draw and End write nothing unless Begin has run.
 */
#include "progress_meter.h"

#include <algorithm>

namespace vocabra::cli {
namespace {

constexpr int kBarWidth = 40;

}  // namespace

void ProgressMeter::Begin(std::size_t maximum) {
    // At least 1, since Draw divides by it.
    maximum_ = std::max<std::size_t>(maximum, 1);
    position_ = 0;
    // Matches no percentage, so the 0% bar appears at once.
    shownPercent_ = -1;
    visible_ = true;
    Draw();
}

void ProgressMeter::Advance(std::size_t steps) {
    position_ = std::min(maximum_, position_ + steps);
}

void ProgressMeter::Draw() {
    if (!visible_) return;
    const int percent = static_cast<int>(position_ * 100 / maximum_);
    if (percent == shownPercent_) return;
    shownPercent_ = percent;

    char bar[kBarWidth + 1];
    const int filled = percent * kBarWidth / 100;
    std::fill(bar, bar + filled, '#');
    std::fill(bar + filled, bar + kBarWidth, '.');
    bar[kBarWidth] = '\0';
    std::fprintf(terminal_, "\r[%s] %3d%%", bar, percent);
    std::fflush(terminal_);
}

void ProgressMeter::End() {
    if (!visible_) return;
    visible_ = false;
    // 48 blanks cover the 47 columns Draw writes.
    std::fprintf(terminal_, "\r%*s\r", kBarWidth + 8, "");
    std::fflush(terminal_);
}

}  // namespace vocabra::cli
