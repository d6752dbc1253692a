#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "listing_host.h"
#include "result_grid.h"

namespace vocabra::testsupport {

// A ListingHost whose inputs are plain fields and whose outputs are
// recorded. Whatever other commands would do while a run lets events in is
// scripted per call of ProcessEvents.
class FakeListingHost : public ListingHost {
public:
    // Inputs, as the controls would hold them.
    bool allWords = true;
    bool seekListOption = false;
    bool ignoreNumbers = false;
    WordRule rule = WordRule::Bytes;
    ListingFilters filters;
    std::vector<std::string> seekList;
    bool leaveOutStopWords = false;
    std::vector<std::string> stopList;
    std::optional<std::uint64_t> stopListRevision;  // none: the list is read at every turn
    bool cancel = false;
    bool terminate = false;
    unsigned slicedThreads = 1;
    unsigned countingThreads = 1;  // the command line's count of a fixed text
    bool showsProgressAndStatus = true;

    // Outputs.
    ResultGrid grid;
    std::string status;
    std::vector<std::string> messages;
    std::vector<std::size_t> progressBegins;  // the maximum of every BeginProgress
    int progressEnds = 0;
    bool progressVisible = false;
    std::size_t progressMaximum = 1;
    std::size_t progressPosition = 0;
    int gridUpdates = 0;
    int eventCalls = 0;
    std::size_t progressSteps = 0;              // every step advanced, unbounded
    std::vector<std::size_t> stepsAtEvents;     // progressSteps at every ProcessEvents
    int clearCancelCalls = 0;
    int stopListReads = 0;

    explicit FakeListingHost(std::string text = {})
        : text_(std::make_unique<std::string>(std::move(text))) {}

    // An edit of the memo. The run sees it at its next Text().
    void EditText(std::string text) { edited_ = std::make_unique<std::string>(std::move(text)); }

    // `action` runs inside the given call of ProcessEvents (1 for the first).
    void AtEvents(int call, std::function<void(FakeListingHost&)> action) {
        script_[call].push_back(std::move(action));
    }

    bool AllWordsSelected() override { return allWords; }
    bool SeekListSelected() override { return seekListOption; }
    bool IgnoreNumbers() override { return ignoreNumbers; }
    ListingFilters Filters() override { return filters; }
    std::vector<std::string> SeekList() override { return seekList; }
    WordRule Rule() override { return rule; }
    bool LeaveOutStopWords() override { return leaveOutStopWords; }
    std::vector<std::string> StopList() override {
        ++stopListReads;
        return stopList;
    }
    std::optional<std::uint64_t> StopListRevision() override { return stopListRevision; }

    std::string_view Text() override {
        // A fresh buffer for every edit, freed at once, so a view kept past
        // the next Text() shows up under the address sanitizer.
        if (edited_) text_ = std::move(edited_);
        return *text_;
    }
    bool TextChanged() override { return edited_ != nullptr; }

    void ShowMessage(std::string_view message) override { messages.emplace_back(message); }

    bool ShowsProgressAndStatus() override { return showsProgressAndStatus; }
    void BeginProgress(std::size_t maximum) override {
        progressBegins.push_back(maximum);
        progressVisible = true;
        progressMaximum = maximum;
        progressPosition = std::min(progressPosition, maximum);
    }
    void AdvanceProgress(std::size_t steps) override {
        progressSteps += steps;
        progressPosition = std::min(progressPosition + steps, progressMaximum);
    }
    void EndProgress() override {
        ++progressEnds;
        progressVisible = false;
        progressMaximum = 1;
        progressPosition = std::min<std::size_t>(progressPosition, 1);
    }

    unsigned SlicedCountingThreads() override { return slicedThreads; }
    unsigned CountingThreads() override { return countingThreads; }

    void ProcessEvents() override {
        ++eventCalls;
        stepsAtEvents.push_back(progressSteps);
        if (const auto it = script_.find(eventCalls); it != script_.end()) {
            for (const auto& action : it->second) action(*this);
        }
    }
    bool TerminationRequested() override { return terminate; }
    bool CancelRequested() override { return cancel; }
    void ClearCancel() override {
        ++clearCancelCalls;
        cancel = false;
    }

    void UpdateGrid(const std::function<void(ResultGrid&)>& edit) override {
        ++gridUpdates;
        edit(grid);
    }
    void SetStatus(std::string_view text) override { status.assign(text); }

private:
    std::unique_ptr<std::string> text_;
    std::unique_ptr<std::string> edited_;
    std::map<int, std::vector<std::function<void(FakeListingHost&)>>> script_;
};

}  // namespace vocabra::testsupport
