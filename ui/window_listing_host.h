/*
 * Declares the adapter through which a listing run, knowing only the abstract host interface,
 * works with the main window. It keeps no state of its own beyond a reference to that window, so
 * flags, text and progress position all live there.
 */
#pragma once

#include "listing_host.h"

class TForm1;

// Lets the engine's listing run read and write the main window's controls.
class WindowListingHost : public vocabra::ListingHost {
public:
    explicit WindowListingHost(TForm1& window) : m_window(window) {}

    bool AllWordsSelected() override;
    bool SeekListSelected() override;
    bool IgnoreNumbers() override;
    vocabra::ListingFilters Filters() override;
    std::vector<std::string> SeekList() override;
    bool LeaveOutStopWords() override;
    std::vector<std::string> StopList() override;
    std::optional<std::uint64_t> StopListRevision() override;
    std::string_view Text() override;
    bool TextChanged() override;
    void ShowMessage(std::string_view message) override;
    void BeginProgress(std::size_t maximum) override;
    void AdvanceProgress(std::size_t steps) override;
    void EndProgress() override;
    void ProcessEvents() override;
    unsigned SlicedCountingThreads() override;
    bool TerminationRequested() override;
    bool CancelRequested() override;
    void ClearCancel() override;
    void UpdateGrid(const std::function<void(vocabra::ResultGrid&)>& edit) override;
    void SetStatus(std::string_view status) override;

private:
    // Shared by BeginProgress and EndProgress, so that the bar's range and the window's stored
    // position change together.
    void setProgressMaximum(int maximum);

    // Not owned; the window must outlive this host.
    TForm1& m_window;
};
