/*
 * Prints the summary of marked number fields, a line for each, over one or more batches. The
 * caller passes the same totals to every call: they record that the header is out and gather cases
 * and sums as lines are printed. Only the call marked as last turns them into the Total line and
 * adds the stamps, so it has to come after the other batches.
 */
#include "tables/number_summary.h"

#include <string>
#include <utility>

#include "analysis/table_cells.h"
#include "stats/crosstab_counts.h"
#include "tables/table_stamps.h"
#include "ui/numbers.h"

namespace qx::tables {

namespace {

constexpr int CellWidth = 10;
constexpr int AverageDecimals = 2;
constexpr int BeforeQuestion = 4;  // blanks before the question and "Total"

// A field without cases averages 0 instead of dividing by zero, so when sorted it stands above
// fields with a negative average.
double averageOf(const analysis::FieldTally& t) { return t.n == 0 ? 0 : t.sums.total() / t.n; }

// With "Sort responses", the largest average first, by the exchange sort
// that orders the rows of the other tables.
std::vector<const analysis::FieldTally*> summaryOrder(const std::vector<CachedTally*>& tallies, bool sorted) {
    std::vector<const analysis::FieldTally*> order;
    for (const CachedTally* t : tallies) order.push_back(&t->one);
    if (!sorted) return order;
    // Equal averages may change places: A 1, B 1, C 2 come out as C, B, A, because A is swapped
    // into C's place. A stable sort would give another order. Only the fields of this batch are
    // compared.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j)
            if (averageOf(*order[i]) < averageOf(*order[j])) std::swap(order[i], order[j]);
    return order;
}

}  // namespace

bool printNumberSummary(const TableRun& run, const std::vector<CachedTally*>& tallies, bool last,
                        NumberSummaryTotals& totals, TableOutput& out) {
    const analysis::AnalysisOptions& o = run.opt();
    const bool csv = analysis::writeCommaSeparated(o, out.toFile());
    if (!totals.headerDone) {
        analysis::TableCells header(csv);
        for (const char* title : {"Responses", "Percent", "Average"}) header.text(title, CellWidth, true);
        if (!out.line(header.line(), LineKind::ColumnHeader) || !out.line("")) return false;
        totals.headerDone = true;
    }
    const double active = run.handle->activeCases.activeCount;
    for (const analysis::FieldTally* t : summaryOrder(tallies, o.sortResponses)) {
        analysis::TableCells cells(csv);
        cells.number(std::to_string(t->n), CellWidth);
        cells.number(ui::fixedText(stats::percentOf(t->n, active), o.percentDecimals), CellWidth);
        cells.number(ui::fixedText(averageOf(*t), AverageDecimals), CellWidth);
        if (!csv) cells.padTo(cells.length() + BeforeQuestion);
        cells.text(firstQuestionLine(*run.handle, t->field), 0, false);
        if (!out.line(cells.line())) return false;
        totals.cases += t->n;
        totals.sum += t->sums.total();
    }
    if (!last) return true;
    analysis::TableCells total(csv);
    // Two empty cells fill the Responses and Percent columns, so that the overall average stands
    // under Average.
    total.text("", CellWidth, false).text("", CellWidth, false);
    // Every value weighs the same: 2 cases averaging 5 and 8 averaging 10 give 90 / 10 = 9.00, not
    // 7.50.
    total.number(ui::fixedText(totals.cases == 0 ? 0 : totals.sum / totals.cases, AverageDecimals), CellWidth);
    if (!csv) total.padTo(total.length() + BeforeQuestion);
    total.text("Total", 0, false);
    return out.line(total.line()) && printTableStamps(run, out);
}

}  // namespace qx::tables
