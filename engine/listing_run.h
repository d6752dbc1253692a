#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "large_pages.h"
#include "listing_host.h"
#include "result_grid.h"
#include "stop_list.h"
#include "word_filter.h"
#include "word_tally.h"

namespace vocabra {

class TextCollator;

// One listed word: its latest spelling and how often it occurred.
struct ListedWord {
    std::string_view word;
    std::uint64_t count;
};

// "Word", "Frequency" and "Rank" in the title row.
void WriteTitleRow(ResultGrid& grid);

// From this many words of ASCII on, the listing is ordered with the
// collation's ASCII shortcut (TextCollator::Ranks). Working it out takes a
// tenth of a millisecond where the locale leaves ASCII to the root order,
// up to a few where its rules name every character (POSIX): as long as
// sort keys for this many words. A caller with a core to spare may work it
// out beforehand.
inline constexpr std::size_t kWordsForCollationShortcut = 5000;

// Writes the rows of a listing: the most frequent first, equal counts in
// descending collation order of "word=count", ranks 1, 2, 3... With no words
// the grid keeps its row count and only the titles remain.
void FillResultGrid(ResultGrid& grid, LargeVector<ListedWord> words, const TextCollator& collator);

// The "List!" command: counts the host's text word by word, keeps the words
// that pass the preferences (or those of the Seek List) and fills the grid.
//
// While the host asks for it, an "All words" listing leaves out the words
// of the stop list. A stop word is told apart before the length and vowel
// filters, so it never reaches them, and is counted all the same: the stop
// list as it stands when the counting ends decides what is left out, just as
// the Seek List decides what a Seek List listing shows.
//
// Events are let in after slices of work rather than after every word; the
// run only sees the effects of other commands at those moments, which is
// all a user can tell apart.
class ListingRun {
public:
    static constexpr std::chrono::milliseconds kDefaultSlice{15};

    // A zero slice lets events in after every word.
    explicit ListingRun(ListingHost& host, std::chrono::nanoseconds slice = kDefaultSlice)
        : host_(host), slice_(slice) {}

    // Runs the all-words listing, the Seek List listing, or both, as the
    // option buttons say. A bound that is not a number throws
    // ConversionError; the grid and status then keep their contents.
    void Run();

private:
    enum class Mode { AllWords, SeekList };

    void List(Mode mode);
    // Counts the words under one rule and fills the grid with them.
    template <class Words>
    void CountAndFill(Mode mode, Words& words);
    // Takes words until the text runs out or the run is stopped.
    template <class Words>
    void Count(Mode mode, Words& words);
    // Counts slices of the text on `threads` threads until the text ends,
    // the run is stopped (true), or an event changes the text, filters or
    // stop list (false: the count goes on word by word from there).
    template <class Words, class Admit>
    bool CountInSlices(Mode mode, Words& words, const Admit& admit, unsigned threads);

    // What a turn of the event loop left for the run to do.
    enum class EventTurn { Stop, Unchanged, SettingsChanged };
    // Shows `steps` more words counted and lets events in, then reads the
    // filters and stop list again.
    template <class Words>
    EventTurn LetEventsIn(Mode mode, Words& words, std::size_t steps);
    // Goes on in the edited text after the words taken so far.
    template <class Words>
    void TakeUpEditedText(Words& words);
    // Whether a word met for the first time is counted. A stop word is told
    // apart before the filters and counted all the same, so that its later
    // occurrences cost a lookup only; `holdStopWord` records that.
    template <class HoldStopWord>
    bool Admits(std::string_view word, const HoldStopWord& holdStopWord) const {
        if (IsStopWord(word)) {
            holdStopWord();
            return true;
        }
        return !filter_ || filter_->Passes(word);
    }

    // True when the stop list differs from the one read before.
    bool ReadStopList(Mode mode);
    // Whether the filters as read may judge two spellings of one word
    // differently: under the Unicode rule, the length and vowel filters.
    bool VerdictFollowsSpelling(WordRule rule) const {
        return rule == WordRule::Unicode && filters_ && (filters_->ignoreLength || filters_->needVowel);
    }
    // Told apart as the rule of the listing tells words apart.
    bool IsStopWord(std::string_view word) const;

    ListingHost& host_;
    std::chrono::nanoseconds slice_;
    std::string_view text_;
    std::size_t textWordCount_ = 0;
    bool textWordCountStale_ = false;
    std::size_t wordsTaken_ = 0;
    // The filters of an "All words" listing, as last read; none for the Seek List.
    std::optional<ListingFilters> filters_;
    std::optional<WordFilter> filter_;
    WordRule rule_ = WordRule::Bytes;
    StopList stopList_;
    // The revision of the stop list that stopList_ holds, if the host tells.
    std::optional<std::uint64_t> stopListRevision_;
    // Per tally entry: held only because it was a stop word when first met.
    std::vector<bool> heldAsStopWord_;
};

}  // namespace vocabra
