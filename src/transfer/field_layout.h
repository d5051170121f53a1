// "field Layout": the header values of a chosen database and its fields
// with their types and widths, in the report viewer.
#pragma once
#include <string>
#include <vector>

#include "db/database_handle.h"

namespace qx::transfer {

// The listing's lines: the totals, the header and record lengths, a column
// heading, an empty line and one line per field (the integrity field left out).
std::vector<std::string> layoutLines(const db::DatabaseHandle& handle);

void listDatabaseLayout(const std::string& dataDir);

}  // namespace qx::transfer
