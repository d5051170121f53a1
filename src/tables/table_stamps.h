// What every table producer prints after each table: the date stamp
// (the database, the date and the time) and the memo, as the options ask.
#pragma once
#include <string>
#include <vector>

#include "tables/table_output.h"
#include "tables/table_run.h"

namespace qx::tables {

// False once the output says stop.
bool printTableStamps(const TableRun& run, TableOutput& out);

// The memo as printed under a table: its lines word-wrapped to at most 65
// characters, the first four of those, the empty ones left out.
std::vector<std::string> memoLines(const std::string& memo);

}  // namespace qx::tables
