#pragma once

#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace vocabra {

// Runs job(k) for every k below `count`: job(0) on this thread and each
// other on a thread of its own, and returns once all are done. The jobs
// must not wait for one another, as they may have to run one by one. An error
// of a job comes out here, that of the lowest k first: the one a single
// pass over the parts in order would have met.
template <class Job>
void OnThreads(std::size_t count, const Job& job) {
    std::vector<std::exception_ptr> errors(count);
    const auto guarded = [&](std::size_t k) {
        try {
            job(k);
        } catch (...) {
            errors[k] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> workers;
        workers.reserve(count);
        std::size_t started = 1;
        // Where the system has no more threads to give (a limit on threads
        // or on memory), this one does the jobs that got none.
        for (; started < count; ++started) {
            try {
                workers.emplace_back(guarded, started);
            } catch (const std::system_error&) {
                break;
            }
        }
        if (count > 0) guarded(0);
        for (std::size_t k = started; k < count; ++k) guarded(k);
    }  // the workers join here
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

// Runs `second` on a thread of its own while `first` runs on this one.
template <class First, class Second>
void OnTwoThreads(const First& first, const Second& second) {
    OnThreads(2, [&](std::size_t k) {
        if (k == 0) {
            first();
        } else {
            second();
        }
    });
}

}  // namespace vocabra
