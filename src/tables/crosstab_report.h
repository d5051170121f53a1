// Crosstabs of a run: each run field counted against the crosstab field,
// with the percentage and expected lines, the chi-square test and the
// analysis of variance the options ask for.
#pragma once
#include <functional>
#include <vector>

#include "analysis/crosstab_text.h"
#include "tables/table_output.h"
#include "tables/table_run.h"
#include "tables/tally_cache.h"

namespace qx::tables {

// The printed columns of each crosstab of the run, by the fields of its
// tallies: made at the first printing, and kept with the user's choice of
// shown columns for the printings after.
struct CrosstabColumnChoice {
    std::vector<int> fields;
    std::vector<analysis::CrosstabColumn> columns;
};
using CrosstabColumnChoices = std::vector<CrosstabColumnChoice>;

// The crosstabs of one batch of the run's tallies; `singleTally` says the
// whole run is one crosstab (its analysis of variance may be shown).
// False once the output says stop.
bool printCrosstabs(const TableRun& run, const std::vector<CachedTally*>& tallies, bool singleTally,
                    CrosstabColumnChoices& choices, TableOutput& out);

// "Select columns": the columns of the run's crosstabs by label, those
// shown marked; the marks the user leaves become the columns shown. False
// when the tables have no columns to choose from.
bool selectColumns(const std::function<const analysis::CrosstabTally*(int field)>& tallyOf,
                   CrosstabColumnChoices& choices);

}  // namespace qx::tables
