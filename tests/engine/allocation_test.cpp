#include "allocation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace vocabra {
namespace {

// Large pages are asked for once, after whatever else the settings say, and
// never against a choice already made about them.
TEST(Allocation, SettingsWithLargePagesAddToThoseGivenUnlessTheyChoseAlready) {
    struct Case {
        std::string_view current;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.hugetlb=1", std::nullopt},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsWithLargePages(c.current), c.expected) << c.current;
    }
}

}  // namespace
}  // namespace vocabra
