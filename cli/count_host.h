#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "counting_threads.h"
#include "listing_host.h"
#include "progress_meter.h"
#include "result_grid.h"

namespace vocabra::cli {

// What the command line sets for one listing.
struct CountSettings {
    ListingFilters filters;
    bool ignoreNumbers = false;
    // Present: the Seek List listing over these entries instead of all words.
    std::optional<std::vector<std::string>> seekList;
    WordRule rule = WordRule::Bytes;
    // Threads for counting a large text; 0: one per core.
    unsigned threads = 0;
    // Left out of an all-words listing; empty for none.
    std::vector<std::string> stopList;
    // Whether Status() is wanted.
    bool status = false;
};

// The listing run's view of the command line: a fixed text and fixed
// settings, nobody to cancel or quit, messages to standard error.
class CountHost final : public ListingHost {
public:
    // `progress` may be null for no progress display.
    CountHost(std::string_view text, CountSettings settings, ProgressMeter* progress);

    bool AllWordsSelected() override { return !settings_.seekList; }
    bool SeekListSelected() override { return settings_.seekList.has_value(); }
    bool IgnoreNumbers() override { return settings_.ignoreNumbers; }
    ListingFilters Filters() override { return settings_.filters; }
    std::vector<std::string> SeekList() override;
    WordRule Rule() override { return settings_.rule; }
    bool LeaveOutStopWords() override { return !settings_.stopList.empty(); }
    std::vector<std::string> StopList() override { return settings_.stopList; }
    std::optional<std::uint64_t> StopListRevision() override { return 0; }  // never changes

    std::string_view Text() override { return text_; }
    bool TextChanged() override { return false; }

    void ShowMessage(std::string_view message) override;

    bool ShowsProgressAndStatus() override { return progress_ != nullptr || settings_.status; }
    void BeginProgress(std::size_t maximum) override;
    void AdvanceProgress(std::size_t steps) override;
    void EndProgress() override;

    // There are no events; this is only where the progress bar is redrawn.
    void ProcessEvents() override;
    bool TerminationRequested() override { return false; }
    unsigned CountingThreads() override;
    bool CancelRequested() override { return false; }
    void ClearCancel() override {}

    void UpdateGrid(const std::function<void(ResultGrid&)>& edit) override { edit(grid_); }
    void SetStatus(std::string_view status) override { status_.assign(status); }

    ResultGrid& Grid() { return grid_; }
    // The status line of the last listing; empty when nothing was listed or
    // the settings did not ask for it.
    const std::string& Status() const { return status_; }

private:
    std::string_view text_;
    CountSettings settings_;
    ProgressMeter* progress_;
    ResultGrid grid_;
    std::string status_;
};

}  // namespace vocabra::cli
