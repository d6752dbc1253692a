/*
 * Checks that work divided among threads gives the same answer as one pass over the text, for word
 * counts under two word rules, space-separated counts and UTF-8 validation. For word counts, a
 * loop in this code builds the expected list of spellings and counts, and the parallel call is
 * repeated over several thread counts and block sizes and compared with it, order included. The
 * other checks take their one-pass answer from the library's own serial functions. The remaining
 * tests cover what a split can disturb: where cuts fall, which exception comes out, threads that
 * cannot start or lag behind, and spellings that outlive their text.
 */
#include "parallel_count.h"

#include "unicode_word_counter.h"
#include "unicode_word_iterator.h"
#include "unprivileged_user.h"
#include "utf8.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <random>
#include <system_error>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vocabra {
namespace {

using Listed = std::vector<std::pair<std::string, std::uint64_t>>;

// Copies the entries in index order, so comparing two of these lists checks the order of the words
// and the chosen spelling as well as the counts. The strings are owned by the list and do not
// depend on the tally afterwards.
Listed Contents(const WordTally& tally) {
    Listed listed;
    for (std::size_t i = 0; i < tally.Size(); ++i) listed.emplace_back(tally.Spelling(i), tally.Count(i));
    return listed;
}

// The plain one-pass count that every split must reproduce.
Listed CountInOnePass(std::string_view text, const DelimiterTable& delimiters, const WordVerdict& listed) {
    WordTally tally;
    WordScanner scanner(text, delimiters);
    // Next() signals the end with an empty view, so the loop needs no separate end flag.
    for (std::string_view word = scanner.Next(); !word.empty(); word = scanner.Next()) {
        // Looking in the tally first means the verdict is asked only about words not yet listed. A
        // refused word is not remembered here and is asked about again at its next appearance, so
        // the reference needs a verdict that answers the same way each time.
        if (const auto i = tally.Find(word); i != WordTally::npos) {
            tally.Increment(i, word);
        } else if (!listed || listed(word)) {
            tally.Insert(word);
        }
    }
    return Contents(tally);
}

// Counts bytes, not characters: a lone two-byte "\xc3\xa9" is refused, while "\xc3\xa9t\xc3\xa9",
// three characters in five bytes, passes.
bool LongerThanTwo(std::string_view word) { return word.size() > 2; }

// Tiny blocks make many of them, and threads take over each other's.
void ExpectSameAsOnePass(const std::string& text, const DelimiterTable& delimiters, const WordVerdict& listed,
                         std::initializer_list<std::size_t> blockSizes = {kCountingBlockBytes, 1, 29}) {
    // The expected list depends on neither threads nor blocks, so one serves all the combinations.
    // One thread is among them, which tests the division into blocks without any competition
    // between threads.
    const Listed expected = CountInOnePass(text, delimiters, listed);
    for (unsigned threads = 1; threads <= 5; ++threads) {
        for (const std::size_t blockBytes : blockSizes) {
            EXPECT_EQ(Contents(CountWordsInParallel(text, delimiters, listed, threads, blockBytes)), expected)
                << threads << " threads, blocks of " << blockBytes << " on \"" << text.substr(0, 60) << "\"";
        }
    }
}

TEST(ParallelCount, EdgeTextsCountAsInOnePass) {
    const std::string texts[] = {
        "",
        " ",
        "...,;",
        "word",
        "a b",
        "The the THE tHe",
        // One word longer than any part: no delimiter to cut at.
        std::string(1000, 'x'),
        // The latest spelling comes from the last part holding the word.
        "Alpha beta gamma delta ALPHA epsilon zeta eta theta alpha",
        "caf\xc3\xa9 CAF\xc3\xa9 caf\xc3\xa9 \xc3\xa9t\xc3\xa9 \xc3\x89T\xc3\x89",
        "abc123def 42 4 2 abc 123",
        "line\r\nbreaks\rand\nends\n\n",
        "a-b e-mail don't 2+2=4 Hello! Hello",
        "  leading and trailing  ",
    };
    for (const std::string& text : texts) {
        // An empty verdict lists every word. The second call changes both the delimiters and the
        // filter, so refused words also cross the cuts.
        ExpectSameAsOnePass(text, WordDelimiters(), {});
        ExpectSameAsOnePass(text, WordDelimitersWithDigits(), LongerThanTwo);
    }
}

TEST(ParallelCount, RandomTextsCountAsInOnePass) {
    // A fixed seed makes the generator yield the same sequence on each run, so a failing text can
    // be produced again.
    std::mt19937 random(7);
    const std::string pieces[] = {"a", "A", "ab", "AB", "Ab", "abc", "ABCDEFGHIJ", "abcdefghij",
                                  "x1", "42", "\xc3\xa9", "\xc3\x89", "zz", "ZZZZZZZZZZZZZZZZZ", "q"};
    const std::string gaps[] = {" ", "  ", "\n", ",", "'", "\r\n", ".", "-"};
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const int words = static_cast<int>(random() % 300);
        for (int w = 0; w < words; ++w) {
            text += pieces[random() % std::size(pieces)];
            // About one word in four gets no gap after it and fuses with the next piece: "ab"
            // followed by "zz" becomes "abzz". This gives words longer than the listed pieces, and
            // a tiny block can end in the middle of one.
            if (random() % 4 != 0) text += gaps[random() % std::size(gaps)];
        }
        // Even rounds keep the default block size, odd rounds draw one from 1 to 40 bytes, so that
        // blocks may be shorter than a single word.
        const std::size_t blockBytes = round % 2 == 0 ? kCountingBlockBytes : 1 + random() % 40;
        ExpectSameAsOnePass(text, WordDelimiters(), {}, {blockBytes});
        ExpectSameAsOnePass(text, WordDelimitersWithDigits(), LongerThanTwo, {blockBytes});
    }
}

// A user's limit on processes, or too little memory for another stack, keeps
// threads from starting: the caller's thread then counts their parts.
TEST(ParallelCount, WithoutThreadsToBeHadTheCallerCountsEveryPart) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "word" + std::to_string(i % 97) + (i % 7 == 0 ? "\n" : " ");
    // Worked out before the limit is set, so the reference does not depend on it.
    const Listed expected = CountInOnePass(text, WordDelimiters(), {});
    testsupport::RunAsTestUser([&] {
        const rlimit none{0, 0};
        // Both the soft and the hard limit go to zero, and an ordinary user cannot raise a hard
        // limit again. The test user matters because a privileged process may be exempt from this
        // limit.
        ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &none), 0);
        // Proves that the limit really bites. If a thread could still start, the comparisons below
        // would pass without having tested the fallback.
        EXPECT_THROW(std::thread([] {}), std::system_error);
        for (unsigned threads = 2; threads <= 4; ++threads) {
            EXPECT_EQ(Contents(CountWordsInParallel(text, WordDelimiters(), {}, threads, 64)), expected) << threads;
        }
        EXPECT_TRUE(IsValidUtf8InParallel(text, 3));
        // The loop above wrote 5000 words, each followed by exactly one space or line feed, hence
        // 5000.
        EXPECT_EQ(CountSpaceSeparatedWordsInParallel(text, 3), 5000u);
    });
}

TEST(ParallelCount, SpaceSeparatedWordsCountAsInOnePass) {
    std::mt19937 random(5);
    const std::string pieces[] = {" ", "  ", "\r\n", "\n", "\r", "a", "bc", "\t", ",", "\xc3\xa9"};
    std::vector<std::string> texts = {"", " ", "a", "  a", "a  ", "\r\n\r\n", "a b", " a b "};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        // Pieces are joined without a gap, so "a" and "bc" make one word and a "\r" before a "\n"
        // makes a CR LF pair that a cut could separate.
        for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        for (unsigned threads = 1; threads <= 5; ++threads) {
            // The reference is the library's serial function, so this shows that the two agree,
            // not that either has the right notion of a word.
            EXPECT_EQ(CountSpaceSeparatedWordsInParallel(text, threads), CountSpaceSeparatedWords(text))
                << threads << " threads on \"" << text << "\"";
        }
    }
}

TEST(ParallelCount, Utf8CheckAsInOnePass) {
    // Large enough to be split; the fault sits at, before or after a cut.
    const std::string good = std::string(1 << 20, 'a') + "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
    // 1048576 letters and characters of two, three and four bytes make 1048585 bytes, so size / 2
    // is 524292. The positions around it allow for the few bytes that an insertion adds to the
    // length and thus to the midpoint.
    const std::size_t size = good.size();
    std::vector<std::pair<std::string, bool>> cases = {{good, true}};
    // With a valid base text, a case can turn invalid only through what is inserted into it.
    ASSERT_TRUE(IsValidUtf8(good));
    for (const std::size_t at : {std::size_t{0}, size / 2 - 1, size / 2, size / 2 + 1, size / 3, size - 1}) {
        // In turn: a continuation byte without a lead, a lead without its continuation, a
        // three-byte character cut short, an encoded surrogate, which UTF-8 forbids, and four
        // continuation bytes, one more than any character can have.
        for (const char* fault : {"\x80", "\xc3", "\xe2\x82", "\xed\xa0\x80", "\x80\x80\x80\x80"}) {
            std::string text = good;
            text.insert(at, fault);
            cases.emplace_back(text, IsValidUtf8(text));
        }
        // A character that may stand across a cut.
        std::string text = good;
        text.insert(at, "\xf0\x9f\x98\x80");
        // The expected answer is computed, not assumed to be true: at size - 1 even this whole
        // character breaks the text, because it lands before the last byte of the final four-byte
        // character.
        cases.emplace_back(text, IsValidUtf8(text));
    }
    for (const auto& [text, valid] : cases) {
        for (unsigned threads = 1; threads <= 4; ++threads) {
            EXPECT_EQ(IsValidUtf8InParallel(text, threads), valid) << threads << " threads";
        }
    }
}

TEST(ParallelCount, PartsEndAtDelimitersOrTheEnd) {
    const std::string text = "one two  three,four five";
    // The text has 24 bytes, so quarters would end at 6, 12 and 18, inside "two", "three" and
    // "four". An unadjusted split would therefore fail the delimiter check below.
    const std::vector<std::size_t> ends = SplitAtDelimiters(text, WordDelimiters(), 4);
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_EQ(ends.back(), text.size());
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
        // Equal neighbours are allowed: they describe an empty part, which arises when a single
        // word spans more than one share.
        EXPECT_LE(ends[k], ends[k + 1]);
        if (ends[k] < text.size()) {
            // The byte at an inner end is itself the delimiter, so no word is divided. The cast is
            // needed because char may be signed, and a byte above 127 would then give a negative
            // index.
            EXPECT_TRUE(WordDelimiters()[static_cast<unsigned char>(text[ends[k]])]) << ends[k];
        }
    }
}

TEST(ParallelCount, PartsFollowTheirShares) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "word ";
    // The expected ends are running sums of the shares. For 0.7, 0.1 and 0.2 of these 5000 bytes
    // they are 3500, 4000 and 5000; a share of zero gives an empty part.
    const struct {
        std::vector<double> shares;
        std::vector<double> expectedEnds;  // as fractions of the text
    } cases[] = {
        {{0.5, 0.5}, {0.5, 1.0}},
        {{0.2, 0.8}, {0.2, 1.0}},
        {{0.7, 0.1, 0.2}, {0.7, 0.8, 1.0}},
        {{1.0, 0.0}, {1.0, 1.0}},
    };
    for (const auto& c : cases) {
        const std::vector<std::size_t> ends = SplitAtDelimiters(text, WordDelimiters(), c.shares);
        ASSERT_EQ(ends.size(), c.shares.size());
        for (std::size_t k = 0; k < ends.size(); ++k) {
            // A cut moves on to the next delimiter, at most one word on.
            const double wanted = c.expectedEnds[k] * static_cast<double>(text.size());
            // One byte of slack below absorbs rounding: 0.7 + 0.1 in doubles is slightly under
            // 0.8, so the second cut may start from 3999 instead of 4000. Five bytes above are one
            // "word " in full.
            EXPECT_GE(static_cast<double>(ends[k]), wanted - 1) << k;
            EXPECT_LE(static_cast<double>(ends[k]), wanted + 5) << k;
            if (ends[k] < text.size()) {
                EXPECT_EQ(text[ends[k]], ' ') << k;
            }
        }
    }
}

TEST(ParallelCount, AnErrorOfTheVerdictReachesTheCaller) {
    const WordVerdict failing = [](std::string_view word) -> bool {
        if (word == "bad") throw std::runtime_error("bad word");
        return true;
    };
    // An exception that escapes a std::thread's function ends the process, so one thrown while
    // another thread counts has to be caught there and thrown again in the caller.
    EXPECT_THROW(CountWordsInParallel("good good bad good", WordDelimiters(), failing, 2), std::runtime_error);
}

// Under both rules: lines, so that the Unicode rule's count has cuts too.
TEST(ParallelCount, TheFirstErrorInTheTextIsTheOneThatComesOut) {
    const WordVerdict failing = [](std::string_view word) -> bool {
        if (word.starts_with("bad")) throw std::runtime_error(std::string(word));
        return true;
    };
    // "bad1" starts at byte 2000, "bad2" at 4005 and "bad3" at 4010. With several threads a later
    // part may fail before the first one gets to "bad1", yet the result must not depend on who
    // fails first.
    std::string text;
    for (int i = 0; i < 400; ++i) text += i % 3 == 0 ? "good\n" : "good ";
    text += "bad1 ";
    for (int i = 0; i < 400; ++i) text += i % 3 == 0 ? "fine\n" : "fine ";
    text += "bad2\nbad3";
    // The two counting functions take different arguments; wrapping them to one signature lets the
    // same loops drive both.
    const std::function<void(unsigned, std::size_t)> counts[] = {
        [&](unsigned threads, std::size_t blockBytes) {
            CountWordsInParallel(text, WordDelimiters(), failing, threads, blockBytes);
        },
        [&](unsigned threads, std::size_t blockBytes) {
            CountUnicodeWordsInParallel(text, false, failing, threads, blockBytes);
        },
    };
    for (const auto& count : counts) {
        for (unsigned threads = 1; threads <= 4; ++threads) {
            for (const std::size_t blockBytes : {std::size_t{7}, std::size_t{100}, kCountingBlockBytes}) {
                try {
                    count(threads, blockBytes);
                    // Reached only if the count returned normally, which would mean the error was
                    // lost.
                    ADD_FAILURE() << "no error with " << threads << " threads, blocks of " << blockBytes;
                } catch (const std::runtime_error& error) {
                    EXPECT_STREQ(error.what(), "bad1") << threads << " threads, blocks of " << blockBytes;
                }
            }
        }
    }
}

TEST(ParallelCount, AThreadThatIsHeldUpHasItsWorkTakenOver) {
    // The verdict is slow only on the words at the start of the text, so the
    // first thread falls behind and the others take over its blocks.
    std::string text;
    // The 300 words are distinct, so the answer for one does not spare the wait for another:
    // asking about them all sleeps for at least 60 ms. The capitalised forms further on do not
    // match the lower-case prefix and cost no wait.
    for (int i = 0; i < 300; ++i) text += "slow" + std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
    for (int i = 0; i < 3000; ++i) text += "quick" + std::to_string(i % 500) + " Slow" + std::to_string(i % 300) + " ";
    const WordVerdict listed = [](std::string_view word) {
        if (word.starts_with("slow")) std::this_thread::sleep_for(std::chrono::microseconds(200));
        // Refuses six-byte words such as "slow10" and "quick0". Length is the same for both
        // capitalisations, so the answer does not depend on which form a thread meets first.
        return word.size() != 6;
    };
    const Listed expected = CountInOnePass(text, WordDelimiters(), listed);
    for (unsigned threads = 2; threads <= 4; ++threads) {
        EXPECT_EQ(Contents(CountWordsInParallel(text, WordDelimiters(), listed, threads, 64)), expected)
            << threads << " threads";
    }
}

TEST(ParallelCount, WordsOutsideTheLengthRangeAreNotAskedAbout) {
    // The verdict fails on any word it should never be asked about.
    const WordVerdict listed = [](std::string_view word) -> bool {
        if (word.size() < 3 || word.size() > 5) throw std::runtime_error("asked about " + std::string(word));
        return word[0] != 'c' && word[0] != 'C';
    };
    // The same filter with the length limits built in and no exception. The reference has no range
    // argument, so it must be able to ask about words of any length.
    const WordVerdict plain = [](std::string_view word) {
        return word.size() >= 3 && word.size() <= 5 && word[0] != 'c' && word[0] != 'C';
    };
    std::mt19937 random(11);
    // One and two bytes are too short, six and eighteen too long. "ccc" is within the range but
    // refused by its letter, and "\xc3\xa9t\xc3\xa9" has exactly five bytes, the upper limit.
    const std::string pieces[] = {"a", "Bb", "ccc", "CCC", "dddd", "Eeeee", "ffffff", "GGGGGGGGGGGGGGGGGG", "\xc3\xa9t\xc3\xa9"};
    for (int round = 0; round < 40; ++round) {
        std::string text;
        for (int w = static_cast<int>(random() % 200); w > 0; --w) text += pieces[random() % std::size(pieces)] + " ";
        const Listed expected = CountInOnePass(text, WordDelimiters(), plain);
        for (unsigned threads = 1; threads <= 3; ++threads) {
            for (const std::size_t blockBytes : {std::size_t{1}, std::size_t{37}, kCountingBlockBytes}) {
                // Both limits are inclusive: words of three and of five bytes must still be
                // listed, and a word outside the range that reached the verdict would surface as
                // an exception.
                EXPECT_EQ(Contents(CountWordsInParallel(text, WordDelimiters(), listed, threads, blockBytes,
                                                        ByteLengthRange{3, 5})),
                          expected)
                    << threads << " threads, blocks of " << blockBytes;
            }
        }
    }
}

using UnicodeListed = std::vector<std::pair<std::string, std::uint64_t>>;

UnicodeListed Contents(const UnicodeWordTally& tally) {
    UnicodeListed listed;
    for (std::size_t i = 0; i < tally.Size(); ++i) listed.emplace_back(tally.Spelling(i), tally.Count(i));
    return listed;
}

// The Unicode rule's plain one-pass count.
UnicodeListed CountUnicodeInOnePass(std::string_view text, bool ignoreNumbers, const WordVerdict& listed) {
    UnicodeWordTally tally;
    UnicodeWordCounter counter(tally);
    UnicodeWordIterator words(text);
    UnicodeWord word{};
    while (words.Next(word)) {
        // Words without a letter, such as "42", are dropped before the counter sees them, so they
        // neither enter the tally nor reach the verdict.
        if (!word.hasLetter && ignoreNumbers) continue;
        // The lambda tests for an empty verdict first, because calling an empty std::function
        // throws. This reference uses the library's own counter and iterator, so it vouches for
        // the split and not for the word rule itself.
        counter.Add(word.text, word.ascii, text.data() + text.size(),
                    [&](std::string_view w) { return !listed || listed(w); });
    }
    return Contents(tally);
}

// Cuts fall after line feeds; around them stand what the word boundaries
// treat specially: CR LF, marks and joiners after a line feed, runs of
// Chinese the dictionary segments, flags, digits and apostrophes.
TEST(ParallelCount, UnicodeTextsCountAsInOnePass) {
    std::mt19937 random(13);
    const std::string pieces[] = {
        "word", "Word", "WORD", "\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89", "e\xcc\x81t\xc3\xa9", "Stra\xc3\x9f" "e",
        "STRASSE", "don't", "don\xe2\x80\x99t", "3.14", "1,000", "42", "a1",
        "\xe6\x88\x91\xe4\xbb\xac\xe5\xad\xa6\xe4\xb9\xa0",  // a run the dictionary segments
        "\xf0\x9f\x87\xab\xf0\x9f\x87\xb7", "\xcc\x81", "\xe2\x80\x8d", "\xd0\x9c\xd0\xb8\xd1\x80"};
    const std::string gaps[] = {" ", "\n", "\r\n", "\r", "\n\n", ", ", "\n\xcc\x81", "\n\xe2\x80\x8d", ""};
    const WordVerdict longerThanTwo = [](std::string_view word) { return word.size() > 2; };
    for (int round = 0; round < 60; ++round) {
        std::string text;
        for (int w = static_cast<int>(random() % 200); w > 0; --w) {
            text += pieces[random() % std::size(pieces)];
            // An empty gap fuses neighbours, and a gap that ends in a mark or joiner puts it
            // straight after a line feed, where a cut may fall.
            text += gaps[random() % std::size(gaps)];
        }
        for (const bool ignoreNumbers : {false, true}) {
            for (const WordVerdict& listed : {WordVerdict{}, longerThanTwo}) {
                const UnicodeListed expected = CountUnicodeInOnePass(text, ignoreNumbers, listed);
                for (unsigned threads = 1; threads <= 3; ++threads) {
                    for (const std::size_t blockBytes : {std::size_t{1}, std::size_t{23}, kUnicodeCountingBlockBytes}) {
                        EXPECT_EQ(Contents(CountUnicodeWordsInParallel(text, ignoreNumbers, listed, threads, blockBytes)),
                                  expected)
                            << threads << " threads, blocks of " << blockBytes << ", round " << round;
                    }
                }
            }
        }
    }
}

// Joined tallies keep their spellings, those a tally copied out included.
TEST(UnicodeWordTally, AppendKeepsOrderCountsAndLatestSpellings) {
    const std::string first = "\xc3\xa9t\xc3\xa9 Word";
    std::string second = "word \xc3\x89T\xc3\x89 new";
    UnicodeWordTally earlier;
    UnicodeWordTally later;
    for (const auto& [tally, text] : {std::pair{&earlier, std::string_view(first)}, std::pair{&later, std::string_view(second)}}) {
        UnicodeWordCounter counter(*tally);
        UnicodeWordIterator words(text);
        UnicodeWord word{};
        while (words.Next(word)) counter.Add(word.text, word.ascii, text.data() + text.size(), [](std::string_view) { return true; });
    }
    // Has to come before the text is overwritten, while the spellings can still be read from it.
    later.KeepSpellings();
    // The same length fits the existing buffer, so the bytes are replaced in place and a spelling
    // still pointing there would come out as '#' signs.
    second.assign(second.size(), '#');  // the text the later tally came from is gone
    earlier.Append(later);
    // The earlier tally sets the order and "new" joins at the end. Counts add up, 1 + 1 for both
    // shared words, and the later tally supplies their spellings.
    EXPECT_EQ(Contents(earlier), (UnicodeListed{{"\xc3\x89T\xc3\x89", 2}, {"word", 2}, {"new", 1}}));
}

TEST(WordCounter, AsksTheVerdictOncePerDistinctWordUntilItChanges) {
    WordTally tally;
    int asked = 0;
    const auto longerThanOne = [&asked](std::string_view word) {
        ++asked;
        return word.size() > 1;
    };
    WordCounter counter(tally);
    const std::string text = "a ab a A ab a";
    WordScanner scanner(text, WordDelimiters());
    for (std::string_view word = scanner.Next(); !word.empty(); word = scanner.Next()) {
        counter.Add(word, text.data() + text.size(), longerThanOne);
    }
    EXPECT_EQ(asked, 2);  // "a" once (turned down, all its forms alike), "ab" once
    EXPECT_EQ(Contents(tally), (Listed{{"ab", 2}}));

    // Under a new verdict a word turned down before is tested again.
    counter.ForgetRejected();
    // The view points into text, so that it and the end pointer passed with it belong to the same
    // buffer. The four earlier appearances of "a" are not made up for: its count starts at 1.
    counter.Add(std::string_view(text.data(), 1), text.data() + text.size(),
                [](std::string_view) { return true; });
    EXPECT_EQ(Contents(tally), (Listed{{"ab", 2}, {"a", 1}}));
}

}  // namespace
}  // namespace vocabra
