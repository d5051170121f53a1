// The text of the summary of several number fields in one table, to the
// column: a header, one row per field (its cases, their share of the active
// cases, their average and the field's title), and the overall average.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"

namespace qx::analysis {

struct NumberSummaryField {
    std::uint32_t n = 0;  // cases counted
    double sum = 0;       // the sum of their values
    std::string title;    // the first line of the question text, or the field name when it has none
};

// "Responses", "Percent" and "Average" right-aligned in 10 and an empty
// line; per field n, n ÷ activeCases × 100 (percentDecimals) and sum ÷ n
// (2 decimals) in 10 each, four blanks and its title, largest average
// first with "Sort responses"; last, two blank columns, Σ sum ÷ Σ n and
// "Total". An average over no case is 0.
std::vector<std::string> numberSummaryLines(std::vector<NumberSummaryField> fields, std::uint32_t activeCases,
                                            const AnalysisOptions& options, bool commaSeparated);

}  // namespace qx::analysis
