#pragma once

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <string>

namespace vocabra::testsupport {

// Listings order equal counts by the collation, so tests of them run under
// one fixed locale rather than the machine's.
class FixedLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousLocale_ = uloc_getDefault();
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault("en_US", &status);
        ASSERT_TRUE(U_SUCCESS(status));
    }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(previousLocale_.c_str(), &status);
    }

private:
    std::string previousLocale_;
};

}  // namespace vocabra::testsupport
