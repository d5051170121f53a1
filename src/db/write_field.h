// One value written into one field of many cases at once, straight into the
// file: restoring or deleting every case of a kind, serial numbers, recodes.
#pragma once
#include <string_view>

#include "db/database_handle.h"

namespace qx::db {

inline constexpr char NotValidCommandMessage[] = "Not a valid command";

enum FieldWriteOperation : int {
    RestoreDeletedCases = 1,  // cases whose status is exactly StatusDeleted; they become active
    DeleteActiveCases = 2,    // active cases; they become deleted and unselected
    RecodeActiveCases = 3,    // active cases get `text`
    SerializeActiveCases = 4, // active cases get their case number
};

// Writes `text` (the case number for operation 4) into the `width` bytes at
// `position` (from 1) of each case the operation picks, showing the case
// number at column 36 of row 13. Number types (21, 22) are right-aligned,
// others left-aligned; both are padded with spaces. Operations 1 and 2 are
// refused with "Not a valid command" when every case is active. The
// selection is cleared afterwards (recountActiveCases(1)). Stops at the
// first error and reports it with the file name; false then. Only the file
// and the statuses change: the loaded records are out of date until the
// cases are loaded again.
// Other stations write the file meanwhile, as saves do: each run of
// records is written under its region lock (waiting for another station's
// save in real time), read again under it, and only the field's bytes are
// written, so the rest of each record keeps what others wrote. A record
// another program damaged stops the write before its run (252). A case
// another station deleted since the load is not recoded or numbered: it is
// left as it is, takes the deletion in its status, and is reported once at
// the end ("Not written: case N was deleted at another station"); false,
// with FlagChangedElsewhere. Deleting or restoring a case another station
// deleted or restored already is no conflict: the flag is set as both want.
bool writeFieldForCases(DatabaseHandle& handle, std::string_view text, int questionType, int width, int position,
                        int operation);

}  // namespace qx::db
