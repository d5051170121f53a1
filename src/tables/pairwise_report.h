// The comparison of two number fields in a run of one field with a
// number crosstab field: instead of a crosstab, their averages and the
// spread of their difference, the correlations and the regression line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/pair_tally.h"
#include "tables/table_output.h"
#include "tables/table_run.h"
#include "tables/tally_cache.h"

namespace qx::tables {

// A correlation a run printed, as the correlation calculator is to start
// from it: r, the cases and the two field names cut to 10 as X and Y.
struct PrintedCorrelation {
    double r = 0;
    std::uint64_t n = 0;
    std::string xName, yName;
};

// The correlation the figures print, if they print one.
std::optional<PrintedCorrelation> printedCorrelation(const analysis::PairwiseFigures& figures,
                                                     const std::string& xName, const std::string& yName);

// The printed correlation becomes the next start of the correlation
// calculator.
void handCorrelationToCalculator(const PrintedCorrelation& correlation);

// The run field's question, the comparison of the tally's row field (x)
// with its column field (y), the stamps and two empty lines. False once
// the output says stop.
bool printPairwiseAnalysis(const TableRun& run, const CachedTally& tally, TableOutput& out);

}  // namespace qx::tables
