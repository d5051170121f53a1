#include "db/write_field.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "db/case_store.h"
#include "db/record_io.h"
#include "db/save_case.h"
#include "db/shared_file.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace qx::db {

using platform::File;
using platform::lastIoResult;

namespace {

constexpr int CounterColumn = 36;
constexpr int CounterRow = 13;
constexpr std::size_t CounterWidth = 8;

bool isNumberType(int questionType) { return questionType == 21 || questionType == 22; }

bool picks(int operation, std::uint8_t status) {
    return operation == RestoreDeletedCases ? status == StatusDeleted : status == 0;
}

// `width` bytes of the value: numbers pushed right, the rest left, blanks
// around; a longer value keeps its first `width` characters.
std::string fieldBytes(const std::string& value, int questionType, int width) {
    auto w = static_cast<std::size_t>(width);
    std::string out = value.substr(0, w);
    if (isNumberType(questionType)) return std::string(w - out.size(), ' ') + out;
    return out + std::string(w - out.size(), ' ');
}

void showCaseNumber(std::uint32_t n) {
    std::string digits = std::to_string(n);
    ui::writeText(CounterColumn, CounterRow, ui::color(ui::Role::Border),
                  std::string(digits.size() < CounterWidth ? CounterWidth - digits.size() : 0, ' ') + digits);
    ui::presentScreen();
}

// The file must still hold every case the handle knows, laid out as it was.
int checkFileMatches(File& file, const DatabaseHandle& handle) {
    int code = checkHeaderMatches(file, handle);
    if (code != 0) return code;
    std::int64_t size = file.size();
    if (size < 0) return lastIoResult();
    return recordCount(handle.layout(), size) < handle.caseCount ? DatabaseDamaged : 0;
}

// One call's work: what goes where, and the cases another station deleted
// meanwhile, which are left alone.
struct FieldWrite {
    DatabaseHandle& handle;
    std::string value;
    int questionType;
    int width;
    int position;
    int operation;
    std::uint32_t leftAlone = 0;
    std::uint32_t firstLeftAlone = 0;
};

// Cases are written a run at a time: the records of a run are locked
// together and read in one move. A run stays short enough that another
// station's save waits only a moment for it.
constexpr std::int64_t RunBytes = 32 * 1024;

std::uint32_t runLength(const DatabaseHandle& handle) {
    return static_cast<std::uint32_t>(std::max<std::int64_t>(1, RunBytes / handle.recordLength));
}

// Whether the operation leaves case n deleted: delete and restore set the
// flag (through the field they write, the flag itself), the others keep it.
bool deletedAfter(int operation, std::uint8_t status) {
    if (operation == DeleteActiveCases) return true;
    if (operation == RestoreDeletedCases) return false;
    return (status & StatusDeleted) != 0;
}

// Writes the field of the picked cases, whose records (from the first
// picked one to the last) are in `run`, read under the run's lock. Only the
// field's bytes are written, so what other stations wrote into the rest of
// a record stays. A deletion flag changed on disk since the cases were
// loaded follows the rule of a save: a case another station deleted is not
// written into by a recode or serial number (it is no longer one of the
// active cases), its status takes the flag, and it is counted for the
// report; a delete or restore sets the flag the other station already set.
int writeRun(FieldWrite& w, File& file, const std::vector<std::uint32_t>& picked, std::span<const std::uint8_t> run) {
    DatabaseHandle& h = w.handle;
    const auto length = static_cast<std::size_t>(h.recordLength);
    auto recordOf = [&](std::uint32_t n) { return run.subspan((n - picked.front()) * length, length); };
    for (std::uint32_t n : picked)
        if (!recordSound(h.layout(), recordOf(n))) return DatabaseDamaged;
    for (std::uint32_t n : picked) {
        const std::uint8_t status = getCaseStatus(h, n);
        const bool deletedOnDisk = recordOf(n).front() == DeletedFlag;
        const bool deletedWhenLoaded = (status & StatusDeleted) != 0;
        if (undoesFlagChangedElsewhere(deletedWhenLoaded, deletedOnDisk, deletedAfter(w.operation, status))) {
            setCaseStatus(h, n,
                          static_cast<std::uint8_t>(deletedOnDisk ? status | StatusDeleted : status & ~StatusDeleted));
            if (w.leftAlone++ == 0) w.firstLeftAlone = n;
            continue;
        }
        showCaseNumber(n);
        std::string bytes =
            fieldBytes(w.operation == SerializeActiveCases ? std::to_string(n) : w.value, w.questionType, w.width);
        if (!writeAtPosition(file, bytes.data(), h.caseOffset(n) + w.position - 1, w.width)) return lastIoResult();
        if (w.operation == RestoreDeletedCases) setCaseStatus(h, n, 0);
        if (w.operation == DeleteActiveCases) setCaseStatus(h, n, StatusDeleted | StatusUnselected);
    }
    return 0;
}

// Each run of cases that holds a picked one is written under the lock of
// its records, taken as a save takes it (waiting in real time for another
// station's save to finish), and read again under that lock.
int writeCases(FieldWrite& w, File& file) {
    DatabaseHandle& h = w.handle;
    std::vector<std::uint32_t> picked;
    std::vector<std::uint8_t> run;
    for (std::uint32_t first = 1; first <= h.caseCount; first += runLength(h)) {
        const std::uint32_t last = std::min<std::uint32_t>(h.caseCount, first + runLength(h) - 1);
        picked.clear();
        for (std::uint32_t n = first; n <= last; ++n)
            if (picks(w.operation, getCaseStatus(h, n))) picked.push_back(n);
        if (picked.empty()) continue;
        const std::int64_t at = h.caseOffset(picked.front());
        const auto records = static_cast<int>(picked.back() - picked.front() + 1);
        const int bytes = records * h.recordLength;
        RegionLock lock;
        if (!lockRecordRegion(file, at, bytes, lock)) return lastIoResult();
        run.resize(static_cast<std::size_t>(bytes));
        int code = lockedRead(file, run.data(), at, bytes) ? writeRun(w, file, picked, run) : lastIoResult();
        unlockRecordRegion(file, lock);
        if (code != 0) return code;
    }
    return 0;
}

// The cases left alone because another station deleted them.
void reportLeftAlone(const FieldWrite& w) {
    std::string what = w.leftAlone == 1 ? "case " + std::to_string(w.firstLeftAlone) + " was"
                                        : std::to_string(w.leftAlone) + " cases were";
    ui::beep();
    ui::messageBox("Not written: " + what + " deleted at another station", w.handle.fileName);
}

}  // namespace

bool writeFieldForCases(DatabaseHandle& handle, std::string_view text, int questionType, int width, int position,
                        int operation) {
    if ((operation == RestoreDeletedCases || operation == DeleteActiveCases) &&
        handle.activeCases.activeCount >= handle.caseCount) {
        ui::messageBox(NotValidCommandMessage);
        return false;
    }
    // A field outside the record would write into the next case.
    if (operation < RestoreDeletedCases || operation > SerializeActiveCases || !handle.isOpen || width < 1 ||
        position < 1 || position - 1 + width > handle.recordLength)
        return false;
    File file;
    int code = openShared(file, handle.fileName) ? 0 : lastIoResult();
    if (code == 0) code = checkFileMatches(file, handle);
    FieldWrite w{handle, std::string(text), questionType, width, position, operation};
    if (code == 0) {
        code = writeCases(w, file);
        recountActiveCases(handle, 1);
    }
    bool closed = file.close();
    if (code == 0 && !closed) code = lastIoResult();
    if (code != 0) devices::reportIoError(code, handle.fileName);
    if (code == 0 && w.leftAlone > 0) {
        code = FlagChangedElsewhere;
        reportLeftAlone(w);
    }
    lastIoResult() = code;  // for the caller, whatever the message box did
    return code == 0;
}

}  // namespace qx::db
