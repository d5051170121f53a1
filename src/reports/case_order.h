// The cases a report or mailmerge run prints, in the order it prints them:
// the active cases that pass the check fields, sorted on the sort keys.
#pragma once
#include <cstdint>
#include <vector>

#include "db/database_handle.h"
#include "reports/report_options.h"

namespace qx::reports {

// Fills `cases` with the case numbers. The sort compares the keys' raw
// field texts joined end to end as bytes (so numbers compare as
// right-aligned text); equal keys keep case order, descending or not.
// Without the memory for the list: "Not Enough Memory" and false. Without
// the memory for the keys: "Not Enough Memory" / "To SORT", and the cases
// come unsorted. Sort keys are dropped from `options` then.
bool orderCasesForOutput(db::DatabaseHandle& handle, ReportOptions& options, std::vector<std::uint32_t>& cases);

}  // namespace qx::reports
