#include "count_host.h"

#include "listing_run.h"

#include <cstdio>
#include <utility>

namespace vocabra::cli {

CountHost::CountHost(std::string_view text, CountSettings settings, ProgressMeter* progress)
    : text_(text), settings_(std::move(settings)), progress_(progress), grid_(1) {
    // Starting from the title row alone, a listing that finds no word (or
    // an empty text, which lists nothing) still leaves exactly the titles
    // to print, and never the window's 500 empty rows.
    WriteTitleRow(grid_);
}

std::vector<std::string> CountHost::SeekList() {
    return settings_.seekList ? *settings_.seekList : std::vector<std::string>{};
}

unsigned CountHost::CountingThreads() {
    return CountingThreadsFor(text_.size(), settings_.threads);
}

void CountHost::ShowMessage(std::string_view message) {
    std::fprintf(stderr, "vocabra-count: %.*s\n", static_cast<int>(message.size()), message.data());
}

void CountHost::BeginProgress(std::size_t maximum) {
    if (progress_) progress_->Begin(maximum);
}

void CountHost::AdvanceProgress(std::size_t steps) {
    if (progress_) progress_->Advance(steps);
}

void CountHost::EndProgress() {
    if (progress_) progress_->End();
}

void CountHost::ProcessEvents() {
    if (progress_) progress_->Draw();
}

}  // namespace vocabra::cli
