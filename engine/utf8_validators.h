#pragma once

#include <span>
#include <string_view>

namespace vocabra::utf8 {

// One implementation of the strict check of utf8.h. IsValidUtf8 runs the
// fastest one this processor supports; tests and the fuzz target hold every
// supported one to the same answers.
struct Validator {
    const char* name;
    bool (*supported)();
    bool (*check)(std::string_view bytes);
};

// From the plainest to the fastest.
std::span<const Validator> Validators();

}  // namespace vocabra::utf8
