// Moving one case between its tier and the working record: extended
// memory by even-length moves, expanded memory through the page frame, the
// rest of the file through the cache.
#include <algorithm>
#include <cstring>

#include "db/case_store.h"
#include "db/shared_file.h"
#include "platform/files.h"
#include "platform/large_memory.h"

namespace qx::db {

namespace {

namespace xms = platform::xms;
namespace ems = platform::ems;

enum class Direction { Read, Store };

void copyRecord(std::uint8_t* record, std::uint8_t* buffer, std::size_t length, Direction d) {
    if (d == Direction::Read) std::memcpy(buffer, record, length);
    else std::memcpy(record, buffer, length);
}

// Case n starts at (n - 1) * length, so n must be at least 1. Odd lengths are rounded up: with
// 81-byte records case 3 starts at byte 162 and the move takes 82 bytes. A read therefore writes
// one byte past the record into recordBuffer, which inStore makes sure is there.
bool moveExtended(DatabaseHandle& handle, std::uint32_t n, Direction d) {
    const int block = handle.caseStore.xmsHandle;
    const std::int64_t length = handle.recordLength;
    const std::int64_t offset = static_cast<std::int64_t>(n - 1) * length;
    const std::int64_t even = length + (length & 1);
    std::uint8_t* buffer = handle.recordBuffer.data();
    if (d == Direction::Read) return xms::fetch(block, offset, buffer, even);
    if (length & 1) {
        // The even move takes the next record's first byte along: put back
        // what is there (the block has a spare byte after the last record).
        std::uint8_t pair[2];
        // For that case 3 the pair is bytes 242 and 243; pair[1], the first byte of case 4, goes
        // out again unchanged as the 82nd byte.
        if (!xms::fetch(block, offset + length - 1, pair, 2)) return false;
        buffer[length] = pair[1];
    }
    return xms::store(block, offset, buffer, even);
}

// k counts from 0 within this tier. Pages hold whole records, so with 81 to a page k = 100 is
// record 19 of page 1.
bool moveExpanded(DatabaseHandle& handle, std::uint32_t k, Direction d) {
    const CaseStore& store = handle.caseStore;
    const auto perPage = static_cast<std::uint32_t>(store.recordsPerPage);
    std::uint8_t* frame = ems::mapPage(store.emsHandle, static_cast<int>(k / perPage));
    if (!frame) return false;
    const auto length = static_cast<std::size_t>(handle.recordLength);
    copyRecord(frame + (k % perPage) * length, handle.recordBuffer.data(), length, d);
    return true;
}

// Brings in a window of the file that holds case n, read ahead the way the
// user is moving. On a read error the cache is left empty.
bool fillCache(DatabaseHandle& handle, std::uint32_t n) {
    CaseStore& store = handle.caseStore;
    // With 300 cases in extended and 200 in expanded memory this is 501; the window never starts
    // below it.
    const std::uint64_t firstOnDisk = static_cast<std::uint64_t>(store.xmsCount) + store.emsCount + 1;
    const std::uint64_t size = store.cacheSize;
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    if (store.cacheFirst != 0 && n < store.cacheFirst) {
        // Moving back, the window starts `size` cases before the old one: from cacheFirst 700 with
        // size 100 it starts at 600. The test stops the subtraction from reaching into the memory
        // tiers or wrapping below zero. A longer jump back, say to 520, starts the window at n
        // itself.
        first = store.cacheFirst >= firstOnDisk + size ? store.cacheFirst - size : firstOnDisk;
        first = std::min<std::uint64_t>(first, n);
        last = std::min<std::uint64_t>(first + size, handle.caseCount);
    } else {
        // Moving forward or with an empty cache, the window starts at n, but near the end it
        // slides back: with 1000 cases and size 100, case 950 gives a start of 900.
        last = std::min<std::uint64_t>(static_cast<std::uint64_t>(n) + size, handle.caseCount);
        first = last >= firstOnDisk + size ? last - size : firstOnDisk;
    }
    // Marked empty before the read, since a failed read may leave the buffer partly overwritten
    // under the old case numbers.
    store.cacheFirst = store.cacheLast = 0;
    platform::File file;
    if (!openShared(file, handle.fileName)) return false;
    const std::int64_t bytes = static_cast<std::int64_t>(last - first + 1) * handle.recordLength;
    const bool read = lockedRead(file, store.cache.data(), handle.caseOffset(static_cast<std::uint32_t>(first)), bytes);
    // Kept across the close, which may set a result of its own, so the caller sees the read's
    // code.
    const int code = platform::lastIoResult();
    file.close();
    platform::lastIoResult() = code;
    if (!read) return false;
    store.cacheFirst = static_cast<std::uint32_t>(first);
    store.cacheLast = static_cast<std::uint32_t>(last);
    return true;
}

// Case n's record in the cache, brought in when it is not there.
std::uint8_t* cachedRecord(DatabaseHandle& handle, std::uint32_t n) {
    CaseStore& store = handle.caseStore;
    if (store.cache.empty()) return nullptr;
    // A refill reuses the same buffer, so a pointer returned earlier then shows other cases.
    if (store.cacheFirst == 0 || n < store.cacheFirst || n > store.cacheLast) {
        if (!fillCache(handle, n)) return nullptr;
    }
    return store.cache.data() + static_cast<std::size_t>(n - store.cacheFirst) * static_cast<std::size_t>(handle.recordLength);
}

// A store to a case outside the window reads the window in first, then changes the cached bytes.
bool moveOnDisk(DatabaseHandle& handle, std::uint32_t n, Direction d) {
    std::uint8_t* record = cachedRecord(handle, n);
    if (!record) return false;
    copyRecord(record, handle.recordBuffer.data(), static_cast<std::size_t>(handle.recordLength), d);
    return true;
}

bool moveCase(DatabaseHandle& handle, std::uint32_t n, Direction d) {
    const CaseStore& store = handle.caseStore;
    // Tested first because n - xmsCount - 1 would wrap for a case in extended memory. With 300 and
    // 200 cases in the memory tiers, case 301 gives k = 0 and case 501 gives k = 200, which goes
    // to the cache.
    if (n <= store.xmsCount) return moveExtended(handle, n, d);
    const std::uint32_t k = n - store.xmsCount - 1;
    if (k < store.emsCount) return moveExpanded(handle, k, d);
    return moveOnDisk(handle, n, d);
}

bool inStore(const DatabaseHandle& handle, std::uint32_t n) {
    return handle.casesLoaded && n >= 1 && n <= handle.caseCount &&
           handle.recordBuffer.size() >= static_cast<std::size_t>(handle.recordLength) + 1;
}

void blankRecordBuffer(DatabaseHandle& handle) {
    std::fill(handle.recordBuffer.begin(), handle.recordBuffer.end(), std::uint8_t{' '});
    handle.currentCase = 0;
}

}  // namespace

bool readCase(DatabaseHandle& handle, std::uint32_t n) {
    if (!inStore(handle, n) || !moveCase(handle, n, Direction::Read)) {
        blankRecordBuffer(handle);
        return false;
    }
    handle.currentCase = n;
    return true;
}

bool readCaseRun(DatabaseHandle& handle, std::uint32_t first, std::uint32_t count, std::uint8_t* out) {
    // Comparing with the cases left avoids overflow in first + count: of 500 cases, a run from 491
    // may have at most 10. A count of 0 succeeds and copies nothing.
    if (!handle.casesLoaded || first < 1 || first > handle.caseCount || count > handle.caseCount - first + 1) return false;
    const CaseStore& store = handle.caseStore;
    const auto length = static_cast<std::size_t>(handle.recordLength);
    std::uint32_t n = first;
    const std::uint32_t end = first + count;  // one past the last
    if (n <= store.xmsCount && n < end) {
        // One move for the whole run; the block has a spare byte after its
        // last record for the even length.
        const std::uint32_t upto = std::min(end, store.xmsCount + 1);
        const auto bytes = static_cast<std::int64_t>(upto - n) * handle.recordLength;
        if (!xms::fetch(store.xmsHandle, static_cast<std::int64_t>(n - 1) * handle.recordLength, out, bytes + (bytes & 1)))
            return false;
        // Advances by the true length, so the next tier's records overwrite the extra byte of an
        // odd run.
        out += bytes;
        n = upto;
    }
    const auto perPage = static_cast<std::uint32_t>(store.recordsPerPage);
    while (n < end && n - store.xmsCount - 1 < store.emsCount) {
        const std::uint32_t k = n - store.xmsCount - 1;
        const std::uint8_t* frame = ems::mapPage(store.emsHandle, static_cast<int>(k / perPage));
        if (!frame) return false;
        // Stops at the end of the run, page or tier, whichever is nearest: k = 100 with 81 to a
        // page allows at most 62 records.
        const std::uint32_t records = std::min({end - n, perPage - k % perPage, store.emsCount - k});
        std::memcpy(out, frame + (k % perPage) * length, records * length);
        out += records * length;
        n += records;
    }
    while (n < end) {
        const std::uint8_t* record = cachedRecord(handle, n);
        if (!record) return false;
        // cacheLast is read after cachedRecord, which may have moved the window. With 501 to 600
        // cached, n = 550 yields 51 records and the next pass refills from 601.
        const std::uint32_t records = std::min(end, handle.caseStore.cacheLast + 1) - n;
        std::memcpy(out, record, records * length);
        out += records * length;
        n += records;
    }
    return true;
}

bool storeCase(DatabaseHandle& handle, std::uint32_t n) {
    if (!inStore(handle, n)) return false;
    // Set before the move, so currentCase stays n even when the move fails.
    handle.currentCase = n;
    return moveCase(handle, n, Direction::Store);
}

}  // namespace qx::db
