#pragma once

// What the engine benchmarks share: the corpus, and a listing host that
// hands over one text and takes the grid.

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_io.h"
#include "listing_host.h"
#include "result_grid.h"

namespace vocabra::bench {

// The corpus ten times over; empty when it is missing. VOCABRA_CORPUS names
// it where it is not beside the project (a worktree, say).
inline const std::string& CorpusTimesTen() {
    static const std::string text = [] {
        const char* path = std::getenv("VOCABRA_CORPUS");
        std::string once;
        try {
            once = ReadWholeFile(path != nullptr ? path : VOCABRA_CORPUS_PATH);
        } catch (const FileError&) {
            return std::string();
        }
        std::string ten;
        ten.reserve(once.size() * 10);
        for (int i = 0; i < 10; ++i) ten += once;
        return ten;
    }();
    return text;
}

// One text, the default preferences (or those given) and an optional stop
// list; nothing happens between slices.
class QuietHost : public ListingHost {
public:
    explicit QuietHost(std::string_view text, std::vector<std::string> stopList = {})
        : text_(text), stopList_(std::move(stopList)) {}
    ResultGrid grid;

    bool AllWordsSelected() override { return true; }
    bool SeekListSelected() override { return false; }
    bool IgnoreNumbers() override { return false; }
    ListingFilters Filters() override { return {}; }
    std::vector<std::string> SeekList() override { return {}; }
    bool LeaveOutStopWords() override { return !stopList_.empty(); }
    std::vector<std::string> StopList() override { return stopList_; }
    std::string_view Text() override { return text_; }
    bool TextChanged() override { return false; }
    void ShowMessage(std::string_view) override {}
    void BeginProgress(std::size_t) override {}
    void AdvanceProgress(std::size_t) override {}
    void EndProgress() override {}
    void ProcessEvents() override {}
    bool TerminationRequested() override { return false; }
    bool CancelRequested() override { return false; }
    void ClearCancel() override {}
    void UpdateGrid(const std::function<void(ResultGrid&)>& edit) override { edit(grid); }
    void SetStatus(std::string_view) override {}

private:
    std::string_view text_;
    std::vector<std::string> stopList_;
};

}  // namespace vocabra::bench
