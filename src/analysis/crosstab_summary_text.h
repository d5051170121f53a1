// The lines below a crosstab: the chi-square test of independence and the
// one-way analysis of variance, to the column. Each is nothing when its
// test has no answer (no degrees of freedom, no variation), and each
// starts with an empty line otherwise.
#pragma once
#include <string>
#include <vector>

#include "stats/anova.h"
#include "stats/crosstab_counts.h"

namespace qx::analysis {

// "Chi-square =  0.79   Degrees of freedom =  1", the confidence level
// and one-sided significance, and a warning that counts the cells whose
// expected count is below 5.
std::vector<std::string> chiSquareLines(const stats::ChiSquareResult& test, bool commaSeparated);

// The ANOVA table (between groups, residual, total) with `statsDecimals`
// decimals, the F-value line and its confidence level.
std::vector<std::string> anovaLines(const stats::AnovaResult& anova, int statsDecimals, bool commaSeparated);

}  // namespace qx::analysis
