// Loading every case of a database: a store for the statuses, then the
// records into extended memory, expanded memory and, for the rest, a cache
// over the file; each case's status is taken from its deletion flag on the way.
#include <algorithm>
#include <string>
#include <vector>

#include "db/case_store.h"
#include "db/open_database.h"
#include "db/record_io.h"
#include "db/shared_file.h"
#include "db/status_store.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "platform/large_memory.h"
#include "platform/memory_info.h"
#include "survey/open_survey.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace qx::db {

namespace {

namespace xms = platform::xms;
namespace ems = platform::ems;
using platform::File;
using platform::lastIoResult;

constexpr std::int64_t TransferLimit = 65000;
constexpr std::int64_t TransferReserve = 1000;
constexpr std::int64_t ExtendedKeepKilobytes = 2;
constexpr std::int64_t CacheLimit = 65000;
constexpr std::int64_t CacheReserve = 30000;
constexpr std::int64_t CacheCheckReserve = 10000;
constexpr std::uint64_t CacheWithoutDiskCases = 5;

// Drawing the count for every case would cost more than reading it.
constexpr std::uint32_t CountShownEvery = 1000;
constexpr int CountColumn = 35;
constexpr int CountRow = 12;

// Why a load stops: the reason is shown once, where the load gives up.
enum class Stop { None, NoMemory, IoError };

// Each case's status comes from its deletion flag as its record arrives:
// the records copied into memory are looked at while they pass through,
// the ones left in the file are read once through the cache. The count on
// the screen moves every 1 000 cases and at the end.
class StatusTally {
public:
    explicit StatusTally(DatabaseHandle& handle) : handle_(handle) {
        ActiveCaseSet& set = handle.activeCases;
        clearStatusStore(set);
        set.activeCount = set.firstActive = set.lastActive = 0;
    }
    void note(std::uint32_t n, std::uint8_t flag) {
        ActiveCaseSet& set = handle_.activeCases;
        if (flag == DeletedFlag) {
            setCaseStatus(handle_, n, StatusDeleted);
        } else {
            ++set.activeCount;
            if (set.firstActive == 0) set.firstActive = n;
            set.lastActive = n;
        }
        if (n % CountShownEvery == 0) showCount(n);
    }
    // Every record of a piece of the file that starts at case `first`.
    void noteRecords(std::uint32_t first, const std::uint8_t* bytes, std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) note(first + static_cast<std::uint32_t>(i), bytes[i * handle_.recordLength]);
    }
    void finish() {
        showCount(handle_.caseCount);
        flushStatusWindow(handle_.activeCases);
    }

private:
    static void showCount(std::uint32_t n) {
        ui::writeText(CountColumn, CountRow, ui::color(ui::Role::Border), std::to_string(n));
        ui::presentScreen();
    }
    DatabaseHandle& handle_;
};

// Cases 1..xmsCount into one extended-memory block, through a buffer of
// even length (the block has a spare byte for an odd last piece).
Stop loadExtendedTier(DatabaseHandle& handle, File& file, StatusTally& tally) {
    CaseStore& store = handle.caseStore;
    if (!xms::present()) return Stop::None;
    const std::int64_t freeKilobytes = xms::freeKilobytes();
    if (freeKilobytes <= ExtendedKeepKilobytes) return Stop::None;
    const std::int64_t length = handle.recordLength;
    const std::int64_t fits = (freeKilobytes - ExtendedKeepKilobytes) * 1024 / length;
    const auto count = static_cast<std::uint32_t>(std::min<std::int64_t>(handle.caseCount, fits));
    if (count == 0) return Stop::None;
    const std::int64_t total = count * length;
    const int block = xms::allocate(total / 1024 + 1);
    if (block == 0) return Stop::None;  // no handle left: the cases go to the next tier
    store.xmsHandle = block;
    store.xmsCount = count;

    std::int64_t chunk = std::clamp<std::int64_t>(platform::freeMemory() - TransferReserve, 2, TransferLimit);
    chunk += chunk & 1;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(chunk));
    // Pieces need not end on a record: the next record may start inside one.
    std::int64_t nextRecord = 0;
    std::uint32_t n = 1;
    for (std::int64_t done = 0; done < total; done += chunk) {
        const std::int64_t part = std::min(chunk, total - done);
        if (!lockedRead(file, buffer.data(), handle.headerLength + done, part)) return Stop::IoError;
        if (!xms::store(block, done, buffer.data(), part + (part & 1))) {
            lastIoResult() = ShortTransfer;
            return Stop::IoError;
        }
        for (; nextRecord < done + part; nextRecord += length, ++n)
            tally.note(n, buffer[static_cast<std::size_t>(nextRecord - done)]);
    }
    return Stop::None;
}

// The next cases page by page into expanded memory, whole records per page.
Stop loadExpandedTier(DatabaseHandle& handle, File& file, StatusTally& tally) {
    CaseStore& store = handle.caseStore;
    if (!ems::present() || store.recordsPerPage == 0) return Stop::None;
    const std::uint64_t perPage = static_cast<std::uint64_t>(store.recordsPerPage);
    const std::uint64_t remaining = handle.caseCount - store.xmsCount;
    const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(remaining, ems::freePages() * perPage));
    if (count == 0) return Stop::None;
    const int pages = static_cast<int>((count - 1) / perPage + 1);
    const int handleNumber = ems::allocate(pages);
    if (handleNumber == 0) return Stop::None;
    store.emsHandle = handleNumber;
    store.emsCount = count;
    store.emsPages = pages;
    for (int page = 0; page < pages; ++page) {
        const std::uint64_t before = page * perPage;
        const auto records = static_cast<std::int64_t>(std::min<std::uint64_t>(perPage, count - before));
        std::uint8_t* frame = ems::mapPage(handleNumber, page);
        const auto first = static_cast<std::uint32_t>(store.xmsCount + before + 1);
        if (!frame) {
            lastIoResult() = ShortTransfer;
            return Stop::IoError;
        }
        if (!lockedRead(file, frame, handle.caseOffset(first), records * handle.recordLength)) return Stop::IoError;
        tally.noteRecords(first, frame, records);
    }
    return Stop::None;
}

// The cache for the cases left in the file. It is allocated one record
// larger than cacheSize says: a window runs from cacheFirst to
// cacheFirst + cacheSize inclusive.
Stop allocateCache(DatabaseHandle& handle) {
    CaseStore& store = handle.caseStore;
    const std::int64_t length = handle.recordLength;
    const std::uint64_t onDisk = handle.caseCount - store.xmsCount - store.emsCount;
    const std::int64_t freeBytes = platform::freeMemory();
    std::uint64_t records = freeBytes < CacheReserve ? 2 : std::min(CacheLimit, freeBytes - CacheReserve) / length;
    records = std::min(records, onDisk > 0 ? onDisk : CacheWithoutDiskCases);
    // A record longer than the limit still needs a place to be read into.
    records = std::max<std::uint64_t>(records, 1);
    if (freeBytes - CacheCheckReserve < static_cast<std::int64_t>(records) * length) return Stop::NoMemory;
    store.cache.assign(static_cast<std::size_t>(records * length + 20), ' ');
    store.cacheSize = static_cast<std::uint32_t>(records - 1);
    store.cacheFirst = store.cacheLast = 0;
    return Stop::None;
}

// The cases left in the file, read once through the cache. The last case
// ends up in the working record, whichever tier holds it.
Stop readCasesOnDisk(DatabaseHandle& handle, StatusTally& tally) {
    const std::uint32_t inMemory = handle.caseStore.xmsCount + handle.caseStore.emsCount;
    for (std::uint32_t n = inMemory + 1; n <= handle.caseCount; ++n) {
        if (!readCase(handle, n)) {
            if (lastIoResult() == 0) lastIoResult() = ShortTransfer;
            return Stop::IoError;
        }
        tally.note(n, handle.recordBuffer[0]);
    }
    if (handle.caseCount > 0 && handle.currentCase != handle.caseCount) readCase(handle, handle.caseCount);
    tally.finish();
    return Stop::None;
}

// Closing the file sets the I/O result, so the caller owns it and takes the
// code of a failure before closing.
Stop fillCaseStore(DatabaseHandle& handle, File& file) {
    if (!openShared(file, handle.fileName)) return Stop::IoError;
    const std::int64_t size = file.size();
    if (size < 0) return Stop::IoError;
    handle.caseCount = recordCount(handle.layout(), size);
    handle.statusCapacity = handle.caseCount + 10;
    if (!allocateStatusStore(handle.activeCases, handle.statusCapacity, handle.caseCount)) return Stop::NoMemory;

    ui::showNotice("Reading");
    StatusTally tally(handle);
    handle.caseStore.recordsPerPage = platform::ExpandedPageSize / handle.recordLength;
    Stop stop = loadExtendedTier(handle, file, tally);
    if (stop == Stop::None) stop = loadExpandedTier(handle, file, tally);
    if (stop == Stop::None) stop = allocateCache(handle);
    if (stop != Stop::None) return stop;
    file.close();

    handle.casesLoaded = true;
    return readCasesOnDisk(handle, tally);
}

void showStop(Stop stop, int code, const std::string& fileName) {
    if (stop == Stop::NoMemory) ui::messageBox(NotEnoughMemoryMessage);
    else devices::reportIoError(code, fileName);
}

}  // namespace

bool loadCases() { return loadCases(workspace().main); }

bool loadCases(DatabaseHandle& handle) {
    if (!handle.isOpen || handle.recordLength <= 0) {
        ui::messageBox(PleaseOpenDatabaseMessage);
        return false;
    }
    releaseCaseStore(handle);
    const auto bufferSize = static_cast<std::size_t>(handle.recordLength) + 10;
    if (handle.recordBuffer.size() < bufferSize) handle.recordBuffer.resize(bufferSize, ' ');

    ui::ScreenSnapshot before;
    ui::saveScreen(before);
    File file;
    const Stop stop = fillCaseStore(handle, file);
    const int code = lastIoResult();
    file.close();
    ui::restoreScreen(before);
    if (stop == Stop::None) return true;

    showStop(stop, code, handle.fileName);
    if (&handle == &workspace().main) resetWorkspace(3);
    else releaseCaseStore(handle);
    return false;
}

bool ensureCasesLoaded() {
    if (!survey::surveyIsOpen()) return false;
    if (!databaseIsOpen()) {
        ui::messageBox(PleaseOpenDatabaseMessage);
        return false;
    }
    Workspace& ws = workspace();
    if (!ws.formLayoutBuilt && caseStoreHooks().buildFormLayout && !caseStoreHooks().buildFormLayout()) return false;
    if (ws.main.casesLoaded) return true;
    return loadCases(ws.main);
}

}  // namespace qx::db
