#include "truncation_guard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>

namespace vocabra::cli {
namespace {

// What the signal handler needs; a handler can reach nothing else.
std::atomic<std::uintptr_t> watchedBegin{0};
std::atomic<std::uintptr_t> watchedEnd{0};  // rounded up to a whole page
std::atomic<std::uintptr_t> pageSize{4096};
volatile std::sig_atomic_t tripped = 0;
struct sigaction previousAction {};

void OnBusError(int signal, siginfo_t* info, void* /*context*/) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const std::uintptr_t begin = watchedBegin.load();
    const std::uintptr_t end = watchedEnd.load();
    if (address >= begin && address < end) {
        const std::uintptr_t page = address & ~(pageSize.load() - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            tripped = 1;
            return;  // the faulting read runs again, on zeros
        }
    }
    // Not a fault of ours: the earlier action, usually the default ending.
    ::sigaction(signal, &previousAction, nullptr);
}

}  // namespace

TruncationGuard::TruncationGuard(std::string_view watched) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(watched.data());
    pageSize.store(page);
    watchedBegin.store(begin);
    watchedEnd.store((begin + watched.size() + page - 1) & ~(page - 1));
    tripped = 0;
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &previousAction);
}

TruncationGuard::~TruncationGuard() {
    ::sigaction(SIGBUS, &previousAction, nullptr);
    watchedBegin.store(0);
    watchedEnd.store(0);
}

bool TruncationGuard::Tripped() const { return tripped != 0; }

}  // namespace vocabra::cli
