// The store behind the 102-status window, shared by loading and the status
// operations: extended memory, else expanded memory, else an array.
#pragma once
#include <cstdint>

#include "db/database_handle.h"

namespace qx::db {

// Room for `capacity` statuses and a window's overrun in the first store
// that has it. The array is allowed only for at most 19 999 cases and while
// free memory less 50 000 bytes exceeds the case count; false otherwise
// (the caller says "Not Enough Memory").
bool allocateStatusStore(ActiveCaseSet& set, std::uint32_t capacity, std::uint32_t caseCount);
// Every status 0, the window empty.
void clearStatusStore(ActiveCaseSet& set);
// Writes the window back when it was changed.
void flushStatusWindow(ActiveCaseSet& set);
void releaseStatusStore(ActiveCaseSet& set);

}  // namespace qx::db
