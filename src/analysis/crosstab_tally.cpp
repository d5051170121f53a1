/*
 * Counts pairs of fields against each other, any number of crosstabs in one pass over the active
 * cases. A crosstab is first made from two field tallies; a count then restarts it, feeds it each
 * record through its own counter and fills in the totals at the end. Beside the cells it gathers
 * the sums of number fields by group, which the analysis of variance uses afterwards, and the
 * value pairs of fields that can be compared. Choosing the rows and columns to show is a separate
 * step after the count, since it looks at the counts.
 */
#include "analysis/crosstab_tally.h"

#include "analysis/active_runs.h"

namespace qx::analysis {

// The tally is built in a local and moved out only when both fields are accepted, so on false the
// caller's crosstab is unchanged.
bool makeCrosstabTally(const db::DatabaseHandle& h, int rowField, int columnField, CrosstabTally& out) {
    CrosstabTally t;
    if (!makeFieldTally(h, rowField, t.row) || !makeFieldTally(h, columnField, t.column)) return false;
    t.counts.reset(t.row.categoryCount(), t.column.categoryCount());
    out = std::move(t);
    return true;
}

namespace {

void restartCrosstab(CrosstabTally& t, std::uint32_t activeCases) {
    restartTally(t.row, activeCases);
    restartTally(t.column, activeCases);
    // The table takes its size from the sides as they stand after their restart.
    t.counts.reset(t.row.categoryCount(), t.column.categoryCount());
    const bool rowNumbers = isNumberLike(t.row.type), columnNumbers = isNumberLike(t.column.type);
    // A number column is summed by row, so this list has one entry for each row, and the other one
    // for each column. A list left empty means that its field is not number-like; CrosstabCounter
    // and analyseCrosstabVariance go by that.
    t.columnValuesByRow.assign(columnNumbers ? t.counts.rows : 0, {});
    t.rowValuesByColumn.assign(rowNumbers ? t.counts.columns : 0, {});
    t.rowValues = {};
    t.columnValues = {};
    t.pairs.compared = comparesPairs(t.row.type, t.column.type);
    t.pairs.restart(t.pairs.compared ? activeCases : 0);
}

// Category numbers count from 1. An all that apply answer of 1 and 3 raises two categories but n
// by one, so n stays a count of cases.
void bumpCategories(FieldTally& side, std::span<const int> categories) {
    for (int c : categories) ++side.categories[static_cast<std::size_t>(c - 1)].count;
    ++side.n;
}

// The totals are the sides' counts, not the sums of the cells: an all that
// apply side counts a case in several cells.
void fillTotals(CrosstabTally& t) {
    for (int r = 0; r < t.counts.rows; ++r) t.counts.rowTotals[static_cast<std::size_t>(r)] = t.row.count(r + 1);
    for (int e = 0; e < t.counts.columns; ++e) t.counts.columnTotals[static_cast<std::size_t>(e)] = t.column.count(e + 1);
    t.counts.n = t.row.n;
}

}  // namespace

namespace {

// One crosstab's counters, fed a record at a time.
class CrosstabCounter {
public:
    // The flags are read from the lists once, here, so restartCrosstab has to run before a counter
    // is made.
    CrosstabCounter(CrosstabTally& t, const TallyOptions& options)
        : t_(t), rows_(t.row, options), columns_(t.column, options),
          rowNumbers_(!t.rowValuesByColumn.empty()), columnNumbers_(!t.columnValuesByRow.empty()),
          pairs_(t.pairs.compared) {}

    void countRecord(const char* record) {
        double x = 0, y = 0;
        const std::span<const int> rows = rows_.classify(rows_.fieldOf(record), x);
        // Nothing is counted until both sides have a category. A case with only one of the two
        // answers is left out of the row counts, the column counts and n alike, which keeps the
        // totals in step with the cells.
        if (rows.empty()) return;
        const std::span<const int> columns = columns_.classify(columns_.fieldOf(record), y);
        if (columns.empty()) return;
        bumpCategories(t_.row, rows);
        bumpCategories(t_.column, columns);
        // Row answers 1 and 3 with column answer 2 raise the cells (0, 1) and (2, 1), though it is
        // one case.
        for (int e : columns)
            for (int r : rows) ++t_.counts.cell(r - 1, e - 1);
        if (rowNumbers_) {
            // The overall sums take the value once for each case and the group sums once for each
            // category, so groups of an all that apply field can add up to more than the whole.
            t_.rowValues.add(x);
            for (int e : columns) t_.rowValuesByColumn[static_cast<std::size_t>(e - 1)].add(x);
        }
        if (columnNumbers_) {
            t_.columnValues.add(y);
            for (int r : rows) t_.columnValuesByRow[static_cast<std::size_t>(r - 1)].add(y);
        }
        if (pairs_) t_.pairs.add(x, y);
    }

private:
    CrosstabTally& t_;
    TallyCounter rows_, columns_;
    bool rowNumbers_, columnNumbers_, pairs_;
};

}  // namespace

TallyResult tallyCrosstabs(db::DatabaseHandle& h, std::span<CrosstabTally> crosstabs, const TallyOptions& options) {
    if (!h.isOpen || !h.casesLoaded || h.recordLength <= 0) return TallyResult::NoCases;
    // Every field is checked before any tally is restarted, so FieldOutside leaves all the
    // crosstabs with their earlier counts.
    for (const CrosstabTally& t : crosstabs)
        if (!liesInside(t.row, h.recordLength) || !liesInside(t.column, h.recordLength)) return TallyResult::FieldOutside;
    std::vector<CrosstabCounter> counters;
    counters.reserve(crosstabs.size());
    for (CrosstabTally& t : crosstabs) {
        restartCrosstab(t, h.activeCases.activeCount);
        // The counter keeps a reference to its crosstab, so the counts land in the caller's own
        // tallies.
        counters.emplace_back(t, options);
    }
    const TallyResult result = visitActiveRuns(h, [&counters](std::span<const char* const> records) {
        for (const char* record : records)
            for (CrosstabCounter& counter : counters) counter.countRecord(record);
    });
    // This runs after a ReadError too, so the totals then match the cases counted up to that
    // point.
    for (CrosstabTally& t : crosstabs) {
        fillTotals(t);
        t.pairs.finish();
    }
    return result;
}

// Needs a finished count, and has to be called again after a new one or when the row options
// change.
void showAsTables(CrosstabTally& t, const RowOptions& options) {
    t.counts.rowShown.assign(static_cast<std::size_t>(t.counts.rows), false);
    t.counts.columnShown.assign(static_cast<std::size_t>(t.counts.columns), false);
    for (int r : shownCategories(t.row, options)) t.counts.rowShown[static_cast<std::size_t>(r - 1)] = true;
    for (int e : shownCategories(t.column, options)) t.counts.columnShown[static_cast<std::size_t>(e - 1)] = true;
}

stats::AnovaResult analyseCrosstabVariance(const CrosstabTally& t) {
    // An empty list means the column field has no numbers to analyse, and the default result is
    // returned.
    if (t.columnValuesByRow.empty()) return {};
    std::vector<stats::GroupSums> groups;
    for (int r = 0; r < t.counts.rows; ++r)
        if (t.counts.showsRow(r)) groups.push_back(t.columnValuesByRow[static_cast<std::size_t>(r)]);
    // The groups are the rows shown, so showAsTables comes first; the overall sums are those
    // gathered over every counted case.
    return stats::analyseVariance(groups, t.columnValues);
}

}  // namespace qx::analysis
