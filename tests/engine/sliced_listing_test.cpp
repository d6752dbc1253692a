// A window's listing of a large text counts slices of it on several threads
// between turns of the event loop. It must list exactly what the count word
// by word lists, also when an event changes something in between.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "fake_listing_host.h"
#include "fixed_locale_test.h"
#include "listing_run.h"

namespace vocabra {
namespace {

using testsupport::FakeListingHost;

// About 1.5 MB: several slices. Words in changing case (the latest spelling
// is listed), stop words, numbers glued to words, punctuation, short words
// the length filter drops.
std::string MixedText() {
    const std::vector<std::string> vocabulary = {
        "the", "The", "THE", "and", "of", "to", "a", "in", "that", "he",   "word",  "Word",
        "counter", "list", "seek", "frequency", "rank", "vowel", "rhythm", "x", "i", "cwm",
        "abc123", "42", "3.14", "it's", "don't", "e-mail", "caf\xc3\xa9", "CAF\xc3\x89", "na\xc3\xafve"};
    const std::vector<std::string> gaps = {" ", "  ", ", ", ". ", "\n", "\r\n", "; ", "!\n", " (", ") "};
    std::mt19937 random(11);
    std::string text;
    while (text.size() < 1500000) {
        // A long tail of rare words, so new words keep turning up.
        if (random() % 8 == 0) {
            text += "rare" + std::to_string(random() % 40000) + (random() % 2 ? "s" : "");
        } else {
            text += vocabulary[random() % vocabulary.size()];
        }
        text += gaps[random() % gaps.size()];
        // A stop word the length filter drops, first met in the second half
        // of the first slice.
        if (text.size() > 200000 && text.find("Overlongstopword") == std::string::npos) text += "Overlongstopword ";
    }
    return text;
}

struct HostSetup {
    const char* name;
    std::function<void(FakeListingHost&)> apply;
};

const std::vector<HostSetup>& Setups() {
    static const std::vector<HostSetup> setups = {
        {"plain", [](FakeListingHost&) {}},
        {"length and vowel filters",
         [](FakeListingHost& h) { h.filters = {true, "3", "7", true}; }},
        {"numbers ignored", [](FakeListingHost& h) { h.ignoreNumbers = true; }},
        {"stop words left out",
         [](FakeListingHost& h) {
             h.leaveOutStopWords = true;
             h.stopList = {"the", "and", "of", "rare7", "a", "x", "overlongstopword"};
             h.filters = {true, "2", "9", false};
         }},
        {"seek list",
         [](FakeListingHost& h) {
             h.allWords = false;
             h.seekListOption = true;
             h.seekList = {"word", "THE", "rare12", "nothing", "caf\xc3\xa9"};
         }},
    };
    return setups;
}

class SlicedListingTest : public testsupport::FixedLocaleTest {};

TEST_F(SlicedListingTest, ListsWhatTheCountWordByWordLists) {
    const std::string text = MixedText();
    for (const HostSetup& setup : Setups()) {
        FakeListingHost wordByWord(text);
        setup.apply(wordByWord);
        ListingRun(wordByWord).Run();
        for (unsigned threads : {2u, 3u}) {
            FakeListingHost sliced(text);
            setup.apply(sliced);
            sliced.slicedThreads = threads;
            ListingRun(sliced).Run();
            ASSERT_GT(sliced.eventCalls, 1) << setup.name << ": more than one slice";
            EXPECT_TRUE(sliced.grid == wordByWord.grid) << setup.name << ", " << threads << " threads";
            EXPECT_EQ(sliced.status, wordByWord.status) << setup.name;
            EXPECT_FALSE(sliced.progressVisible) << setup.name;
        }
    }
}

// What an event changes takes effect from the next word after the slice;
// the same change made at that word of a count that lets events in after
// every word gives the same listing. An edit is taken up after the word
// being counted, every other change before it.
TEST_F(SlicedListingTest, ChangesAtAnEventTakeEffectAfterTheSlice) {
    const std::string text = MixedText();
    struct Change {
        const char* name;
        bool beforeTheWord;
        std::function<void(FakeListingHost&)> make;
    };
    const std::vector<Change> changes = {
        {"edited text", false, [](FakeListingHost& h) { h.EditText("fresh text, fresh words\nand a few more words " + std::string(300000, 'z') + " end"); }},
        {"filters on", true, [](FakeListingHost& h) { h.filters = {true, "4", "6", true}; }},
        {"stop list on",
         true,
         [](FakeListingHost& h) {
             h.leaveOutStopWords = true;
             h.stopList = {"word", "rare3"};
         }},
        {"stop list off", true, [](FakeListingHost& h) { h.leaveOutStopWords = false; }},
        {"cancelled", true, [](FakeListingHost& h) { h.cancel = true; }},
    };
    for (const HostSetup& setup : Setups()) {
        for (const Change& change : changes) {
            FakeListingHost sliced(text);
            setup.apply(sliced);
            sliced.slicedThreads = 2;
            sliced.AtEvents(1, change.make);
            ListingRun(sliced).Run();
            const std::size_t sliceWords = sliced.stepsAtEvents.at(0);

            FakeListingHost wordByWord(text);
            setup.apply(wordByWord);
            wordByWord.AtEvents(static_cast<int>(sliceWords + (change.beforeTheWord ? 1 : 0)), change.make);
            ListingRun(wordByWord, std::chrono::nanoseconds(0)).Run();

            EXPECT_TRUE(sliced.grid == wordByWord.grid) << setup.name << ", " << change.name;
            EXPECT_EQ(sliced.status, wordByWord.status) << setup.name << ", " << change.name;
        }
    }
}

}  // namespace
}  // namespace vocabra
