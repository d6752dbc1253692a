/*
 * Finds the places where a word stands in a text, cuts the context around them and orders them by
 * the words beside them. The constructor collects the hits in text order, through the byte scanner
 * or the Unicode iterator as the rule asks; a query the rule does not take as one word leaves no
 * hits. Left, Right and Line read the text by a hit's index, and Sort rearranges the hits, so an
 * index may name another hit afterwards. Sort first gives context words ids, then turns the ids
 * into collation ranks and compares those.
 */
#include "concordance.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string>

#include "character_steps.h"
#include "collation.h"
#include "line_breaks.h"
#include "unicode_folder.h"
#include "unicode_word_iterator.h"
#include "unicode_word_tally.h"
#include "utf8.h"
#include "word_tally.h"

namespace vocabra {
namespace {

// The line of each hit, counted on from the one before: hits come in text order.
class LineTracker {
public:
    // `offset` must not be smaller than in the call before. Only the stretch since then is
    // counted, so all calls together read the text once.
    std::uint32_t LineAt(std::string_view text, std::size_t offset) {
        line_ += LineBreaksBetween(text, countedTo_, offset);
        countedTo_ = offset;
        return static_cast<std::uint32_t>(line_);
    }

private:
    std::size_t line_ = 1;
    std::size_t countedTo_ = 0;
};

// `word` with A to Z lowered equals `folded`.
bool SameAsciiFolded(std::string_view word, std::string_view folded) {
    // Only `word` is lowered here: a capital left in `folded` would never match.
    if (word.size() != folded.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (FoldAsciiByte(word[i]) != folded[i]) return false;
    }
    return true;
}

// The context as shown: every line break and TAB becomes one blank.
std::string Shown(std::string_view context) {
    std::string shown;
    shown.reserve(context.size());
    for (std::size_t i = 0; i < context.size(); ++i) {
        const char c = context[i];
        // Steps over the LF while `c` still holds the CR, so the pair gives one blank.
        if (c == '\r' && i + 1 < context.size() && context[i + 1] == '\n') ++i;
        // With TABs replaced, a context cannot add a field to the TAB-separated line that Line
        // builds.
        shown += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    }
    return shown;
}

constexpr std::size_t kSortDepth = 3;

// The ranks hold word ids while the context is being named and collation ranks after that. Zero
// means no word in both, and sorts before every word.
struct SortEntry {
    std::array<std::uint32_t, kSortDepth> ranks;  // 0: no word there
    // The hit's index in the list as it stood before sorting.
    std::uint32_t hit;
};

bool SortsRight(KwicSort order) {
    return order == KwicSort::Right1 || order == KwicSort::Right2 || order == KwicSort::Right3;
}

// 1 for 1R and 1L, and so on.
std::size_t SortPosition(KwicSort order) {
    switch (order) {
        case KwicSort::Right1:
        case KwicSort::Left1:
            return 1;
        case KwicSort::Right2:
        case KwicSort::Left2:
            return 2;
        case KwicSort::Right3:
        case KwicSort::Left3:
            return 3;
        case KwicSort::TextOrder:
            break;
    }
    // Text order has no position; Sort returns before it would ask for one.
    return 0;
}

// Names the words at sort positions `first` to kSortDepth of every hit in
// `entries` by ids (1 and up, 0 for none) and returns the sort key of the
// word of each id less one. The byte rule finds each word from the hit
// itself.
std::vector<std::string> NameByteContextWords(std::string_view text,
                                              const std::vector<ConcordanceHit>& hits,
                                              const WordSplitter& rule, bool right,
                                              std::size_t first, const TextCollator& collator,
                                              std::vector<SortEntry>& entries) {
    WordTally words;
    for (std::size_t h = 0; h < hits.size(); ++h) {
        SortEntry& entry = entries[h];
        std::size_t from = right ? hits[h].offset + hits[h].length : hits[h].offset;
        // Starts at the nearest word even when `first` is 2 or 3, because each word is found from
        // the one before it.
        for (std::size_t position = 1; position <= kSortDepth; ++position) {
            const std::string_view word =
                right ? rule.WordAfter(text, from) : rule.WordBefore(text, from);
            // The text has run out on this side; the ranks left over keep the zero that Sort put
            // there.
            if (word.empty()) break;
            // Going right, the search resumes at the end of the word found; going left, at its
            // start.
            from = static_cast<std::size_t>(word.data() - text.data()) + (right ? word.size() : 0);
            // For 2R `first` is 2: the nearest word is only stepped over, the second goes to
            // ranks[0], the third to ranks[1], and ranks[2] stays 0.
            if (position < first) continue;
            const WordTally::Key key = WordTally::MakeKey(word, text.data() + text.size());
            std::size_t id = words.Find(key);
            if (id == WordTally::npos) {
                words.Insert(key);
                // Relies on Insert adding the new word at the end.
                id = words.Size() - 1;
            }
            entry.ranks[position - first] = static_cast<std::uint32_t>(id) + 1;
        }
    }
    std::vector<std::string> keys(words.Size());
    for (std::size_t i = 0; i < words.Size(); ++i) keys[i] = collator.SortKey(words.Spelling(i));
    return keys;
}

// As NameByteContextWords, for the Unicode rule: its boundaries depend on
// the text before them, so its words are walked once from the start, and
// each hit takes the words around it as the walk passes.
std::vector<std::string> NameUnicodeContextWords(std::string_view text,
                                                 const std::vector<ConcordanceHit>& hits,
                                                 const WordSplitter& rule, bool right,
                                                 std::size_t first, const TextCollator& collator,
                                                 std::vector<SortEntry>& entries) {
    UnicodeWordTally words;
    const auto name = [&](std::size_t h, std::size_t position, const UnicodeWord& word) {
        if (position < first) return;
        const UnicodeWordTally::Key key =
            words.MakeKey(word.text, text.data() + text.size(), word.ascii);
        std::size_t id = words.Find(key);
        if (id == UnicodeWordTally::npos) {
            words.Insert(key, word.text);
            id = words.Size() - 1;
        }
        entries[h].ranks[position - first] = static_cast<std::uint32_t>(id) + 1;
    };

    // The hits in text order: the walk meets them so.
    std::vector<std::uint32_t> met(hits.size());
    std::iota(met.begin(), met.end(), std::uint32_t{0});
    // An earlier Sort may have left the hits in another order. Sorting indexes leaves the hits in
    // place, so entries[h] still belongs to hits[h].
    std::sort(met.begin(), met.end(),
              [&](std::uint32_t a, std::uint32_t b) { return hits[a].offset < hits[b].offset; });

    struct Waiting {
        std::uint32_t hit;
        std::size_t named;  // words after it named so far
    };
    std::vector<Waiting> waiting;  // hits still short of words to their right, oldest first
    std::array<UnicodeWord, kSortDepth> recent{};  // the latest words, as a ring
    std::size_t walked = 0;
    std::size_t next = 0;
    UnicodeWordIterator iterator(text);
    const bool ignoreNumbers = rule.IgnoresNumbers();
    // Ends as soon as every hit is met and none waits for more words, so the text after that is
    // not walked.
    for (UnicodeWord word{}; (next < met.size() || !waiting.empty()) && iterator.Next(word);) {
        // A word skipped here takes up no context position, just as FindUnicode does not take it
        // as a hit.
        if (ignoreNumbers && !word.hasLetter) continue;
        const bool isHit = next < met.size() && word.offset == hits[met[next]].offset;
        if (right) {
            // Comes before this word joins the waiting hits, so a hit never counts as its own
            // neighbour, yet it does count for the hits before it.
            for (Waiting& w : waiting) name(w.hit, ++w.named, word);
            std::erase_if(waiting, [](const Waiting& w) { return w.named == kSortDepth; });
            if (isHit) waiting.push_back({met[next], 0});
        } else if (isHit) {
            // Near the start of the text fewer than three words have passed, and the bound keeps
            // the subtraction below from wrapping.
            for (std::size_t position = 1; position <= std::min(kSortDepth, walked); ++position) {
                // With five words walked, position 1 reads slot 4 % 3 = 1, the fifth word, and
                // position 3 reads slot 2, the third.
                name(met[next], position, recent[(walked - position) % kSortDepth]);
            }
        }
        if (isHit) ++next;
        // Stored only after the hit has been handled, so `recent` holds just the words before it.
        recent[walked++ % kSortDepth] = word;
    }

    std::vector<std::string> keys(words.Size());
    for (std::size_t i = 0; i < words.Size(); ++i) keys[i] = collator.SortKey(words.Spelling(i));
    return keys;
}

}  // namespace

// Searches through KwicSortName, so both directions share one set of names. The match is exact:
// "1r" gives nothing.
std::optional<KwicSort> ParseKwicSort(std::string_view name) {
    for (const KwicSort order :
         {KwicSort::TextOrder, KwicSort::Right1, KwicSort::Right2, KwicSort::Right3,
          KwicSort::Left1, KwicSort::Left2, KwicSort::Left3}) {
        if (KwicSortName(order) == name) return order;
    }
    return std::nullopt;
}

std::string_view KwicSortName(KwicSort order) {
    switch (order) {
        case KwicSort::TextOrder:
            return "text";
        case KwicSort::Right1:
            return "1R";
        case KwicSort::Right2:
            return "2R";
        case KwicSort::Right3:
            return "3R";
        case KwicSort::Left1:
            return "1L";
        case KwicSort::Left2:
            return "2L";
        case KwicSort::Left3:
            return "3L";
    }
    return "text";
}

Concordance::Concordance(std::string_view text, std::string_view word, const WordSplitter& rule)
    : text_(text), rule_(rule) {
    if (!rule.IsOneWord(word)) return;
    if (rule.Rule() == WordRule::Unicode) {
        FindUnicode(word);
    } else {
        FindBytes(word);
    }
}

void Concordance::FindBytes(std::string_view word) {
    WordScanner scanner = rule_.Scanner(text_);
    LineTracker lines;
    for (std::string_view found = scanner.Next(); !found.empty(); found = scanner.Next()) {
        if (!rule_.SameWord(found, word)) continue;
        // The scanner's words are views into text_, so the distance between the pointers is the
        // offset.
        const auto offset = static_cast<std::size_t>(found.data() - text_.data());
        hits_.push_back({offset, static_cast<std::uint32_t>(found.size()), lines.LineAt(text_, offset)});
    }
}

void Concordance::FindUnicode(std::string_view word) {
    // An ASCII word folds to its bytes with A to Z lowered, so only the
    // other words need the folder.
    const std::string target = FoldUnicodeWord(word);
    const bool asciiTarget = IsAscii(target);
    UnicodeFolder folder;
    UnicodeWordIterator words(text_);
    LineTracker lines;
    const bool ignoreNumbers = rule_.IgnoresNumbers();
    for (UnicodeWord found{}; words.Next(found);) {
        if (ignoreNumbers && !found.hasLetter) continue;
        // An ASCII word cannot equal a target with other characters, so it needs no folding. A
        // word with other characters is folded even for an ASCII target, since Unicode case
        // folding can yield ASCII, as with the Kelvin sign and k.
        const bool same = found.ascii ? asciiTarget && SameAsciiFolded(found.text, target)
                                      : folder.Fold(found.text) == target;
        if (!same) continue;
        hits_.push_back({found.offset, static_cast<std::uint32_t>(found.text.size()),
                         lines.LineAt(text_, found.offset)});
    }
}

// `width` counts characters, not bytes, and a hit near the start of the text gets fewer. `index`
// must be below the number of hits.
std::string Concordance::Left(std::size_t index, std::size_t width) const {
    const std::size_t end = hits_[index].offset;
    const std::size_t begin = CharacterSteps(text_).Backward(end, width);
    return Shown(text_.substr(begin, end - begin));
}

std::string Concordance::Right(std::size_t index, std::size_t width) const {
    const std::size_t begin = hits_[index].offset + hits_[index].length;
    const std::size_t end = CharacterSteps(text_).Forward(begin, width);
    return Shown(text_.substr(begin, end - begin));
}

std::string Concordance::Line(std::size_t index, std::size_t width) const {
    std::string line = std::to_string(hits_[index].line);
    line.append("\t").append(Left(index, width));
    line.append("\t").append(Word(index));
    line.append("\t").append(Right(index, width));
    return line;
}

void Concordance::Sort(KwicSort order, const TextCollator& collator) {
    order_ = order;
    if (order == KwicSort::TextOrder) {
        std::sort(hits_.begin(), hits_.end(), [](const ConcordanceHit& a, const ConcordanceHit& b) {
            return a.offset < b.offset;
        });
        return;
    }
    const bool right = SortsRight(order);
    const std::size_t first = SortPosition(order);

    // Words are told apart as the rule tells them apart, and each distinct
    // word is collated once; the hits then sort by small numbers.
    std::vector<SortEntry> entries(hits_.size());
    for (std::size_t h = 0; h < hits_.size(); ++h) {
        entries[h].ranks.fill(0);
        entries[h].hit = static_cast<std::uint32_t>(h);
    }
    std::vector<std::string> keys =
        rule_.Rule() == WordRule::Unicode
            ? NameUnicodeContextWords(text_, hits_, rule_, right, first, collator, entries)
            : NameByteContextWords(text_, hits_, rule_, right, first, collator, entries);

    std::vector<std::size_t> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), std::size_t{0});
    std::sort(byKey.begin(), byKey.end(),
              [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    // Words the collation holds equal share a rank.
    std::vector<std::uint32_t> rankOf(keys.size() + 1, 0);
    std::uint32_t rank = 0;
    for (std::size_t k = 0; k < byKey.size(); ++k) {
        // Keys b, a, b for ids 1, 2, 3 give rankOf {0, 2, 1, 2}: a gets rank 1 and both b share
        // rank 2. Ranks start at 1, so slot 0 still means no word.
        if (k == 0 || keys[byKey[k]] != keys[byKey[k - 1]]) ++rank;
        rankOf[byKey[k] + 1] = rank;
    }
    // The ranks now stand for the keys, so their memory is given back before the hits are sorted
    // and copied.
    keys.clear();
    keys.shrink_to_fit();

    for (SortEntry& entry : entries) {
        for (std::uint32_t& r : entry.ranks) r = rankOf[r];
    }
    std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
        // The array compares from its first slot, so 1R looks at the nearest word, then the
        // second, then the third.
        if (a.ranks != b.ranks) return a.ranks < b.ranks;
        // Equal contexts fall back to text order, which makes the result independent of any
        // earlier sort.
        return hits_[a.hit].offset < hits_[b.hit].offset;
    });
    // The entries refer to positions in hits_, so the new order is built in a second list and
    // swapped in when complete.
    std::vector<ConcordanceHit> sorted;
    sorted.reserve(hits_.size());
    for (const SortEntry& entry : entries) sorted.push_back(hits_[entry.hit]);
    hits_.swap(sorted);
}

}  // namespace vocabra
