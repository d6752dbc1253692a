// Word scanning: the scanner, WordAt and WordAtNoDigits and the
// space-separated count against a byte-by-byte split. libFuzzer hands over a
// heap block of exactly the input's size, so any read past the text shows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "plain_words.h"
#include "word_extraction.h"

using namespace vocabra;
using namespace vocabra::fuzz;

namespace {

std::vector<std::string_view> SplitWith(std::string_view text, const DelimiterTable& table) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || table[static_cast<unsigned char>(text[i])]) {
            if (i > start) words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Check(CountSpaceSeparatedWords(text) == PlainSpaceSeparatedCount(text),
          "space-separated count");

    for (const bool digitsSeparate : {false, true}) {
        const auto expected = PlainWords(text, digitsSeparate);
        const DelimiterTable& table =
            digitsSeparate ? WordDelimitersWithDigits() : WordDelimiters();
        for (int c = 0; c < 256; ++c) {
            Check(table[c] == IsPlainDelimiter(static_cast<unsigned char>(c), digitsSeparate),
                  "delimiter table");
        }

        WordScanner scanner(text, table);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const std::string_view word = scanner.Next();
            // The same bytes in the same place, not just equal contents.
            Check(word.data() == expected[i].data() && word.size() == expected[i].size(),
                  "scanner word");
        }
        Check(scanner.Next().empty() && scanner.Next().empty(), "scanner stops at the end");

        const auto wordAt = [&](std::size_t position) {
            return digitsSeparate ? WordAtNoDigits(text, position) : WordAt(text, position);
        };
        const auto expectedAt = [&](std::size_t position) {
            return position >= 1 && position <= expected.size() ? expected[position - 1]
                                                                : std::string_view{};
        };
        // WordAt scans from the start each time: a few positions, not all.
        const std::size_t n = expected.size();
        for (const std::size_t position :
             {std::size_t{0}, std::size_t{1}, n / 2, n, n + 1, n + 2}) {
            const std::string_view word = wordAt(position);
            Check(word == expectedAt(position) &&
                      (word.empty() || word.data() == expectedAt(position).data()),
                  "WordAt");
        }

        // Skipping words lands where walking them one by one does.
        if (n > 0) {
            WordScanner skipper(text, table);
            Check(skipper.Skip(n - 1) && skipper.Next().data() == expected.back().data(), "Skip");
            Check(!skipper.Skip(1), "Skip past the end");
        }
    }

    // Any other table takes the scanner's byte-by-byte path: the standard
    // delimiters with the input's first four bytes switched over.
    DelimiterTable table = WordDelimiters();
    for (std::size_t k = 0; k < 4 && k < size; ++k) table[data[k]] = !table[data[k]];
    const auto expected = SplitWith(text, table);
    WordScanner scanner(text, table);
    for (const std::string_view word : expected) {
        const std::string_view scanned = scanner.Next();
        Check(scanned.data() == word.data() && scanned.size() == word.size(),
              "scanner with another table");
    }
    Check(scanner.Next().empty(), "scanner with another table stops at the end");

    // Longer than libFuzzer's inputs, so the space count's byte-wide
    // counters fill up and are folded into the total.
    if (size > 0) {
        std::string repeated;
        while (repeated.size() < 9000) repeated.append(text);
        Check(CountSpaceSeparatedWords(repeated) == PlainSpaceSeparatedCount(repeated),
              "space-separated count of a long text");
    }
    return 0;
}
