// The file choice the database tools start with: a database of the data
// directory (or a typed name with its location), opened on its own handle,
// apart from the open database.
#pragma once
#include <string>

#include "db/database_handle.h"

namespace qx::transfer {

// "Filename" with the open database's name + ".DAT" pre-selected. False
// when the choice is cancelled or the file is refused (the reason shown).
bool chooseDatabaseFile(const std::string& dataDir, db::DatabaseHandle& handle);

}  // namespace qx::transfer
