#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "word_counter.h"
#include "word_extraction.h"
#include "word_tally.h"

namespace vocabra {

// The words of a text with their tally keys, each handed out kAhead words
// after it is read. A word's slot in the tally is fetched when it is read,
// its entry halfway to its turn and a long word's folded tail just before
// it, so that the cache misses of a large tally overlap instead of stalling
// the count one after the other. The tally may change between turns; the
// hints read it as it is then.
class WordLookahead {
public:
    // `readableEnd` as for WordTally::MakeKey.
    // Words of a length outside `lengths` are passed over.
    WordLookahead(WordScanner scanner, const char* readableEnd, const WordTally& tally,
                  ByteLengthRange lengths = {})
        : scanner_(scanner), readableEnd_(readableEnd), tally_(tally), lengths_(lengths) {}
    WordLookahead(const WordLookahead&) = delete;
    WordLookahead& operator=(const WordLookahead&) = delete;

    // The key of the next word, or null at the end; it lasts until the next call.
    const WordTally::Key* Next() {
        while (!scannerDone_ && waiting_ < kAhead) {
            const std::string_view word = scanner_.Next();
            if (word.empty()) {
                scannerDone_ = true;
                break;
            }
            if (!lengths_.Holds(word.size())) continue;
            WordTally::Key& key = ahead_[(next_ + waiting_) % kAhead];
            WordTally::MakeKeyInto(key, word, readableEnd_);
            tally_.PrefetchSlot(key);
            ++waiting_;
        }
        if (waiting_ == 0) return nullptr;
        const WordTally::Key* key = &ahead_[next_];
        next_ = (next_ + 1) % kAhead;
        --waiting_;
        if (waiting_ > kAhead / 2) tally_.PrefetchEntry(ahead_[(next_ + kAhead / 2) % kAhead]);
        if (waiting_ > 1) tally_.PrefetchTail(ahead_[(next_ + 1) % kAhead]);
        return key;
    }

private:
    static constexpr std::size_t kAhead = 8;

    WordScanner scanner_;
    const char* readableEnd_;
    const WordTally& tally_;
    ByteLengthRange lengths_;
    std::array<WordTally::Key, kAhead> ahead_{};
    std::size_t next_ = 0;     // where the next key to hand out waits
    std::size_t waiting_ = 0;  // keys read and not yet handed out
    bool scannerDone_ = false;
};

}  // namespace vocabra
