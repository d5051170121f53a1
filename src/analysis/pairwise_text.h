// The text of two number fields compared case by case: their averages
// and spreads beside those of their difference, then Pearson's and
// Spearman's coefficients and the regression line of y on x, line by line.
// The caller adds the question above and the stamps below.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/pair_tally.h"

namespace qx::analysis {

// Two blanks, "t-value = " and the coefficient's t statistic to 4
// decimals; empty when |r| ≥ 1 or n < 3.
std::string tValueText(double r, std::uint64_t n);

// The names head the x and y columns and name the variables below.
// Nothing for fewer than two cases; the first block alone and "Not enough
// data" for fewer than three or a side without spread.
std::vector<std::string> pairwiseAnalysisLines(const PairwiseFigures& figures, const std::string& xName,
                                               const std::string& yName, const AnalysisOptions& options,
                                               bool commaSeparated);

}  // namespace qx::analysis
