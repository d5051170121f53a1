// What a write under way would have to put back if a fault ended the run in
// the middle of it: the bytes it covers as they were, and the size to cut
// the file back to. The database layer keeps its case writes here, and the
// run-time error exit takes back a write the fault interrupted, so that a
// database holds whole records only.
#pragma once
#include <cstdint>
#include <span>

#include "platform/file.h"

namespace qx::platform {

// A write begins on `file` (which stays open until journalEnd); the file is
// cut back to restoreSize on undo (-1: its size stays).
void journalBegin(const File& file, std::int64_t restoreSize);
// Bytes at `at` as they were before the write.
void journalKeep(std::int64_t at, std::span<const std::uint8_t> before);
// The write is over (done, or taken back by its caller): nothing to undo.
void journalEnd();
// Puts the kept bytes back and cuts the file, when a write was under way;
// then forgets it. Keeps lastIoResult as it was.
void undoJournal();
bool journalOpen();

}  // namespace qx::platform
