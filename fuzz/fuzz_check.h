#pragma once

#include <cstdio>
#include <cstdlib>

namespace vocabra::fuzz {

// A disagreement with the plain version: libFuzzer keeps the input that
// caused it as a crash file.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void Check(bool condition, const char* what) {
    if (!condition) Fail(what);
}

}  // namespace vocabra::fuzz
