// Frequency tables and statistics blocks of one-way runs: a field alone
// (T), the marked fields one after the other (Display and Print marked)
// or side by side in one table of marked coded fields.
#pragma once
#include <vector>

#include "tables/table_output.h"
#include "tables/table_run.h"
#include "tables/tally_cache.h"

namespace qx::tables {

// The tables of one batch of the run's tallies; `firstOfRun` says whether
// the batch holds the run's first field (a combined table's header goes
// above it). False once the output says stop.
bool printFrequencyTables(const TableRun& run, const std::vector<CachedTally*>& tallies, bool firstOfRun,
                          TableOutput& out);

// The summary table of a table of marked number fields: a row for each
// field of the batch, then the overall average. False once the output
// says stop.
bool printNumberSummary(const TableRun& run, const std::vector<CachedTally*>& tallies, TableOutput& out);

// The question above a table: a title of the viewer and, in a channel,
// its further lines and a blank line; plain lines in batch runs. False
// once the output says stop.
bool printQuestionHeading(const TableRun& run, int field, TableOutput& out);
// What ends every table: the stamps, then two empty lines.
bool endTable(const TableRun& run, TableOutput& out);

// The label column of a table of marked fields: their widest label, at least 12.
int combinedLabelWidth(const db::DatabaseHandle& handle, const std::vector<int>& fields);

}  // namespace qx::tables
