#include "analysis/analysis_options.h"

namespace qx::analysis {

TallyOptions tallyOptions(const AnalysisOptions& options) {
    return {options.notFilledAnswers, options.miscodedAnswers, options.zeroIsNotFilled};
}

RowOptions rowOptions(const AnalysisOptions& options) { return {options.sortResponses, options.zeroTotals}; }

StatsOptions statsOptions(const AnalysisOptions& options) {
    return {options.skewnessKurtosis, options.excludeOutliers};
}

}  // namespace qx::analysis
