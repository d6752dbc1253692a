// Counting on several threads in small blocks, which the threads take over
// from each other as they finish, against a plain count of the same text:
// each folded word once, in first-met order, with its latest spelling and
// its count. Words of one length, chosen by the input, are turned down, and
// so are words outside a range of lengths that the count passes over. A
// valid UTF-8 text is also counted under the Unicode rule, in blocks cut
// after line feeds, against one pass over it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "parallel_count.h"
#include "plain_words.h"
#include "unicode_folder.h"
#include "unicode_word_counter.h"
#include "unicode_word_iterator.h"
#include "utf8.h"
#include "word_extraction.h"

using namespace vocabra;
using namespace vocabra::fuzz;

namespace {

struct PlainEntry {
    std::string spelling;
    std::uint64_t count = 0;
};

std::string FoldAscii(std::string_view word) {
    std::string folded(word);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::vector<PlainEntry> PlainCount(std::string_view text, bool digitsSeparate, std::size_t turnedDownLength,
                                   ByteLengthRange lengths) {
    std::vector<PlainEntry> entries;
    std::map<std::string, std::size_t> places;
    for (const std::string_view word : PlainWords(text, digitsSeparate)) {
        if (word.size() == turnedDownLength || word.size() < lengths.shortest || word.size() > lengths.longest) {
            continue;
        }
        const auto [place, isNew] = places.try_emplace(FoldAscii(word), entries.size());
        if (isNew) entries.emplace_back();
        PlainEntry& entry = entries[place->second];
        entry.spelling = std::string(word);
        ++entry.count;
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const unsigned threads = input.ConsumeIntegralInRange(1u, 4u);
    const std::size_t blockBytes = input.ConsumeIntegralInRange<std::size_t>(1, 64);
    const bool digitsSeparate = input.ConsumeBool();
    const std::size_t turnedDownLength = input.ConsumeIntegralInRange<std::size_t>(0, 12);
    ByteLengthRange lengths;
    if (input.ConsumeBool()) {
        lengths.shortest = input.ConsumeIntegralInRange<std::size_t>(0, 8);
        lengths.longest = input.ConsumeIntegralInRange<std::size_t>(0, 16);
    }
    const std::string text = input.ConsumeRemainingBytesAsString();

    // Asked about a word outside the range, the verdict would be wrong.
    const WordVerdict listed = [turnedDownLength, lengths](std::string_view word) {
        Check(lengths.Holds(word.size()), "a word outside the range asked about");
        return word.size() != turnedDownLength;
    };
    const DelimiterTable& delimiters = digitsSeparate ? WordDelimitersWithDigits() : WordDelimiters();
    const WordTally tally = CountWordsInParallel(text, delimiters, listed, threads, blockBytes, lengths);

    const std::vector<PlainEntry> expected = PlainCount(text, digitsSeparate, turnedDownLength, lengths);
    Check(tally.Size() == expected.size(), "number of distinct words");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Check(tally.Spelling(i) == expected[i].spelling, "first-met order and latest spelling");
        Check(tally.Count(i) == expected[i].count, "count");
    }

    // The Unicode rule's count, cut after line feeds, against one pass of
    // its word iterator over the whole text.
    if (!IsValidUtf8(text)) return 0;
    // The parts judge their words on their own, which only a verdict that
    // gives every spelling of a word one answer allows: here, by the length
    // of the folded form.
    const WordVerdict byLength = [turnedDownLength](std::string_view word) {
        return FoldUnicodeWord(word).size() != turnedDownLength;
    };
    const bool ignoreNumbers = digitsSeparate;
    const UnicodeWordTally unicode = CountUnicodeWordsInParallel(text, ignoreNumbers, byLength, threads, blockBytes);
    UnicodeWordTally onePass;
    UnicodeWordCounter counter(onePass);
    UnicodeWordIterator words(text);
    UnicodeWord word{};
    while (words.Next(word)) {
        if (word.hasLetter || !ignoreNumbers) counter.Add(word.text, word.ascii, text.data() + text.size(), byLength);
    }
    Check(unicode.Size() == onePass.Size(), "number of distinct Unicode words");
    for (std::size_t i = 0; i < onePass.Size(); ++i) {
        Check(unicode.Spelling(i) == onePass.Spelling(i), "Unicode first-met order and latest spelling");
        Check(unicode.Count(i) == onePass.Count(i), "Unicode count");
    }
    return 0;
}
