#include "analysis/crosstab_tally.h"

#include "analysis/active_runs.h"

namespace qx::analysis {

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
    t.counts.reset(t.row.categoryCount(), t.column.categoryCount());
    const bool rowNumbers = isNumberLike(t.row.type), columnNumbers = isNumberLike(t.column.type);
    t.columnValuesByRow.assign(columnNumbers ? t.counts.rows : 0, {});
    t.rowValuesByColumn.assign(rowNumbers ? t.counts.columns : 0, {});
    t.rowValues = {};
    t.columnValues = {};
}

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

TallyResult tallyCrosstab(db::DatabaseHandle& h, CrosstabTally& t, const TallyOptions& options) {
    if (!h.isOpen || !h.casesLoaded || h.recordLength <= 0) return TallyResult::NoCases;
    if (!liesInside(t.row, h.recordLength) || !liesInside(t.column, h.recordLength)) return TallyResult::FieldOutside;
    restartCrosstab(t, 0);
    TallyCounter rowCounter(t.row, options), columnCounter(t.column, options);
    const bool rowNumbers = !t.rowValuesByColumn.empty(), columnNumbers = !t.columnValuesByRow.empty();
    const TallyResult result = visitActiveRuns(h, [&](std::span<const char* const> records) {
        for (const char* record : records) {
            double x = 0, y = 0;
            const std::span<const int> rows = rowCounter.classify(rowCounter.fieldOf(record), x);
            if (rows.empty()) continue;
            const std::span<const int> columns = columnCounter.classify(columnCounter.fieldOf(record), y);
            if (columns.empty()) continue;
            bumpCategories(t.row, rows);
            bumpCategories(t.column, columns);
            for (int e : columns)
                for (int r : rows) ++t.counts.cell(r - 1, e - 1);
            if (rowNumbers) {
                t.row.sums.add(x);
                t.rowValues.add(x);
                for (int e : columns) t.rowValuesByColumn[static_cast<std::size_t>(e - 1)].add(x);
            }
            if (columnNumbers) {
                t.column.sums.add(y);
                t.columnValues.add(y);
                for (int r : rows) t.columnValuesByRow[static_cast<std::size_t>(r - 1)].add(y);
            }
        }
    });
    fillTotals(t);
    return result;
}

void showAsTables(CrosstabTally& t, const RowOptions& options) {
    t.counts.rowShown.assign(static_cast<std::size_t>(t.counts.rows), false);
    t.counts.columnShown.assign(static_cast<std::size_t>(t.counts.columns), false);
    for (int r : shownCategories(t.row, options)) t.counts.rowShown[static_cast<std::size_t>(r - 1)] = true;
    for (int e : shownCategories(t.column, options)) t.counts.columnShown[static_cast<std::size_t>(e - 1)] = true;
}

stats::AnovaResult analyseCrosstabVariance(const CrosstabTally& t) {
    if (t.columnValuesByRow.empty()) return {};
    std::vector<stats::GroupSums> groups;
    for (int r = 0; r < t.counts.rows; ++r)
        if (t.counts.showsRow(r)) groups.push_back(t.columnValuesByRow[static_cast<std::size_t>(r)]);
    return stats::analyseVariance(groups, t.columnValues);
}

}  // namespace qx::analysis
