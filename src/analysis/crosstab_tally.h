// The tally of a crosstab: the active cases counted by a row field and a
// column field at once, in one pass over runs of records. A case counts
// when both of its answers fall in a category (as the one-way tally of
// each field decides, "Not filled" and "Miscode" by the options); an all
// that apply answer counts once for every code it holds, so cells may add
// up to more than the cases. Number-like fields also gather their values
// by the other field's categories, for averages and the analysis of
// variance; two number fields also their pairs (pair_tally.h).
#pragma once
#include <span>
#include <vector>

#include "analysis/field_tally.h"
#include "analysis/pair_tally.h"
#include "analysis/row_order.h"
#include "analysis/tally_cases.h"
#include "db/database_handle.h"
#include "stats/anova.h"
#include "stats/crosstab_counts.h"
#include "stats/group_sums.h"

namespace qx::analysis {

struct CrosstabTally {
    // Each side's categories, counted over the cases of the table: a row
    // category's count is its row total, a column category's its column
    // total. Their `sums` stay empty: rowValues and columnValues hold
    // the values of the table.
    FieldTally row, column;
    // Cell (r, e) holds the cases of row category r + 1 and column
    // category e + 1; the totals are the sides' counts and n the cases.
    stats::CrosstabCounts counts;
    // A number-like column field's values by row category, and a
    // number-like row field's by column category (empty otherwise).
    std::vector<stats::GroupSums> columnValuesByRow, rowValuesByColumn;
    // All the values of a number-like row or column field in the table.
    stats::GroupSums rowValues, columnValues;
    // Two number fields: x the row field's value, y the column field's.
    // Set keepPairs before counting for the rank correlation.
    PairTally pairs;
};

// The empty crosstab of two fields (from 1) of a database, their codes
// from the open survey. False when either field has no tally.
bool makeCrosstabTally(const db::DatabaseHandle& handle, int rowField, int columnField, CrosstabTally& out);

// Counts every active case into each crosstab, in one pass; each starts
// again from zero, all its rows and columns shown. A crosstab of two
// number fields also sums their pairs and, when it keeps them, ends with
// their rank correlation, the pairs given back.
TallyResult tallyCrosstabs(db::DatabaseHandle& handle, std::span<CrosstabTally> crosstabs, const TallyOptions& options);

// Shows the rows and columns each side's table would show.
void showAsTables(CrosstabTally& crosstab, const RowOptions& options);

// The analysis of variance of a number-like column field's values, the
// shown row categories its groups. BadInput when the column field is not
// number-like.
stats::AnovaResult analyseCrosstabVariance(const CrosstabTally& crosstab);

}  // namespace qx::analysis
