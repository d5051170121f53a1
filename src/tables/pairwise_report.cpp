/*
 * Prints the comparison of two number fields from the pairs kept in a crosstab tally. The figures
 * are worked out once and used twice: for the printed lines and, if the regression could be done,
 * as the starting values of the correlation calculator.
 */
#include "tables/pairwise_report.h"

#include "analysis/pairwise_text.h"
#include "calculators/calculator_state.h"
#include "tables/frequency_report.h"

namespace qx::tables {

namespace {
constexpr std::size_t CalculatorNameLength = 10;
}

std::optional<PrintedCorrelation> printedCorrelation(const analysis::PairwiseFigures& f, const std::string& xName,
                                                     const std::string& yName) {
    if (f.regression.result != stats::StatsResult::Done) return std::nullopt;
    // Longer names are cut, so SATISFACTION becomes SATISFACTI; shorter ones stay whole.
    return PrintedCorrelation{f.regression.r, f.x.n, xName.substr(0, CalculatorNameLength),
                              yName.substr(0, CalculatorNameLength)};
}

void handCorrelationToCalculator(const PrintedCorrelation& c) {
    calculators::keepCorrelation(c.r, static_cast<double>(c.n), c.xName, c.yName);
}

bool printPairwiseAnalysis(const TableRun& run, const CachedTally& tally, TableOutput& out) {
    const analysis::CrosstabTally& t = tally.cross;
    const std::string xName = fieldName(*run.handle, t.row.field);
    const std::string yName = fieldName(*run.handle, t.column.field);
    const analysis::PairwiseFigures figures = analysis::describePairs(t.pairs);
    const bool csv = analysis::writeCommaSeparated(run.opt(), out.toFile());
    if (!printQuestionHeading(run, tally.field, out) ||
        !out.lines(analysis::pairwiseAnalysisLines(figures, xName, yName, run.opt(), csv)))
        return false;
    // Handed over only after the lines were accepted, so a stop before that leaves the calculator
    // as it was; a stop during the stamps comes too late to matter.
    if (const std::optional<PrintedCorrelation> printed = printedCorrelation(figures, xName, yName))
        handCorrelationToCalculator(*printed);
    return endTable(run, out);
}

}  // namespace qx::tables
