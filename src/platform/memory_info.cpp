/*
 * Reports how much memory is free and how deep the stack has grown. With a budget set, free memory
 * is the budget less what the heap holds; otherwise it is the system's own figure, read again on
 * each call. Stack depth is 0 until a base address has been noted.
 */
#include "platform/memory_info.h"

#include <malloc.h>

#include <cstdio>
#include <cstring>

namespace qx::platform {

namespace {
const char* g_stackBase = nullptr;
std::int64_t g_budget = 0;

std::int64_t availableFromProc() {
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    if (!f) return 0;
    char line[256];
    // Stays 0 if no line matches, so the caller then sees no free memory.
    std::int64_t kb = 0;
    while (std::fgets(line, sizeof line, f)) {
        long long v = 0;
        if (std::sscanf(line, "MemAvailable: %lld kB", &v) == 1) {
            kb = v;
            break;
        }
    }
    std::fclose(f);
    return kb * 1024;
}
}  // namespace

void noteStackBase(const void* base) { g_stackBase = static_cast<const char*>(base); }

std::int64_t stackDepth(const void* here) {
    if (!g_stackBase) return 0;
    std::int64_t d = g_stackBase - static_cast<const char*>(here);
    // The sign is dropped, so the direction of stack growth does not matter.
    return d < 0 ? -d : d;
}

void setMemoryBudget(std::int64_t bytes) { g_budget = bytes < 0 ? 0 : bytes; }
std::int64_t memoryBudget() { return g_budget; }

std::int64_t freeMemory() {
    if (g_budget <= 0) return availableFromProc();
    // Under a budget, what the heap already holds counts against it.
    std::int64_t used = static_cast<std::int64_t>(mallinfo2().uordblks);
    return used >= g_budget ? 0 : g_budget - used;
}

}  // namespace qx::platform
