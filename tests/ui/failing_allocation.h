#pragma once

// Running out of memory on cue, for tests of what a failed command keeps.
// Include it in one file of a test program only: it replaces the global
// operator new, which the sanitizer build provides itself (tests that use
// it skip there).

#include <cstdlib>
#include <new>

#ifndef __SANITIZE_ADDRESS__
// While a FailingLargeAllocation lives, the first allocation of 16 KiB or
// more through operator new fails, as it would with the memory used up.
namespace {
bool failNextLargeAllocation = false;
} // namespace

void* operator new(std::size_t size)
{
    if (failNextLargeAllocation && size >= 16384) {
        failNextLargeAllocation = false;
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {
struct FailingLargeAllocation {
    FailingLargeAllocation() { failNextLargeAllocation = true; }
    ~FailingLargeAllocation() { failNextLargeAllocation = false; }
    FailingLargeAllocation(const FailingLargeAllocation&) = delete;
    FailingLargeAllocation& operator=(const FailingLargeAllocation&) = delete;
};
} // namespace
#endif
