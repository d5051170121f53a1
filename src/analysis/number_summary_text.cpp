/*
 * Formats one table row for each number field and a closing row with the average over all of them.
 * The totals are gathered while the rows are written, so they cover exactly the fields shown. The
 * list is taken by value, which lets it be sorted without changing the caller's order.
 */
#include "analysis/number_summary_text.h"

#include "analysis/row_order.h"
#include "analysis/table_cells.h"
#include "stats/crosstab_counts.h"
#include "ui/numbers.h"

namespace qx::analysis {

namespace {

constexpr int ColumnWidth = 10;

double averageOf(double sum, double n) { return n == 0 ? 0.0 : sum / n; }

double averageOf(const NumberSummaryField& f) { return averageOf(f.sum, f.n); }

}  // namespace

std::vector<std::string> numberSummaryLines(std::vector<NumberSummaryField> fields, std::uint32_t activeCases,
                                            const AnalysisOptions& options, bool commaSeparated) {
    std::vector<std::string> lines;
    const int w = ColumnWidth;
    lines.push_back(TableCells(commaSeparated).text("Responses", w, true).text("Percent", w, true).text("Average", w, true).line());
    lines.emplace_back();
    // The sort key is the unrounded average, so rows that print the same two decimals may still
    // differ in rank.
    if (options.sortResponses)
        orderLargestFirst(fields, [](const NumberSummaryField& f) { return averageOf(f); });
    // Kept as doubles, so adding many counts cannot wrap around as a 32-bit sum could.
    double n = 0, sum = 0;
    for (const NumberSummaryField& f : fields) {
        n += f.n;
        sum += f.sum;
        // The blanks before the title go with it: a quoted cell drops them.
        lines.push_back(TableCells(commaSeparated)
                            .number(std::to_string(f.n), w)
                            .number(ui::fixedText(stats::percentOf(f.n, activeCases), options.percentDecimals), w)
                            .number(ui::fixedText(averageOf(f), 2), w)
                            .text("    " + f.title, 0, false)
                            .line());
    }
    // The overall average weighs each field by its cases: 10 cases averaging 2 and 30 averaging 4
    // give 140 / 40 = 3.50, not 3.00.
    lines.push_back(TableCells(commaSeparated)
                        .number("", w)
                        .number("", w)
                        .number(ui::fixedText(averageOf(sum, n), 2), w)
                        .text("    Total", 0, false)
                        .line());
    return lines;
}

}  // namespace qx::analysis
