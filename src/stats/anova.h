// One-way analysis of variance from the running sums of each group and of
// all the cases of the table together.
#pragma once
#include <cstdint>
#include <span>

#include "stats/group_sums.h"
#include "stats/stats_result.h"

namespace qx::stats {

struct AnovaResult {
    StatsResult result = StatsResult::BadInput;
    std::int64_t betweenDf = 0, residualDf = 0, totalDf = 0;
    double betweenSquares = 0, residualSquares = 0, totalSquares = 0;
    double betweenMeanSquare = 0, residualMeanSquare = 0, totalMeanSquare = 0;
    double f = 0;
    double confidenceLevel = 0;  // 100 × fDistribution(F, between df, residual df)
};

// The groups are the table's shown categories; total holds every case of
// the table (it may hold cases of hidden categories too). Residual
// figures come from the groups, total figures from total, and between is
// their difference. Empty groups add nothing. NoDegreesOfFreedom when the
// residual df is below 2 or nothing is left between; NoVariation when the
// residual or total sum of squares is not positive. Only a Done result
// carries F and the confidence level; BadInput when the groups hold more
// cases than the total.
AnovaResult analyseVariance(std::span<const GroupSums> groups, const GroupSums& total);

}  // namespace qx::stats
