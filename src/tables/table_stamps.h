// What every table producer prints after each table: the date stamp
// (the database, the date and the time) and the memo, as the options ask.
#pragma once

#include "tables/table_output.h"
#include "tables/table_run.h"

namespace qx::tables {

// False once the output says stop.
bool printTableStamps(const TableRun& run, TableOutput& out);

}  // namespace qx::tables
