#include "large_pages.h"

#include <sys/mman.h>

namespace vocabra {
namespace {

void* AskForLargePages(void* block, std::size_t bytes) {
    if (block == MAP_FAILED) return nullptr;
    // Not granted where the system has no large pages: the block still works.
    ::madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

}  // namespace

void* MapLargePages(std::size_t bytes) {
    return AskForLargePages(::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0), bytes);
}

void* RemapLargePages(void* block, std::size_t bytes, std::size_t newBytes) {
    // Moving the pages keeps them: nothing is copied or faulted in again.
    return AskForLargePages(::mremap(block, bytes, newBytes, MREMAP_MAYMOVE), newBytes);
}

void UnmapLargePages(void* block, std::size_t bytes) { ::munmap(block, bytes); }

}  // namespace vocabra
