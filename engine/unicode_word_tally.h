#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "unicode_folder.h"
#include "utf8.h"
#include "word_tally.h"

namespace vocabra {

// The distinct words of a Unicode-rule listing with their counts, in
// first-met order. Words are the same entry when their folded forms
// (UnicodeFolder) are equal; an entry remembers its latest spelling.
//
// The folded forms are kept in a WordTally. An ASCII word goes in as it is,
// since that tally already folds A to Z; other words are folded first, and
// a folded form holds no capital A to Z for it to fold again.
//
// The spellings are views of the counted text, so that a repeated word
// costs no copy; KeepSpellings copies them before that text goes away.
class UnicodeWordTally {
public:
    static constexpr std::size_t npos = WordTally::npos;
    using Key = WordTally::Key;

    // `readableEnd` bounds the bytes that may be read past the word. The key
    // may point into this tally's buffer: it is valid until the next call.
    Key MakeKey(std::string_view word, const char* readableEnd) {
        return MakeKey(word, readableEnd, IsAscii(word));
    }
    // For a caller that knows whether the word is ASCII.
    Key MakeKey(std::string_view word, const char* readableEnd, bool ascii) {
        if (ascii) return WordTally::MakeKey(word, readableEnd);
        return WordTally::MakeKey(folder_.Fold(word));
    }

    std::size_t Find(const Key& key) const { return folded_.Find(key); }
    std::size_t Find(std::string_view word) {
        return Find(MakeKey(word, word.data() + word.size()));
    }

    // One more occurrence of entry `index`, spelt `spelling`.
    void Increment(std::size_t index, std::string_view spelling) {
        folded_.IncrementCount(index);
        spellings_[index] = spelling;
    }
    // A word not yet in the tally, counted once.
    void Insert(const Key& key, std::string_view spelling) {
        folded_.Insert(key);
        spellings_.push_back(spelling);
    }

    // Takes in the tally of the text that follows this one's, as
    // WordTally::Append does: counts add up, a word keeps its first place
    // and takes the later spelling.
    void Append(const UnicodeWordTally& later) {
        std::vector<std::size_t> indices;
        folded_.Append(later.folded_, &indices);
        spellings_.resize(folded_.Size());
        for (std::size_t j = 0; j < indices.size(); ++j) {
            // Spellings `later` keeps itself go with it: copy them here.
            std::string_view spelling = later.spellings_[j];
            if (!later.kept_.empty()) spelling = kept_.emplace_back(spelling);
            spellings_[indices[j]] = spelling;
        }
    }

    // Copies the spellings, which may then outlive the text they came from.
    void KeepSpellings() {
        for (std::string_view& spelling : spellings_) spelling = kept_.emplace_back(spelling);
    }

    std::size_t Size() const { return spellings_.size(); }
    std::string_view Spelling(std::size_t index) const { return spellings_[index]; }
    std::uint64_t Count(std::size_t index) const { return folded_.Count(index); }

private:
    WordTally folded_;
    std::vector<std::string_view> spellings_;
    std::deque<std::string> kept_;  // a deque: its strings never move
    UnicodeFolder folder_;
};

}  // namespace vocabra
