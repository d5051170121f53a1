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

// The extended tier is read in pieces of this many bytes: few calls, and
// each piece's flags are still in the processor's cache when the statuses
// are taken from them.
constexpr std::int64_t TransferPiece = 256 * 1024;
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
    void note(std::uint32_t n, std::uint8_t flag) { noteRecords(n, &flag, 1); }
    // The records of a piece of the file from case `first` on: their flags
    // lie a record length apart from `flags` on. Deleted cases are few: the
    // loop only looks for them, and the first and last active case of the
    // piece are found from its ends. The count is shown at each thousand
    // the piece passes.
    void noteRecords(std::uint32_t first, const std::uint8_t* flags, std::uint32_t count) {
        ActiveCaseSet& set = handle_.activeCases;
        const auto length = static_cast<std::size_t>(handle_.recordLength);
        auto deletedAt = [&](std::uint32_t i) { return flags[i * length] == DeletedFlag; };
        std::uint32_t deleted = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!deletedAt(i)) continue;
            setCaseStatus(handle_, first + i, StatusDeleted);
            ++deleted;
        }
        if (deleted < count) {
            set.activeCount += count - deleted;
            std::uint32_t last = count - 1;
            while (deletedAt(last)) --last;
            set.lastActive = first + last;
            if (set.firstActive == 0) {
                std::uint32_t i = 0;
                while (deletedAt(i)) ++i;
                set.firstActive = first + i;
            }
        }
        const std::uint64_t end = static_cast<std::uint64_t>(first) + count;
        for (std::uint64_t n = (first + CountShownEvery - 1ULL) / CountShownEvery * CountShownEvery; n < end;
             n += CountShownEvery)
            showCount(static_cast<std::uint32_t>(n));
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

// Cases 1..xmsCount into one extended-memory block, read from the file
// straight into it in pieces (the block has a spare byte after its last
// record for the even moves that read it back).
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

    // Pieces need not end on a record: the next record may start inside
    // one, or none may (a short last piece inside a long last record).
    std::int64_t nextRecord = 0;
    std::uint32_t n = 1;
    for (std::int64_t done = 0; done < total; done += TransferPiece) {
        const std::int64_t part = std::min(TransferPiece, total - done);
        std::uint8_t* piece = xms::bytesToFill(block, done, part);
        if (!piece) {
            lastIoResult() = ShortTransfer;
            return Stop::IoError;
        }
        if (!lockedRead(file, piece, handle.headerLength + done, part)) return Stop::IoError;
        if (nextRecord >= done + part) continue;
        const auto records = static_cast<std::uint32_t>((done + part - nextRecord + length - 1) / length);
        tally.noteRecords(n, piece + (nextRecord - done), records);
        nextRecord += records * length;
        n += records;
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
        tally.noteRecords(first, frame, static_cast<std::uint32_t>(records));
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
