#pragma once

#include <exception>
#include <thread>

namespace vocabra {

// Runs `second` on a thread of its own while `first` runs on this one, and
// returns once both are done; an error of either comes out here, the
// first's before the second's.
template <class First, class Second>
void OnTwoThreads(const First& first, const Second& second) {
    std::exception_ptr error;
    {
        std::jthread worker([&] {
            try {
                second();
            } catch (...) {
                error = std::current_exception();
            }
        });
        first();
    }
    if (error) std::rethrow_exception(error);
}

}  // namespace vocabra
