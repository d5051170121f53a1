#include "platform/large_memory.h"

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cstdint>
#include <utility>
#include <cstring>

#include "platform/memory_info.h"

namespace qx::platform {

namespace {

constexpr int HandleLimit = 24;

// A block of anonymous pages: the kernel gives the memory only as it is
// touched, and the heap (which the memory budget watches) is not involved.
// `size` is what was asked for; the mapping may be larger when a block's
// pages are used again.
struct Block {
    std::uint8_t* bytes = nullptr;
    std::int64_t size = 0;
    std::int64_t mapped = 0;
};

constexpr std::size_t LargePage = std::size_t{2} << 20;
// From this size on a block is given whole large pages: one fault that
// clears a large page costs less than the faults for a quarter of one.
constexpr std::size_t LargePageFrom = LargePage / 4;

// Whole databases are copied in at once: large pages spare the kernel a
// fault for every 4 KB of them. The kernel gives them only for whole,
// aligned 2 MB stretches, so a block of LargePageFrom or more is mapped in
// whole large pages from a large-page boundary (2 MB more of address space
// is reserved to find one, and what is not used given back at once).
Block mapBlock(std::int64_t size) {
    const auto wanted = static_cast<std::size_t>(size);
    if (wanted < LargePageFrom) {
        void* p = ::mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return {};
        return {static_cast<std::uint8_t*>(p), size, size};
    }
    const std::size_t whole = (wanted + LargePage - 1) / LargePage * LargePage;
    void* p = ::mmap(nullptr, whole + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return {};
    auto* start = static_cast<std::uint8_t*>(p);
    const std::size_t head = (LargePage - reinterpret_cast<std::uintptr_t>(p) % LargePage) % LargePage;
    if (head != 0) ::munmap(start, head);
    ::munmap(start + head + whole, LargePage - head);
    ::madvise(start + head, whole, MADV_HUGEPAGE);
    return {start + head, size, static_cast<std::int64_t>(whole)};
}

void unmapBlock(Block& b) {
    if (b.bytes) ::munmap(b.bytes, static_cast<std::size_t>(b.mapped));
    b = {};
}

// Handles are slot numbers from 1; a free slot has no bytes.
using Slots = std::array<Block, HandleLimit>;

int freeSlot(const Slots& slots) {
    for (int i = 0; i < HandleLimit; ++i)
        if (!slots[static_cast<std::size_t>(i)].bytes) return i + 1;
    return 0;
}

Block* slotOf(Slots& slots, int handle) {
    if (handle < 1 || handle > HandleLimit) return nullptr;
    Block& b = slots[static_cast<std::size_t>(handle - 1)];
    return b.bytes ? &b : nullptr;
}

std::int64_t sizeInUse(const Slots& slots) {
    std::int64_t total = 0;
    for (const Block& b : slots) total += b.size;
    return total;
}

struct LargeMemoryState {
    LargeMemoryConfig config;
    Slots extended;
    Slots expanded;
    // The two largest blocks released lately (a database's records and
    // its statuses), kept for the next allocations of about their sizes:
    // loading a database again then finds its memory ready instead of
    // having the kernel clear it page by page.
    std::array<Block, 2> spares;

    Block obtain(std::int64_t size) {
        for (Block& spare : spares) {
            if (spare.bytes && spare.mapped >= size && size > spare.size / 2) {
                Block b = spare;
                b.size = size;
                spare = {};
                return b;
            }
        }
        return mapBlock(size);
    }
    void giveBack(Block& b) {
        Block& smaller = spares[0].mapped <= spares[1].mapped ? spares[0] : spares[1];
        if (!smaller.bytes || b.mapped > smaller.mapped) std::swap(smaller, b);
        unmapBlock(b);
    }
    void freeAll() {
        for (Block& b : extended) unmapBlock(b);
        for (Block& b : expanded) unmapBlock(b);
        for (Block& b : spares) unmapBlock(b);
    }
    ~LargeMemoryState() { freeAll(); }
};

LargeMemoryState g_largeMemory;

LargeMemoryState& state() { return g_largeMemory; }

// Large moves into a block go around the processor's caches: they fill
// a block that is read back much later, if at all before it is evicted.
constexpr std::size_t StreamingMoveBytes = 16 * 1024;

void copyIn(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
#if defined(__SSE2__)
    if (count >= StreamingMoveBytes) {
        for (; reinterpret_cast<std::uintptr_t>(to) % 16 != 0; --count) *to++ = *from++;
        for (; count >= 64; count -= 64, to += 64, from += 64) {
            for (int i = 0; i < 64; i += 16)
                _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
        }
        _mm_sfence();
    }
#endif
    std::memcpy(to, from, count);
}

bool rangeInside(const Block& b, std::int64_t offset, std::int64_t count) {
    return offset >= 0 && count >= 0 && offset <= b.size && count <= b.size - offset;
}

}  // namespace

void configureLargeMemory(const LargeMemoryConfig& config) { state().config = config; }
const LargeMemoryConfig& largeMemoryConfig() { return state().config; }

void resetLargeMemory() {
    state().freeAll();
    state().config = LargeMemoryConfig{};
}

namespace xms {

bool present() { return state().config.extendedKilobytes != 0; }

std::int64_t freeKilobytes() {
    const LargeMemoryState& s = state();
    std::int64_t used = sizeInUse(s.extended) / 1024;
    // Unconfigured, the pool is what the machine (or the budget) can still
    // give; blocks are mapped outside the heap, so they are taken off here.
    std::int64_t total = s.config.extendedKilobytes < 0 ? freeMemory() / 1024 : s.config.extendedKilobytes;
    return total > used ? total - used : 0;
}

int allocate(std::int64_t kilobytes) {
    LargeMemoryState& s = state();
    if (!present() || kilobytes <= 0 || kilobytes > freeKilobytes()) return 0;
    int handle = freeSlot(s.extended);
    if (handle == 0) return 0;
    Block b = s.obtain(kilobytes * 1024);
    if (!b.bytes) return 0;
    s.extended[static_cast<std::size_t>(handle - 1)] = b;
    return handle;
}

void release(int handle) {
    if (Block* b = slotOf(state().extended, handle)) state().giveBack(*b);
}

bool store(int handle, std::int64_t offset, const void* from, std::int64_t count) {
    Block* b = slotOf(state().extended, handle);
    if (!b || count % 2 != 0 || !rangeInside(*b, offset, count)) return false;
    if (count > 0) copyIn(b->bytes + offset, static_cast<const std::uint8_t*>(from), static_cast<std::size_t>(count));
    return true;
}

bool fetch(int handle, std::int64_t offset, void* to, std::int64_t count) {
    Block* b = slotOf(state().extended, handle);
    if (!b || count % 2 != 0 || !rangeInside(*b, offset, count)) return false;
    if (count > 0) std::memcpy(to, b->bytes + offset, static_cast<std::size_t>(count));
    return true;
}

std::uint8_t* bytesToFill(int handle, std::int64_t offset, std::int64_t count) {
    Block* b = slotOf(state().extended, handle);
    if (!b || !rangeInside(*b, offset, count)) return nullptr;
    return b->bytes + offset;
}

}  // namespace xms

namespace ems {

namespace {
int totalPages() {
    std::int64_t kb = state().config.expandedKilobytes;
    return kb > 0 ? static_cast<int>(kb / (ExpandedPageSize / 1024)) : 0;
}
}  // namespace

bool present() { return totalPages() > 0; }

int freePages() {
    int used = static_cast<int>(sizeInUse(state().expanded) / ExpandedPageSize);
    int total = totalPages();
    return total > used ? total - used : 0;
}

int allocate(int pages) {
    LargeMemoryState& s = state();
    if (pages <= 0 || pages > freePages()) return 0;
    int handle = freeSlot(s.expanded);
    if (handle == 0) return 0;
    Block b = s.obtain(static_cast<std::int64_t>(pages) * ExpandedPageSize);
    if (!b.bytes) return 0;
    s.expanded[static_cast<std::size_t>(handle - 1)] = b;
    return handle;
}

void release(int handle) {
    if (Block* b = slotOf(state().expanded, handle)) state().giveBack(*b);
}

std::uint8_t* mapPage(int handle, int page) {
    Block* b = slotOf(state().expanded, handle);
    if (!b || page < 0 || page >= b->size / ExpandedPageSize) return nullptr;
    return b->bytes + static_cast<std::int64_t>(page) * ExpandedPageSize;
}

}  // namespace ems

}  // namespace qx::platform
