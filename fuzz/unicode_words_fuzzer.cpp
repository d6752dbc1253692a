// The Unicode rule's words: the iterator, which segments stretches of ASCII
// with its own rules and hands the rest to ICU, against ICU alone over the
// whole text in UTF-16 (U+2019 read as an apostrophe), segment by segment,
// or over UTF-8 where ICU cuts the two otherwise.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "icu_alone_words.h"
#include "unicode_word_iterator.h"
#include "utf8.h"

using namespace vocabra;
using namespace vocabra::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!IsValidUtf8(text)) return 0;
    std::vector<testsupport::IcuWord> words;
    UnicodeWordIterator iterator(text);
    UnicodeWord word{};
    while (iterator.Next(word)) {
        Check(word.text.data() == text.data() + word.offset, "a word's text is where its offset says");
        words.push_back({word.offset, word.text.size(), word.hasLetter});
        Check(words.size() <= size, "more words than bytes");
    }
    Check(!iterator.Next(word), "an exhausted iterator stays exhausted");
    // Where ICU cuts the text otherwise over UTF-8 than over UTF-16, the
    // iterator, which gives it UTF-8, must agree with ICU over UTF-8.
    Check(words == testsupport::IcuAloneWords(text) || words == testsupport::IcuAloneWordsOverUtf8(text),
          "the words of ICU alone");
    return 0;
}
