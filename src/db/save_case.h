// Writing the entry form's record back to the database: a new case appended
// at the end of the file, or a case rewritten, deleted or restored in place.
// On a shared file the save holds a region lock and keeps changes other
// stations made meanwhile to fields this user left alone.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "db/database_handle.h"
#include "db/field_def.h"
#include "db/record_layout.h"
#include "platform/file.h"

namespace qx::db {

inline constexpr char NotValidCaseMessage[] = "Not a valid case";
inline constexpr char CaseModifiedTitle[] = "Case modified";
// The second line of every box that reports a failed save.
inline constexpr char NotSavedMessage[] = "Not saved: the case stays on the form";
inline constexpr char DeletedElsewhereMessage[] = "This case was deleted at another station";
inline constexpr char RestoredElsewhereMessage[] = "This case was restored at another station";
// The I/O result of a save refused because another station deleted or
// restored the case since this one read it.
inline constexpr int FlagChangedElsewhere = 253;

// Whether writing a case would set back a deletion flag another station
// changed since this one read it: the flag on disk differs from the one
// read, and the write would leave it as read.
inline bool undoesFlagChangedElsewhere(bool deletedWhenRead, bool deletedOnDisk, bool deletedAfterWrite) {
    return deletedOnDisk != deletedWhenRead && deletedOnDisk != deletedAfterWrite;
}

enum class EntryMode { None, Append, Edit };

// Action 0 is the form's plain save: no question when appending, "Save"
// when editing.
enum SaveAction : int { SaveDefault = 0, SaveEntry = 1, ReplaceEntry = 2, DeleteEntry = 3, RestoreEntry = 4 };

// What the entry form hands a save.
struct SaveRequest {
    EntryMode mode = EntryMode::None;
    // Set by the form on any change of an answer; a successful save clears it.
    bool caseModified = false;
    // Writes the form's answers into `record` (recordLength bytes). When
    // appending it arrives all spaces; when editing it holds the case and the
    // form overwrites only the fields it shows.
    std::function<void(std::span<std::uint8_t> record)> buildRecord;
    // Drops the form's computed summary, which a save makes out of date.
    std::function<void()> clearSummary;
    // The automatic CASE field (position and width), when the survey has one;
    // an append writes the new case number into it.
    std::optional<FieldDef> caseField;
};

// For the form to call after readCase when the user starts on a case: the
// record as loaded is kept in loadedCopy, so that a save can tell the bytes
// this user changed from those another station may have.
void beginEditingCase(DatabaseHandle& handle);

// Saves the case (Save 1, Replace 2, Delete 3, Restore 4; 0 as above) in the
// request's mode, asking first except for action 0 while appending. True
// when the record was written, or when an unmodified case needed no save
// (actions 1 and 2). False outside append and edit mode, for "No", and on
// any failure: the error is reported in a box titled with the database name
// that typed-ahead keys do not dismiss, and the working record, the stored
// case and its status are left as they were. The one exception is a case
// another station deleted or restored meanwhile (FlagChangedElsewhere): its
// new deletion flag is taken into memory, so that saving again keeps it.
bool saveCase(DatabaseHandle& handle, SaveRequest& request, int action, std::int64_t caseNumber);

// Appends `records` (one record, or several end to end) after the last
// whole record of a file opened with openShared, under the lock every
// append holds from the end through any later end, and rewrites the
// header's date and count before the lock is let go, so other stations and
// other readers see the new count at once. With `caseField` the automatic
// CASE field of a single record gets its new number. 0, with lastNumber
// the last new record's number, or the I/O code; a failed write leaves no
// part of the records in the file.
int appendUnderLock(platform::File& file, const RecordLayout& layout, std::span<std::uint8_t> records,
                    const FieldDef* caseField, std::uint32_t& lastNumber);

// 0 when the header of the open file still describes the handle's layout
// (accepted version, the same header and record lengths), else the I/O
// code: 252 for a changed file, or the read's error.
int checkHeaderMatches(platform::File& file, const DatabaseHandle& handle);

}  // namespace qx::db
