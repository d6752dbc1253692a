#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result_grid.h"

namespace vocabra {

// The preferences a listing reads for every word it has not met before.
struct ListingFilters {
    bool ignoreLength = false;      // "Ignore words with:"
    std::string lowerBound = "2";   // "less than" ... "characters."
    std::string upperBound = "50";  // "more than" ... "characters."
    bool needVowel = false;         // drop words without a, e, i, o, u or y

    friend bool operator==(const ListingFilters&, const ListingFilters&) = default;
};

// How a listing finds words and tells them apart.
enum class WordRule {
    Bytes,    // the window's: ASCII delimiters, A to Z folded, lengths in bytes
    Unicode,  // ICU word boundaries, full case folding, lengths in code points
};

// Everything a listing run reads from and writes to the program around it.
// The window adapts its controls to this; tests and the command line script
// it. Calls come only from the thread that runs the listing.
class ListingHost {
public:
    virtual ~ListingHost() = default;

    virtual bool AllWordsSelected() = 0;
    virtual bool SeekListSelected() = 0;
    virtual bool IgnoreNumbers() = 0;
    virtual ListingFilters Filters() = 0;
    virtual std::vector<std::string> SeekList() = 0;
    // Read once at the start of a listing.
    virtual WordRule Rule() { return WordRule::Bytes; }

    // The stop list, read as the Seek List is: its words are left out of an
    // "All words" listing while LeaveOutStopWords() holds. A host without a
    // stop list need not say so.
    virtual bool LeaveOutStopWords() { return false; }
    virtual std::vector<std::string> StopList() { return {}; }
    // A number that changes whenever the stop list does, so that a run
    // reads a long list again only after an edit; with none, it is read at
    // every turn of the event loop.
    virtual std::optional<std::uint64_t> StopListRevision() { return std::nullopt; }

    // The text to count; the view stays valid until the next call of Text().
    virtual std::string_view Text() = 0;
    // Whether the text has been edited since the last call of Text().
    virtual bool TextChanged() = 0;

    virtual void ShowMessage(std::string_view message) = 0;

    // Whether the progress bar and the status line are seen at all. Their
    // figure is the text's space-separated words; a host that shows neither
    // spares the run counting them.
    virtual bool ShowsProgressAndStatus() { return true; }
    // Shows the progress bar and "Cancel" with the given maximum.
    virtual void BeginProgress(std::size_t maximum) = 0;
    // Steps the bar; it stops at its maximum.
    virtual void AdvanceProgress(std::size_t steps) = 0;
    // Hides the progress bar and "Cancel" and sets the maximum to 1.
    virtual void EndProgress() = 0;

    // Lets pending events run; other commands may change any input meanwhile.
    virtual void ProcessEvents() = 0;
    virtual bool TerminationRequested() = 0;
    // Threads the count may use. More than one only where nothing can change
    // while it runs (text, settings, cancel), since the parts are counted
    // without letting events in.
    virtual unsigned CountingThreads() { return 1; }
    // Threads the count may use between two turns of the event loop. The
    // run counts slices of the text on them while nothing that decides
    // what is counted changes, and word by word once something has.
    virtual unsigned SlicedCountingThreads() { return 1; }
    virtual bool CancelRequested() = 0;
    virtual void ClearCancel() = 0;

    // Hands the grid to `edit`; the host redraws it afterwards.
    virtual void UpdateGrid(const std::function<void(ResultGrid&)>& edit) = 0;
    virtual void SetStatus(std::string_view status) = 0;
};

}  // namespace vocabra
