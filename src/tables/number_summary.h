// The table of marked number fields: one line a field with its cases,
// their share of the active cases and their average, then the average
// over all their values.
#pragma once
#include <vector>

#include "tables/table_output.h"
#include "tables/table_run.h"
#include "tables/tally_cache.h"

namespace qx::tables {

// What the lines printed so far add up to; the run keeps it across its
// batches of tallies, so the header comes once and the Total line last.
struct NumberSummaryTotals {
    bool headerDone = false;
    double cases = 0;
    double sum = 0;
};

// The header (first batch), the lines of one batch of tallies and, when
// `last`, the Total line and the stamps. False once the output says stop.
bool printNumberSummary(const TableRun& run, const std::vector<CachedTally*>& tallies, bool last,
                        NumberSummaryTotals& totals, TableOutput& out);

}  // namespace qx::tables
