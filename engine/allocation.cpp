#include "allocation.h"

#include <malloc.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cstdlib>

namespace vocabra {

namespace {

constexpr const char* kSettings = "GLIBC_TUNABLES";
// Set by the restart: the settings the program was started with, if any.
constexpr const char* kSettingsBefore = "VOCABRA_TUNABLES_BEFORE";

// Empty settings and none are the same to the allocator.
void PutBackSettings(const std::string& before) {
    if (before.empty()) {
        unsetenv(kSettings);
    } else {
        setenv(kSettings, before.c_str(), 1);
    }
    unsetenv(kSettingsBefore);
}

}  // namespace

void ReturnLargeBlocksWhenFreed() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

std::optional<std::string> SettingsWithLargePages(std::string_view current) {
    constexpr std::string_view kLargePages = "glibc.malloc.hugetlb=";
    if (current.find(kLargePages) != std::string_view::npos) return std::nullopt;
    std::string settings(current);
    if (!settings.empty()) settings += ':';
    settings.append(kLargePages).append("1");
    return settings;
}

void RestartWithLargePages(char** argv) {
    if (const char* before = std::getenv(kSettingsBefore)) {
        // This is the restarted program: give back the environment.
        PutBackSettings(before);
        return;
    }
    // A program with raised privileges is given no such settings.
    if (getauxval(AT_SECURE) != 0 || argv == nullptr || argv[0] == nullptr) return;
    const char* current = std::getenv(kSettings);
    const std::string before = current ? current : "";
    const std::optional<std::string> settings = SettingsWithLargePages(before);
    if (!settings) return;
    // By its own path, not /proc/self/exe, so that it keeps its name.
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path - 1) return;
    path[length] = '\0';
    if (setenv(kSettingsBefore, before.c_str(), 1) != 0) return;
    if (setenv(kSettings, settings->c_str(), 1) == 0) execv(path, argv);
    // Not restarted: go on as started.
    PutBackSettings(before);
}

}  // namespace vocabra
