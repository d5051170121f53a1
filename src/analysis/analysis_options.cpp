/*
 * Holds the one set of analysis options, built on first use, and copies from it the smaller sets
 * that counting, rows and statistics take.
 */
#include "analysis/analysis_options.h"

namespace qx::analysis {

AnalysisOptions& analysisOptions() {
    static AnalysisOptions options;
    return options;
}

void resetAnalysisOptions() { analysisOptions() = AnalysisOptions{}; }

// The braces fill the result by position, so the order here must follow that of TallyOptions.
TallyOptions tallyOptions(const AnalysisOptions& options) {
    return {options.notFilledAnswers, options.miscodedAnswers, options.zeroIsNotFilled};
}

RowOptions rowOptions(const AnalysisOptions& options) { return {options.sortResponses, options.zeroTotals}; }

StatsOptions statsOptions(const AnalysisOptions& options) {
    return {options.skewnessKurtosis, options.excludeOutliers};
}

}  // namespace qx::analysis
