#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "listing_run.h"
#include "ngram_listing.h"
#include "on_threads.h"
#include "pair_numbering.h"

namespace vocabra {

// Counts the n-grams of one text, or of one part of it, with the words and
// word numbers `Words` gives: Next() for the next word (empty at the end),
// TakeListed(word, test) for its entry or npos when it is not listed,
// Spelling(entry), Size() for the number of entries. Counters of
// consecutive parts, appended in text order, count what one counter of
// the whole would; appending needs
// Words::Append(later, indices), which joins the later part's words and
// says where each of them went.
template <class Words>
class NGramCounter {
public:
    // Counts grams of `n` words; `words` makes the Words.
    template <class... WordsArguments>
    NGramCounter(std::size_t n, ListedWordTest listed, WordsArguments&&... words)
        : words_(std::forward<WordsArguments>(words)...),
          n_(n),
          listed_(std::move(listed)),
          levels_(n - 1) {}

    void Count() {
        switch (n_) {
            case 2:
                CountPairs();
                break;
            case 3:
                CountWith<2>();
                break;
            case 4:
                CountWith<3>();
                break;
            default:
                CountWith<4>();
                break;
        }
    }

    // Takes in the counter of the part that follows this one's, both done
    // counting: a counter counts no more once appended to.
    void Append(const NGramCounter& later) {
        std::vector<std::size_t> wordIndices;
        words_.Append(later.words_, wordIndices);
        const auto wordId = [&](std::uint32_t id) {
            return id == kUnlisted ? kUnlisted : static_cast<std::uint32_t>(wordIndices[id]);
        };

        // Levels, shortest grams first: a key's prefix is numbered by the
        // level below, so that level's new numbers must be known.
        std::vector<std::uint32_t> prefixIds;
        for (std::size_t k = 0; k + 1 < n_; ++k) {
            const PairNumbering& theirs = later.levels_[k];
            PairNumbering& ours = levels_[k];
            const std::vector<std::uint64_t> counts = theirs.Counts();
            const auto remapped = [&](std::uint32_t id) {
                const std::uint64_t key = theirs.KeyOf(id);
                const auto prefix = static_cast<std::uint32_t>(key >> 32);
                return PairNumbering::Pack(k == 0 ? wordId(prefix) : prefixIds[prefix],
                                           wordId(static_cast<std::uint32_t>(key)));
            };
            std::vector<std::uint32_t> ids(counts.size());
            constexpr std::uint32_t kAhead = 8;
            for (std::uint32_t id = 0; id < counts.size(); ++id) {
                if (id + kAhead < counts.size()) ours.Prefetch(remapped(id + kAhead));
                ids[id] = ours.Add(remapped(id), static_cast<std::uint32_t>(counts[id]));
            }
            prefixIds = std::move(ids);
        }

        // The grams across the cut are the full-length ones that end in the
        // later part's first n-1 words; a fresh run over the last n-1 ids
        // before the cut and those words counts exactly them. It also counts
        // shorter grams that each part has counted already, but only the
        // longest level's counts are ever read.
        std::vector<std::uint32_t> laterHead;
        for (const std::uint32_t id : later.head_) laterHead.push_back(wordId(id));
        std::array<std::uint32_t, kLongestNGram> ids{};
        std::size_t run = 0;
        for (const std::uint32_t id : tail_) Step(id, ids, run);
        for (const std::uint32_t id : laterHead) Step(id, ids, run);

        for (const std::uint32_t id : later.tail_) tail_.push_back(wordId(id));
        if (tail_.size() > n_ - 1)
            tail_.erase(tail_.begin(), tail_.end() - static_cast<std::ptrdiff_t>(n_ - 1));
    }

    // How many different n-grams were counted.
    std::size_t Size() const { return levels_[n_ - 2].Size(); }

    // The n-grams counted, each as its words' latest spellings joined by
    // one blank; the views point into `texts`, one string for all of them.
    LargeVector<ListedWord> Grams(std::string& texts) const {
        const std::vector<std::uint64_t> counts = levels_[n_ - 2].Counts();
        const std::size_t size = counts.size();
        // Each word's spelling is looked up once, and the texts are sized
        // before they are written, so the string never grows and its two
        // halves can be written at once.
        std::vector<std::string_view> spellings(words_.Size());
        for (std::size_t id = 0; id < spellings.size(); ++id) spellings[id] = words_.Spelling(id);
        const auto wordsOf = [&](std::size_t gram, std::array<std::uint32_t, kLongestNGram>& parts) {
            auto prefix = static_cast<std::uint32_t>(gram);
            for (std::size_t k = n_ - 1; k > 0; --k) {
                const std::uint64_t pair = levels_[k - 1].KeyOf(prefix);
                parts[k] = static_cast<std::uint32_t>(pair);
                prefix = static_cast<std::uint32_t>(pair >> 32);
            }
            parts[0] = prefix;
        };
        // The length of the texts of grams [begin, end).
        const auto measure = [&](std::size_t begin, std::size_t end) {
            std::array<std::uint32_t, kLongestNGram> parts{};
            std::size_t length = 0;
            for (std::size_t gram = begin; gram < end; ++gram) {
                wordsOf(gram, parts);
                length += n_ - 1;  // the blanks
                for (std::size_t k = 0; k < n_; ++k) length += spellings[parts[k]].size();
            }
            return length;
        };
        LargeVector<ListedWord> grams(size);
        // Writes grams [begin, end), whose texts start at `at`.
        const auto write = [&](std::size_t begin, std::size_t end, std::size_t at) {
            std::array<std::uint32_t, kLongestNGram> parts{};
            char* out = texts.data() + at;
            for (std::size_t gram = begin; gram < end; ++gram) {
                wordsOf(gram, parts);
                char* const start = out;
                for (std::size_t k = 0; k < n_; ++k) {
                    if (k > 0) *out++ = ' ';
                    const std::string_view spelling = spellings[parts[k]];
                    out = std::copy(spelling.begin(), spelling.end(), out);
                }
                grams[gram] = {std::string_view(start, static_cast<std::size_t>(out - start)), counts[gram]};
            }
        };
        if (size < kGramsForTwoThreads) {
            texts.resize(measure(0, size));
            write(0, size, 0);
            return grams;
        }
        const std::size_t middle = size / 2;
        std::size_t firstLength = 0;
        std::size_t secondLength = 0;
        OnTwoThreads([&] { firstLength = measure(0, middle); }, [&] { secondLength = measure(middle, size); });
        texts.resize(firstLength + secondLength);
        OnTwoThreads([&] { write(0, middle, 0); }, [&] { write(middle, size, firstLength); });
        return grams;
    }

private:
    static constexpr std::uint32_t kUnlisted = UINT32_MAX;
    // Below this, a second thread costs more than it saves.
    static constexpr std::size_t kGramsForTwoThreads = 50000;

    // The entry of `word`, the one Next gave last, or kUnlisted when it is
    // not listed.
    std::uint32_t IdOf(std::string_view word) {
        const std::size_t found = words_.TakeListed(word, listed_);
        return found == WordTally::npos ? kUnlisted : static_cast<std::uint32_t>(found);
    }

    // Bigrams: a pair is known with its second word, so its slot is fetched
    // then and the pair counted kLag pairs later, in text order.
    void CountPairs() {
        constexpr std::size_t kLag = 32;
        struct Pending {
            std::uint64_t key;
            std::size_t hash;
        };
        std::array<Pending, kLag> pending;
        std::size_t pairs = 0;
        PairNumbering& numbering = levels_[0];
        std::uint32_t previous = kUnlisted;
        for (std::string_view word = words_.Next(); !word.empty(); word = words_.Next()) {
            const std::uint32_t id = IdOf(word);
            if (previous != kUnlisted && id != kUnlisted) {
                const std::uint64_t key = PairNumbering::Pack(previous, id);
                const std::size_t hash = PairNumbering::Hash(key);
                numbering.PrefetchHashed(hash);
                Pending& due = pending[pairs % kLag];
                if (pairs >= kLag) numbering.Number(due.key, due.hash);
                due = {key, hash};
                ++pairs;
            } else if (head_.empty()) {
                head_.push_back(id);  // the first word, which makes no pair
            }
            previous = id;
        }
        for (std::size_t i = pairs - std::min(pairs, kLag); i < pairs; ++i)
            numbering.Number(pending[i % kLag].key, pending[i % kLag].hash);
        if (!head_.empty()) tail_.push_back(previous);
    }

    // Count with the number of levels fixed, so that the ring holds no
    // more than they need and the loop over them unrolls.
    template <std::size_t kLevels>
    void CountWith() {
        // Each level's table slot is fetched as soon as its key is known and
        // the key counted only kLag words later, so the cache misses of large
        // tables overlap with other work instead of stalling it. A level's
        // key needs the gram the level below gave the word before, so each
        // level runs kLag words behind the one below it.
        constexpr std::size_t kLag = 32;
        // A word stays in the ring until every level took it.
        constexpr std::size_t kRing = std::bit_ceil(kLevels * kLag + 2);
        struct Pending {
            std::uint32_t word;                        // or kUnlisted
            std::uint32_t run;                         // listed words that end here, at most n
            std::array<std::uint32_t, kLevels> grams;  // by level
        };
        std::array<Pending, kRing> ring;
        std::size_t taken = 0;
        // Counts the grams due once `time` words have been read.
        const auto countDue = [&](std::size_t time) {
            for (std::size_t level = 0; level < kLevels && time >= (level + 1) * kLag; ++level) {
                const std::size_t j = time - (level + 1) * kLag;
                if (j >= taken) continue;
                Pending& at = ring[j % kRing];
                if (at.run < level + 2) continue;
                const Pending& before = ring[(j - 1) % kRing];
                const std::uint32_t prefix = level == 0 ? before.word : before.grams[level - 1];
                at.grams[level] = levels_[level].Number(PairNumbering::Pack(prefix, at.word));
                if (level + 1 < kLevels && j + 1 < taken) {
                    const Pending& next = ring[(j + 1) % kRing];
                    if (next.run >= level + 3)
                        levels_[level + 1].Prefetch(
                            PairNumbering::Pack(at.grams[level], next.word));
                }
            }
        };

        std::uint32_t previous = kUnlisted;
        std::uint32_t run = 0;
        for (std::string_view word = words_.Next(); !word.empty(); word = words_.Next()) {
            const std::uint32_t id = IdOf(word);
            run = id == kUnlisted ? 0 : std::min<std::uint32_t>(run + 1, kLevels + 1);
            if (run >= 2) levels_[0].Prefetch(PairNumbering::Pack(previous, id));
            previous = id;
            if (taken < kLevels) head_.push_back(id);
            Pending& slot = ring[taken % kRing];
            slot.word = id;
            slot.run = run;
            ++taken;
            countDue(taken);
        }
        for (std::size_t time = taken + 1; time <= taken + kLevels * kLag; ++time) countDue(time);
        for (std::size_t i = taken - std::min(taken, kLevels); i < taken; ++i)
            tail_.push_back(ring[i % kRing].word);
    }

    // One word (or a word that is not listed) after the `run` before it:
    // ids[k] is the (k + 1)-gram that ends at the latest word. Count does
    // the same, spread over its pipeline; this plain form serves the few
    // words around a cut.
    void Step(std::uint32_t id, std::array<std::uint32_t, kLongestNGram>& ids, std::size_t& run) {
        if (id == kUnlisted) {
            run = 0;
            return;
        }
        run = std::min(run + 1, n_);
        // Longest first: each level extends the shorter gram of the word before.
        for (std::size_t k = run - 1; k > 0; --k) {
            ids[k] = levels_[k - 1].Number(PairNumbering::Pack(ids[k - 1], id));
        }
        ids[0] = id;
    }

    Words words_;
    std::size_t n_;
    ListedWordTest listed_;
    // levels_[k] numbers the (k + 2)-grams.
    std::vector<PairNumbering> levels_;
    // The first and the last n-1 ids the n-gram step was given, word
    // entries or kUnlisted: what the grams across a cut are made of.
    std::vector<std::uint32_t> head_;
    std::vector<std::uint32_t> tail_;
};

}  // namespace vocabra
