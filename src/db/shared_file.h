// File access for databases that other stations may use at the same time:
// opens retried on sharing violations, reads retried on locked regions,
// region locks held for one save. Results are left in platform::lastIoResult().
#pragma once
#include <cstdint>
#include <string>

#include "db/record_layout.h"
#include "platform/file.h"

namespace qx::db {

inline constexpr int LockViolation = 33;
inline constexpr int ShareViolation = 162;

// Opens for reading and writing. A missing file is code 2; a sharing
// violation is retried 20 times, 0.2 s of real time apart, with the attempt
// and " NET" at column 72 of row 25, then "File Share error" / "Try again?"
// asks whether to try 20 more. False with the code left in lastIoResult (not
// reported).
bool openShared(platform::File& file, const std::string& name);

// Seeks and reads `count` bytes. A read refused by another station's lock
// is retried like an open ("File Lock error" / "Try again?"); fewer bytes
// than asked is 250.
bool lockedRead(platform::File& file, void* buffer, std::int64_t position, std::int64_t count);

// For tools without the screen: the file opened for reading only, the
// same 20 attempts at a sharing violation or a lock (nothing shown), then
// false with the code.
bool openSharedForReading(platform::File& file, const std::string& name);
bool lockedReadWithoutScreen(platform::File& file, void* buffer, std::int64_t position, std::int64_t count);

// Where an append to the shared file starts: after the last whole record,
// over trailing bytes an append may cover (tailAcceptable). 0 with
// `position` set; DatabaseDamaged when the trailing bytes forbid it; the I/O
// code when the file cannot be read.
int appendPosition(platform::File& file, const RecordLayout& layout, std::int64_t& position);

// Seeks and writes; a short write is 250 unless the file layer gave a code.
bool writeAtPosition(platform::File& file, const void* buffer, std::int64_t position, std::int64_t count);

// The region lock of one save: `length` bytes at `position` (a record, or
// the run of records a field is written into), or at the end of the file
// (found again at every attempt) when position is 0. Every
// file is locked, on a local disk too: several users of one machine, or the
// server of a network share, write to it the same way remote stations do.
// On a closed file it succeeds at once without locking. A conflict is
// retried 20 times 0.2 s apart (real time, in scripted runs too), the whole
// attempt 20 times, with the count and " Net" at column 72 of row 25; then
// false with 33. Any other failure of the lock call lets the save go on
// without a lock. A length of 0 locks from the position through any later
// end of the file: an append holds it until its header is written, so
// another station's append cannot start in between.
inline constexpr int ThroughAnyEnd = 0;
struct RegionLock {
    bool held = false;
    std::int64_t offset = 0;
    std::int64_t length = 0;
};
bool lockRecordRegion(platform::File& file, std::int64_t position, int length, RegionLock& lock);
// Releases a lock that was taken; nothing otherwise.
void unlockRecordRegion(platform::File& file, RegionLock& lock);

}  // namespace qx::db
