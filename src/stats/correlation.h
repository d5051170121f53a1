// Correlation of two variables measured on the same cases: Pearson's
// coefficient and the least-squares line of y on x from the sums of
// deviations, Spearman's coefficient from the pairs themselves, and the
// t statistic of a coefficient.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "stats/stats_result.h"

namespace qx::stats {

// What the regression needs of n pairs: the means and the sums of squared
// deviations Sxx = Σ(x − x̄)², Syy = Σ(y − ȳ)² and of products
// Sxy = Σ(x − x̄)(y − ȳ).
struct PairDeviations {
    std::uint64_t n = 0;
    double meanX = 0, meanY = 0;
    double sxx = 0, syy = 0, sxy = 0;
};

// Regression of y on x: y = intercept + slope × x. With SSE = Syy − b² Sxx
// and s² = SSE ÷ (n − 2): SE(a) = √(s² Σx² ÷ (n Sxx)), SE(b) = √(s² ÷ Sxx),
// each 0 when its radicand is not positive; a t-value is the estimate
// over its standard error, 0 when that is 0.
struct RegressionResult {
    StatsResult result = StatsResult::BadInput;
    double r = 0;  // Pearson's coefficient, the sign of Sxy
    double intercept = 0, slope = 0;
    double rSquared = 0;  // 1 − SSE ÷ Syy
    double interceptError = 0, slopeError = 0;
    double interceptT = 0, slopeT = 0;
};

// NoDegreesOfFreedom when n < 3, NoVariation when Sxx or Syy is not
// positive; only a Done result carries figures.
RegressionResult regressYOnX(const PairDeviations& pairs);

// r √((n − 2) ÷ (1 − r²)), the t statistic of a correlation over n pairs
// with n − 2 degrees of freedom; none when |r| ≥ 1 or n < 3.
std::optional<double> correlationT(double r, std::uint64_t n);

struct ValuePair {
    double x = 0, y = 0;
};

// Spearman's coefficient: Pearson's coefficient of the ranks of x and of
// y (1 to n, ascending; tied values share the mean of the ranks they
// take). The pairs are reordered and overwritten by their ranks, which
// takes no memory beside them. None for fewer than two pairs or when
// either side has a single value throughout.
std::optional<double> rankCorrelation(std::span<ValuePair> pairs);

}  // namespace qx::stats
