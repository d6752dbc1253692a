#include "large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace vocabra {
namespace {

char* MapAnonymous(std::size_t bytes) {
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : static_cast<char*>(block);
}

}  // namespace

void* MapLargePages(std::size_t bytes) {
    // A large page only backs memory that starts at a large-page boundary.
    // Newer systems place such blocks there by themselves, older ones
    // anywhere: ask for a large page more and give back what lies outside.
    char* const mapped = MapAnonymous(bytes + kLargePageBytes);
    if (mapped == nullptr) return nullptr;
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(mapped);
    char* const block = mapped + ((kLargePageBytes - address % kLargePageBytes) % kLargePageBytes);
    if (block != mapped) ::munmap(mapped, static_cast<std::size_t>(block - mapped));
    if (char* const end = block + bytes; end != mapped + bytes + kLargePageBytes) {
        ::munmap(end, static_cast<std::size_t>(mapped + bytes + kLargePageBytes - end));
    }
    // Not granted where the system has no large pages: the block still works.
    ::madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

void* RemapLargePages(void* block, std::size_t bytes, std::size_t newBytes) {
    // The pages are moved, not copied, into a new block at a large-page
    // boundary, whose own pages at the front they replace.
    void* const grown = MapLargePages(newBytes);
    if (grown == nullptr) return nullptr;
    if (::mremap(block, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, grown) == MAP_FAILED) {
        ::munmap(grown, newBytes);
        return nullptr;
    }
    return grown;
}

void UnmapLargePages(void* block, std::size_t bytes) { ::munmap(block, bytes); }

}  // namespace vocabra
