// Between, residual and total sums of squares, F and its confidence level.
#include "stats/anova.h"

#include <algorithm>

#include "stats/distributions.h"

namespace qx::stats {

AnovaResult analyseVariance(std::span<const GroupSums> groups, const GroupSums& total) {
    AnovaResult r;
    std::uint64_t grouped = 0;
    long double residual = 0;
    for (const GroupSums& g : groups) {
        // An empty group would otherwise take one off the residual df, as its n - 1 is -1.
        if (g.n == 0) continue;
        grouped += g.n;
        r.residualDf += static_cast<std::int64_t>(g.n) - 1;
        residual += deviationSquares(g);
    }
    // The result is still the default BadInput here. Further down, each refusal is set before its
    // test, so that a bare return carries the right reason.
    if (grouped > total.n) return r;
    r.residualSquares = static_cast<double>(residual);
    r.result = StatsResult::NoDegreesOfFreedom;
    if (r.residualDf < 2) return r;
    r.result = StatsResult::NoVariation;
    // deviationSquares returns 0 for a remainder of rounding size, so groups whose values are all
    // alike stop here and never reach the division for F.
    if (residual <= 0) return r;
    const long double all = deviationSquares(total);
    r.totalSquares = static_cast<double>(all);
    if (all <= 0) return r;
    r.result = StatsResult::NoDegreesOfFreedom;
    const auto n = static_cast<std::int64_t>(total.n);
    if (n <= r.residualDf) return r;
    // Groups of 4, 5 and 6 cases that make up the whole total give a residual df of 3 + 4 + 5 =
    // 12, so 15 - 12 - 1 = 2 is left between.
    r.betweenDf = n - r.residualDf - 1;
    r.totalDf = n - 1;
    if (r.betweenDf <= 0) return r;
    // Rounding can leave the difference a little below 0 when the groups
    // hardly differ.
    r.betweenSquares = static_cast<double>(std::max(all - residual, 0.0L));
    r.betweenMeanSquare = r.betweenSquares / static_cast<double>(r.betweenDf);
    r.residualMeanSquare = r.residualSquares / static_cast<double>(r.residualDf);
    r.totalMeanSquare = r.totalSquares / static_cast<double>(r.totalDf);
    r.f = r.betweenMeanSquare / r.residualMeanSquare;
    r.confidenceLevel =
        100 * fDistribution(r.f, static_cast<double>(r.betweenDf), static_cast<double>(r.residualDf));
    r.result = StatsResult::Done;
    return r;
}

}  // namespace qx::stats
