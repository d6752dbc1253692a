#include "ngram_listing.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "collation.h"
#include "listing_run.h"
#include "ngram_counter.h"
#include "on_threads.h"
#include "parallel_count.h"
#include "stop_list.h"
#include "unicode_folder.h"
#include "unicode_word_counter.h"
#include "unicode_word_iterator.h"
#include "unicode_word_tally.h"
#include "word_filter.h"
#include "word_lookahead.h"
#include "word_tally.h"

namespace vocabra {
namespace {

// The byte rule's words for the n-grams: split at its delimiters, told
// apart by the word tally.
class ByteRuleWords {
public:
    // The words of `part`, a part of the text that ends at `textEnd`.
    ByteRuleWords(std::string_view part, const char* textEnd, const WordSplitter& rule)
        : lookahead_(rule.Scanner(part), textEnd, words_) {}

    // The next word, or an empty view at the end.
    std::string_view Next() {
        current_ = lookahead_.Next();
        return current_ ? current_->word : std::string_view();
    }

    // The entry of `word`, the one Next gave last, or npos when `listed`
    // turns it down; a word is judged when first met.
    std::size_t TakeListed(std::string_view word, const ListedWordTest& listed) {
        std::size_t found = words_.Find(*current_);
        if (found == WordTally::npos) {
            words_.Insert(*current_);
            found = words_.Size() - 1;
            listed_.push_back(listed(word));
        } else {
            words_.Increment(found, *current_);
        }
        return listed_[found] ? found : WordTally::npos;
    }

    std::string_view Spelling(std::size_t index) const { return words_.Spelling(index); }
    std::size_t Size() const { return words_.Size(); }

    // Joins the words of the part that follows; `indices` receives where
    // each of them went. The verdicts are not joined: no word is taken
    // once parts are joined.
    void Append(const ByteRuleWords& later, std::vector<std::size_t>& indices) {
        words_.Append(later.words_, &indices);
    }

private:
    WordTally words_;  // before lookahead_, which reads it
    std::vector<char> listed_;  // by entry
    WordLookahead lookahead_;
    const WordTally::Key* current_ = nullptr;
};

// The Unicode rule's words for the n-grams, as its listing takes them: with
// numbers ignored, a segment of digits is no word at all, so it does not
// break a sequence, just as digits do not under the byte rule.
class UnicodeRuleWords {
public:
    UnicodeRuleWords(std::string_view text, const WordSplitter& rule)
        : end_(text.data() + text.size()), ignoreNumbers_(rule.IgnoresNumbers()), iterator_(text) {}
    // The counter holds on to the tally beside it.
    UnicodeRuleWords(const UnicodeRuleWords&) = delete;
    UnicodeRuleWords& operator=(const UnicodeRuleWords&) = delete;

    std::string_view Next() {
        while (iterator_.Next(word_)) {
            if (word_.hasLetter || !ignoreNumbers_) return word_.text;
        }
        return {};
    }

    // As the listing counts it: each spelling is judged, and only words of
    // spellings let in have entries.
    std::size_t TakeListed(std::string_view word, const ListedWordTest& listed) {
        return counter_.Add(word, word_.ascii, end_, listed);
    }

    std::string_view Spelling(std::size_t index) const { return words_.Spelling(index); }
    std::size_t Size() const { return words_.Size(); }

private:
    const char* end_;
    bool ignoreNumbers_;
    UnicodeWordIterator iterator_;
    UnicodeWord word_{};
    UnicodeWordTally words_;
    UnicodeWordCounter counter_{words_};
};

// Works out the collation's shortcut on another core while the caller goes
// on, when a listing of `grams` n-grams will use it.
std::jthread PrepareShortcut(std::size_t grams, const TextCollator& collator) {
    if (grams < kWordsForCollationShortcut) return {};
    try {
        return std::jthread([&collator] { collator.Ranks(); });
    } catch (const std::system_error&) {
        return {};  // no thread to be had: the listing works it out itself
    }
}

// `shortcut`: the shortcut under way, if the caller started it.
template <class Words>
ResultGrid GridOf(const NGramCounter<Words>& counter, const TextCollator& collator,
                  std::jthread shortcut = {}) {
    std::string texts;
    ResultGrid grid(1);
    if (!shortcut.joinable()) shortcut = PrepareShortcut(counter.Size(), collator);
    LargeVector<ListedWord> grams = counter.Grams(texts);
    if (shortcut.joinable()) shortcut.join();
    FillResultGrid(grid, std::move(grams), collator);
    grid.SetCell(0, 0, "N-gram");
    return grid;
}

// The byte rule's words do not depend on the text before them, so parts cut
// at delimiters are counted on threads of their own and joined in order.
ResultGrid ListByteRuleNGrams(std::string_view text, std::size_t n, const WordSplitter& rule,
                              const ListedWordTest& listed, const TextCollator& collator,
                              unsigned threads) {
    using Counter = NGramCounter<ByteRuleWords>;
    const std::vector<std::size_t> ends = SplitAtDelimiters(text, rule.Delimiters(), std::max(threads, 1u));
    const char* textEnd = text.data() + text.size();
    std::vector<std::unique_ptr<Counter>> counters(ends.size());
    OnThreads(ends.size(), [&](std::size_t k) {
        const std::size_t begin = k == 0 ? 0 : ends[k - 1];
        // Each part asks its own copy of the test, which is a pure function
        // of the word. The counter is made on its thread, apart from the
        // others, since it is written on every word.
        counters[k] = std::make_unique<Counter>(n, listed, text.substr(begin, ends[k] - begin), textEnd, rule);
        counters[k]->Count();
    });
    // At least as many grams as the largest part has.
    std::size_t grams = 0;
    for (const auto& counter : counters) grams = std::max(grams, counter->Size());
    std::jthread shortcut = PrepareShortcut(grams, collator);
    for (std::size_t k = 1; k < counters.size(); ++k) {
        counters[0]->Append(*counters[k]);
        counters[k].reset();
    }
    return GridOf(*counters[0], collator, std::move(shortcut));
}

}  // namespace

ListedWordTest PreferencesTest(const ListingFilters& filters, const std::vector<std::string>& stopList,
                               WordRule rule) {
    if (rule == WordRule::Unicode) {
        // The stop list is held in folded forms, as the Unicode listing holds it.
        std::vector<std::string> folded;
        folded.reserve(stopList.size());
        for (const std::string& entry : stopList) folded.push_back(FoldUnicodeWord(entry));
        return [filter = WordFilter(filters, rule), stop = StopList(folded)](std::string_view word) {
            return (stop.Empty() || !stop.Contains(FoldUnicodeWord(word))) && filter.Passes(word);
        };
    }
    return [filter = WordFilter(filters), stop = StopList(stopList)](std::string_view word) {
        return !stop.Contains(word) && filter.Passes(word);
    };
}

ResultGrid ListNGrams(std::string_view text, std::size_t n, const WordSplitter& rule,
                      const ListedWordTest& listed, const TextCollator& collator, unsigned threads) {
    if (n < kShortestNGram || n > kLongestNGram) {
        throw std::invalid_argument("an n-gram has 2 to 5 words");
    }
    if (rule.Rule() == WordRule::Unicode) {
        // Its word boundaries depend on the text before them: one pass.
        NGramCounter<UnicodeRuleWords> counter(n, listed, text, rule);
        counter.Count();
        return GridOf(counter, collator);
    }
    return ListByteRuleNGrams(text, n, rule, listed, collator, threads);
}

}  // namespace vocabra
