#include "counting_threads.h"

#include <algorithm>
#include <thread>

namespace vocabra {
namespace {

// Below this, starting a thread and joining the tallies costs more than
// the second core saves.
constexpr std::size_t kParallelThreshold = std::size_t{4} << 20;
constexpr unsigned kMaxThreads = 8;

}  // namespace

unsigned CountingThreadsFor(std::size_t textSize, unsigned requested) {
    if (textSize < kParallelThreshold) return 1;
    if (requested != 0) return requested;
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
}

}  // namespace vocabra
