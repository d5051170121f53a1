// Case statuses: the store, the 102-status window over it, the active
// counts, and freeing a handle's loaded cases.
#include <algorithm>
#include <cstring>
#include <vector>

#include "db/case_store.h"
#include "db/status_store.h"
#include "platform/large_memory.h"
#include "platform/memory_info.h"

namespace qx::db {

namespace {

namespace xms = platform::xms;
namespace ems = platform::ems;
using Store = ActiveCaseSet::Store;

// Room past the last status, so that a window starting at it still lies
// inside the store.
constexpr std::uint32_t WindowOverrun = 120;
constexpr std::uint32_t ConventionalCaseLimit = 19999;
constexpr std::int64_t ConventionalReserve = 50000;

// Statuses per kilobyte and per page that the store sizes are reckoned in.
constexpr std::uint32_t StatusesPerKilobyte = 1020;
constexpr std::uint32_t StatusesPerPage = 16380;

// Copies statuses between the store (from byte `offset`) and `buffer`.
bool moveStatuses(ActiveCaseSet& set, std::int64_t offset, std::uint8_t* buffer, std::int64_t count, bool toStore) {
    switch (set.store) {
        case Store::Extended:
            return toStore ? xms::store(set.handle, offset, buffer, count) : xms::fetch(set.handle, offset, buffer, count);
        case Store::Expanded:
            // Statuses run on across pages; a window may straddle two.
            while (count > 0) {
                int page = static_cast<int>(offset / platform::ExpandedPageSize);
                std::int64_t within = offset % platform::ExpandedPageSize;
                std::int64_t part = std::min(count, platform::ExpandedPageSize - within);
                std::uint8_t* frame = ems::mapPage(set.handle, page);
                if (!frame) return false;
                if (toStore) std::memcpy(frame + within, buffer, static_cast<std::size_t>(part));
                else std::memcpy(buffer, frame + within, static_cast<std::size_t>(part));
                offset += part;
                buffer += part;
                count -= part;
            }
            return true;
        case Store::Conventional:
            if (offset < 0 || offset + count > static_cast<std::int64_t>(set.conventional.size())) return false;
            if (toStore) std::memcpy(set.conventional.data() + offset, buffer, static_cast<std::size_t>(count));
            else std::memcpy(buffer, set.conventional.data() + offset, static_cast<std::size_t>(count));
            return true;
        case Store::None:
            break;
    }
    return false;
}

// Statuses first..first+count-1 between the store and `buffer` at once.
// Extended memory moves even lengths only, so a run is widened to even
// bounds (the store has room past the last status) and the bytes around
// it kept as they are.
bool moveStatusRun(ActiveCaseSet& set, std::uint32_t first, std::uint32_t count, std::uint8_t* buffer, bool toStore) {
    const std::int64_t begin = static_cast<std::int64_t>(first) - 1;
    const std::int64_t start = begin & ~std::int64_t{1};
    const std::int64_t stop = begin + count;
    const std::int64_t evenStop = stop + (stop & 1);
    if (evenStop > set.storeBytes) return false;
    if (start == begin && evenStop == stop) return moveStatuses(set, begin, buffer, count, toStore);
    std::vector<std::uint8_t> even(static_cast<std::size_t>(evenStop - start));
    if (!moveStatuses(set, start, even.data(), evenStop - start, false)) return false;
    std::uint8_t* inside = even.data() + (begin - start);
    if (!toStore) {
        std::memcpy(buffer, inside, count);
        return true;
    }
    std::memcpy(inside, buffer, count);
    return moveStatuses(set, start, even.data(), evenStop - start, true);
}

bool statusRunInside(const DatabaseHandle& handle, std::uint32_t first, std::uint32_t count) {
    return handle.activeCases.store != Store::None && first >= 1 && first <= handle.statusCapacity &&
           count <= handle.statusCapacity - first + 1;
}

// The byte of case n in the window, after bringing in the window that
// holds it; nullptr when there is no status for n. Windows are aligned
// (1-102, 103-204, ...) so a scan either way moves them 102 at a time.
std::uint8_t* statusSlot(DatabaseHandle& handle, std::uint32_t n) {
    ActiveCaseSet& set = handle.activeCases;
    if (set.store == Store::None || n == 0 || n > handle.statusCapacity) return nullptr;
    if (set.windowFirst == 0 || n < set.windowFirst || n > set.windowLast) {
        flushStatusWindow(set);
        std::uint32_t first = (n - 1) / StatusWindowSize * StatusWindowSize + 1;
        if (!moveStatuses(set, first - 1, set.window.data(), StatusWindowSize, false)) return nullptr;
        set.windowFirst = first;
        set.windowLast = first + StatusWindowSize - 1;
    }
    return &set.window[n - set.windowFirst];
}

}  // namespace

bool allocateStatusStore(ActiveCaseSet& set, std::uint32_t capacity, std::uint32_t caseCount) {
    releaseStatusStore(set);
    std::int64_t needed = static_cast<std::int64_t>(capacity) + WindowOverrun;
    std::int64_t kilobytes = (needed - 1) / StatusesPerKilobyte + 1;
    if (xms::present() && xms::freeKilobytes() >= kilobytes) {
        set.handle = xms::allocate(kilobytes);
        if (set.handle != 0) {
            set.store = Store::Extended;
            set.storeBytes = kilobytes * 1024;
            return true;
        }
    }
    int pages = static_cast<int>((needed - 1) / StatusesPerPage + 1);
    if (ems::present() && ems::freePages() >= pages) {
        set.handle = ems::allocate(pages);
        if (set.handle != 0) {
            set.store = Store::Expanded;
            set.storeBytes = static_cast<std::int64_t>(pages) * platform::ExpandedPageSize;
            return true;
        }
    }
    if (caseCount > ConventionalCaseLimit || platform::freeMemory() - ConventionalReserve <= caseCount) return false;
    set.conventional.assign(static_cast<std::size_t>(needed), 0);
    set.store = Store::Conventional;
    set.storeBytes = needed;
    return true;
}

void clearStatusStore(ActiveCaseSet& set) {
    set.windowFirst = set.windowLast = 0;
    set.windowDirty = false;
    if (set.store == Store::Conventional) {
        std::fill(set.conventional.begin(), set.conventional.end(), std::uint8_t{0});
        return;
    }
    // Both large stores are whole kilobytes, so even pieces of 1 KB fill them.
    std::uint8_t zeros[1024] = {};
    for (std::int64_t at = 0; at < set.storeBytes; at += sizeof zeros)
        moveStatuses(set, at, zeros, std::min<std::int64_t>(sizeof zeros, set.storeBytes - at), true);
}

void flushStatusWindow(ActiveCaseSet& set) {
    if (!set.windowDirty) return;
    moveStatuses(set, set.windowFirst - 1, set.window.data(), StatusWindowSize, true);
    set.windowDirty = false;
}

void releaseStatusStore(ActiveCaseSet& set) {
    if (set.store == Store::Extended) xms::release(set.handle);
    if (set.store == Store::Expanded) ems::release(set.handle);
    set = ActiveCaseSet{};
}

std::uint8_t getCaseStatus(DatabaseHandle& handle, std::uint32_t n) {
    const std::uint8_t* slot = statusSlot(handle, n);
    return slot ? *slot : 0;
}

void setCaseStatus(DatabaseHandle& handle, std::uint32_t n, std::uint8_t status) {
    std::uint8_t* slot = statusSlot(handle, n);
    if (!slot || *slot == status) return;
    *slot = status;
    handle.activeCases.windowDirty = true;
}

bool readCaseStatuses(DatabaseHandle& handle, std::uint32_t first, std::uint32_t count, std::uint8_t* out) {
    if (!statusRunInside(handle, first, count)) return false;
    if (count == 0) return true;
    ActiveCaseSet& set = handle.activeCases;
    flushStatusWindow(set);
    return moveStatusRun(set, first, count, out, false);
}

bool writeCaseStatuses(DatabaseHandle& handle, std::uint32_t first, std::uint32_t count, const std::uint8_t* statuses) {
    if (!statusRunInside(handle, first, count)) return false;
    if (count == 0) return true;
    ActiveCaseSet& set = handle.activeCases;
    flushStatusWindow(set);
    // The window may hold statuses the run replaces.
    set.windowFirst = set.windowLast = 0;
    // A move into the store only reads the buffer.
    return moveStatusRun(set, first, count, const_cast<std::uint8_t*>(statuses), true);
}

void recountActiveCases(DatabaseHandle& handle, int operation) {
    if (operation == 1 && caseStoreHooks().clearConditions) caseStoreHooks().clearConditions();
    ActiveCaseSet& set = handle.activeCases;
    set.activeCount = set.firstActive = set.lastActive = 0;
    // Cases appended after the load have a status only up to the capacity.
    const std::uint32_t last = std::min(handle.caseCount, handle.statusCapacity);
    // A run of statuses at a time rather than one through the window.
    constexpr std::uint32_t RunLength = 16384;
    std::vector<std::uint8_t> run(std::min(last, RunLength));
    std::uint32_t counted = 0;
    for (std::uint32_t first = 1; first <= last; first += RunLength) {
        const std::uint32_t count = std::min(RunLength, last - first + 1);
        if (!readCaseStatuses(handle, first, count, run.data())) break;
        bool changed = false;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint8_t status = run[i];
            if (operation == 1 || operation == 4) status = static_cast<std::uint8_t>(status & ~StatusUnselected);
            else if (operation == 2) status = static_cast<std::uint8_t>(status ^ StatusUnselected);
            if (status != run[i]) {
                run[i] = status;
                changed = true;
            }
            if (status != 0) continue;
            ++set.activeCount;
            if (set.firstActive == 0) set.firstActive = first + i;
            set.lastActive = first + i;
        }
        if (changed) writeCaseStatuses(handle, first, count, run.data());
        counted += count;
    }
    // The cases past them read status 0, as new cases have: they are active.
    if (set.store == Store::None || counted < last || handle.caseCount <= last) return;
    set.activeCount += handle.caseCount - last;
    if (set.firstActive == 0) set.firstActive = last + 1;
    set.lastActive = handle.caseCount;
}

void releaseCaseStore(DatabaseHandle& handle) {
    CaseStore& store = handle.caseStore;
    if (store.xmsHandle != 0) xms::release(store.xmsHandle);
    if (store.emsHandle != 0) ems::release(store.emsHandle);
    store = CaseStore{};
    releaseStatusStore(handle.activeCases);
    handle.casesLoaded = false;
}

CaseStoreHooks& caseStoreHooks() {
    static CaseStoreHooks hooks;
    return hooks;
}

}  // namespace qx::db
