#include "word_filter.h"

#include "integer_conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace vocabra {
namespace {

// A count passes over words outside LengthsThatMayPass without asking the
// filter, so each such word must fail it quietly, and the range must still
// let through every word that could pass.
TEST(WordFilter, LengthsThatMayPassHoldEveryWordThatCould) {
    constexpr std::size_t kAll = static_cast<std::size_t>(-1);
    const struct {
        ListingFilters filters;
        WordRule rule;
        std::size_t shortest;
        std::size_t longest;
    } cases[] = {
        {{false, "3", "10", false}, WordRule::Bytes, 0, kAll},
        {{true, "3", "10", false}, WordRule::Bytes, 3, 10},
        {{true, "3", "10", true}, WordRule::Bytes, 3, 10},
        {{true, "0", "4", false}, WordRule::Bytes, 0, 4},
        {{true, "-5", "4", false}, WordRule::Bytes, 0, 4},
        {{true, "6", "2", false}, WordRule::Bytes, 6, 2},
        {{true, "2", "-1", false}, WordRule::Bytes, 1, 0},
        // An upper bound that is no number fails only a word that met the
        // lower one: the words below it still fail quietly.
        {{true, "3", "ten", false}, WordRule::Bytes, 3, kAll},
        {{true, "three", "10", false}, WordRule::Bytes, 0, kAll},
        // Characters: fewer bytes than the lower bound are fewer characters.
        {{true, "3", "10", false}, WordRule::Unicode, 3, kAll},
    };
    for (const auto& c : cases) {
        const WordFilter filter(c.filters, c.rule);
        const ByteLengthRange range = filter.LengthsThatMayPass();
        const std::string label = c.filters.lowerBound + ".." + c.filters.upperBound;
        EXPECT_EQ(range.shortest, c.shortest) << label;
        EXPECT_EQ(range.longest, c.longest) << label;
        for (std::size_t length = 1; length <= 40; ++length) {
            if (range.Holds(length)) continue;
            for (const std::string& word : {std::string(length, 'a'), std::string(length, 'x')}) {
                bool passes = true;
                EXPECT_NO_THROW(passes = filter.Passes(word)) << label << ", " << word;
                EXPECT_FALSE(passes) << label << ", " << word;
            }
        }
    }
}

}  // namespace
}  // namespace vocabra
