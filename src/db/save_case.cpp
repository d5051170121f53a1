#include "db/save_case.h"

#include <algorithm>
#include <string>
#include <vector>

#include "db/bytes.h"
#include "db/case_store.h"
#include "db/record_io.h"
#include "db/shared_file.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "platform/files.h"
#include "platform/services.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace qx::db {

using platform::File;
using platform::lastIoResult;

namespace {

const char* actionWord(int action) {
    switch (action) {
        case ReplaceEntry: return "Replace";
        case DeleteEntry: return "Delete";
        case RestoreEntry: return "Restore";
        default: return "Save";
    }
}

bool userAgrees(int action, bool modified) {
    if (modified) return ui::yesNo(CaseModifiedTitle, actionWord(action), 1);
    return ui::yesNo(actionWord(action), "", 1);
}

DateStamp today() {
    platform::LocalTime t = platform::services().clock->localTime();
    return {t.year, t.month, t.day};
}

std::size_t recordSize(const DatabaseHandle& handle) { return static_cast<std::size_t>(handle.recordLength); }

// The record to write: the form's answers over spaces (append) or over the
// case (edit), the deletion flag of a delete or restore, the integrity byte.
std::vector<std::uint8_t> recordToWrite(const DatabaseHandle& handle, const SaveRequest& request, int action) {
    std::vector<std::uint8_t> record(recordSize(handle), ' ');
    if (request.mode == EntryMode::Edit)
        std::copy_n(handle.recordBuffer.begin(), std::min(record.size(), handle.recordBuffer.size()), record.begin());
    if (request.buildRecord) request.buildRecord(record);
    if (action == DeleteEntry) record.front() = DeletedFlag;
    if (action == RestoreEntry) record.front() = LiveFlag;
    markRecordEnd(handle.layout(), record);
    return record;
}

// The case number, left-aligned, as the automatic CASE field holds it; a
// number too long for the field leaves it blank rather than cut short.
void putCaseNumber(std::span<std::uint8_t> record, const FieldDef& field, std::uint32_t number) {
    if (field.position < 2 || field.width < 1 ||
        static_cast<std::size_t>(field.position - 1 + field.width) > record.size())
        return;
    auto out = record.subspan(static_cast<std::size_t>(field.position - 1), static_cast<std::size_t>(field.width));
    std::fill(out.begin(), out.end(), ' ');
    std::string digits = std::to_string(number);
    if (digits.size() <= out.size()) std::copy(digits.begin(), digits.end(), out.begin());
}

int appendToFile(DatabaseHandle& handle, File& file, const SaveRequest& request, std::vector<std::uint8_t>& record,
                 std::uint32_t& newNumber) {
    return appendUnderLock(file, handle.layout(), record, request.caseField ? &*request.caseField : nullptr, newNumber);
}

// The bytes [from, to) of the record take the disk's value unless this user
// changed one of them.
void takeFromDiskIfLeftAlone(const DatabaseHandle& handle, std::vector<std::uint8_t>& record, std::size_t from,
                             std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (record[i] != handle.loadedCopy[i]) return;
    std::copy(handle.diskCopy.begin() + static_cast<std::ptrdiff_t>(from),
              handle.diskCopy.begin() + static_cast<std::ptrdiff_t>(to), record.begin() + static_cast<std::ptrdiff_t>(from));
}

// What another station changed while this user left it alone takes the
// disk's value, a field at a time: a field both changed keeps this save's
// value whole, never a mixture of the two (a number or a date neither
// typed). Bytes outside the fields merge one by one. The deletion flag
// (byte 1) is not merged: when another station deleted or restored the
// case since it was read, and this save would set it back, the save is
// refused (FlagChangedElsewhere).
int mergeChangesFromDisk(const DatabaseHandle& handle, std::vector<std::uint8_t>& record) {
    if (!flagAcceptable(handle.diskCopy[0])) return DatabaseDamaged;
    auto deleted = [](std::uint8_t flag) { return flag == DeletedFlag; };
    if (undoesFlagChangedElsewhere(deleted(handle.loadedCopy[0]), deleted(handle.diskCopy[0]), deleted(record[0])))
        return FlagChangedElsewhere;
    std::vector<bool> inField(record.size(), false);
    for (const FieldDef& f : handle.fields) {
        if (f.position < 2 || f.width < 1 || static_cast<std::size_t>(f.position - 1 + f.width) > record.size()) continue;
        const auto from = static_cast<std::size_t>(f.position - 1);
        const auto to = from + static_cast<std::size_t>(f.width);
        takeFromDiskIfLeftAlone(handle, record, from, to);
        std::fill(inField.begin() + static_cast<std::ptrdiff_t>(from), inField.begin() + static_cast<std::ptrdiff_t>(to), true);
    }
    for (std::size_t i = 1; i < record.size(); ++i)
        if (!inField[i]) takeFromDiskIfLeftAlone(handle, record, i, i + 1);
    return 0;
}

int rewriteInFile(DatabaseHandle& handle, File& file, std::uint32_t n, std::vector<std::uint8_t>& record) {
    RegionLock lock;
    std::int64_t position = handle.caseOffset(n);
    if (!lockRecordRegion(file, position, handle.recordLength, lock)) return lastIoResult();
    int code = 0;
    // Other stations may write the file whether or not it lies on a network
    // drive (several users of one machine): their changes are always kept.
    if (handle.loadedCopy.size() >= record.size()) {
        if (handle.diskCopy.size() < record.size()) handle.diskCopy.resize(record.size());
        code = lockedRead(file, handle.diskCopy.data(), position, handle.recordLength)
                   ? mergeChangesFromDisk(handle, record)
                   : lastIoResult();
    }
    if (code == 0) code = rewriteRecord(file, handle.layout(), n, record) ? 0 : lastIoResult();
    unlockRecordRegion(file, lock);
    return code;
}

// The I/O part of a save; the result code (0 on success).
int writeToFile(DatabaseHandle& handle, const SaveRequest& request, std::uint32_t n, std::vector<std::uint8_t>& record,
                std::uint32_t& newNumber) {
    // Room for one record is made sure of before a byte is written.
    if (devices::checkWritable(handle.fileName, handle.recordLength)) return lastIoResult();
    File file;
    if (!openShared(file, handle.fileName)) return lastIoResult();
    int code = checkHeaderMatches(file, handle);
    if (code == 0)
        code = request.mode == EntryMode::Append ? appendToFile(handle, file, request, record, newNumber)
                                                 : rewriteInFile(handle, file, n, record);
    bool closed = file.close();
    if (code == 0 && !closed) code = lastIoResult();
    return code;
}

// After FlagChangedElsewhere: this station takes the deletion flag now on
// disk into its working record, its stored case and the case's status, so
// that saving again keeps the other station's decision; the answers stay
// on the form.
void takeFlagFromDisk(DatabaseHandle& handle, std::uint32_t n) {
    const std::uint8_t flag = handle.diskCopy[0];
    const std::vector<std::uint8_t> working = handle.recordBuffer;
    if (handle.casesLoaded && readCase(handle, n)) {
        handle.recordBuffer[0] = flag;
        storeCase(handle, n);
        const std::uint8_t status = getCaseStatus(handle, n);
        setCaseStatus(handle, n,
                      static_cast<std::uint8_t>(flag == DeletedFlag ? status | StatusDeleted : status & ~StatusDeleted));
        recountActiveCases(handle, 0);
    }
    handle.recordBuffer = working;
    handle.recordBuffer[0] = flag;
    handle.currentCase = n;
    if (!handle.loadedCopy.empty()) handle.loadedCopy[0] = flag;
}

// A failed save, in a box that keys typed ahead (the next case's answers)
// cannot dismiss unread: the case stays on the form and the user must see why.
void reportSaveFailure(const DatabaseHandle& handle, int code) {
    const char* what = devices::ioErrorMessage(code);
    if (code == FlagChangedElsewhere)
        what = handle.diskCopy[0] == DeletedFlag ? DeletedElsewhereMessage : RestoredElsewhereMessage;
    ui::discardTypeAhead();
    ui::beep();
    ui::messageBox(what, NotSavedMessage, handle.fileName);
}

// What a successful save changes in memory.
void takeSavedRecord(DatabaseHandle& handle, SaveRequest& request, int action, std::uint32_t n,
                     const std::vector<std::uint8_t>& record, std::uint32_t newNumber) {
    if (handle.recordBuffer.size() < record.size()) handle.recordBuffer.resize(record.size() + 10, ' ');
    std::copy(record.begin(), record.end(), handle.recordBuffer.begin());
    request.caseModified = false;
    if (request.clearSummary) request.clearSummary();
    if (request.mode == EntryMode::Append) {
        handle.caseCount = newNumber;
        workspace().caseAppended = true;
        return;
    }
    // The record now on disk is what later changes elsewhere are told from.
    beginEditingCase(handle);
    if (!handle.casesLoaded) return;
    storeCase(handle, n);
    if (action == DeleteEntry || action == RestoreEntry) {
        setCaseStatus(handle, n, action == DeleteEntry ? StatusDeleted : 0);
        recountActiveCases(handle, 0);
    }
}

}  // namespace

void beginEditingCase(DatabaseHandle& handle) {
    handle.loadedCopy.assign(handle.recordBuffer.begin(), handle.recordBuffer.end());
}

int appendUnderLock(File& file, const RecordLayout& layout, std::span<std::uint8_t> records, const FieldDef* caseField,
                    std::uint32_t& lastNumber) {
    RegionLock lock;
    if (!lockRecordRegion(file, 0, ThroughAnyEnd, lock)) return lastIoResult();
    // The end is taken only now that no other station can move it.
    std::int64_t size = file.size();
    int code = lastIoResult();
    if (size >= 0) {
        if (caseField && records.size() == static_cast<std::size_t>(layout.recordLength))
            putCaseNumber(records, *caseField, recordCount(layout, size) + 1);
        code = appendRecords(file, layout, records, today(), &lastNumber) ? 0 : lastIoResult();
    }
    unlockRecordRegion(file, lock);
    return code;
}

int checkHeaderMatches(File& file, const DatabaseHandle& handle) {
    std::uint8_t header[HeaderSize];
    if (!lockedRead(file, header, 0, HeaderSize)) return lastIoResult();
    bool same = versionAccepted(header[0]) && static_cast<int>(le16(header, 8)) == handle.headerLength &&
                static_cast<int>(le16(header, 10)) == handle.recordLength;
    return same ? 0 : DatabaseDamaged;
}

bool saveCase(DatabaseHandle& handle, SaveRequest& request, int action, std::int64_t caseNumber) {
    if (request.mode == EntryMode::None || !handle.isOpen || handle.recordLength < 1) return false;
    const bool editing = request.mode == EntryMode::Edit;
    if (editing) {
        if (caseNumber < 1 || caseNumber > handle.caseCount) {
            ui::messageBox(NotValidCaseMessage);
            return false;
        }
        if (action == SaveDefault) action = SaveEntry;
    } else if (action == DeleteEntry || action == RestoreEntry) {
        return false;  // a case not yet in the file has no deletion flag to set
    }
    if (action < SaveDefault || action > RestoreEntry) return false;
    if ((action == SaveEntry || action == ReplaceEntry) && !request.caseModified) return true;
    if (action != SaveDefault && !userAgrees(action, request.caseModified)) return false;

    std::vector<std::uint8_t> record = recordToWrite(handle, request, action);
    auto n = static_cast<std::uint32_t>(editing ? caseNumber : 0);
    std::uint32_t newNumber = 0;
    int code = writeToFile(handle, request, n, record, newNumber);
    if (code != 0) {
        if (code == FlagChangedElsewhere) takeFlagFromDisk(handle, n);
        reportSaveFailure(handle, code);
        lastIoResult() = code;  // for the caller, whatever the message box did
        return false;
    }
    lastIoResult() = 0;
    takeSavedRecord(handle, request, action, n, record, newNumber);
    return true;
}

}  // namespace qx::db
