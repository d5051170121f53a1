/*
 * Turns the running sums of a number field, and its stored values when they are complete, into the
 * figures of NumberStats. Without a complete store only the count, sum, mean, extremes and spread
 * are filled in. With one, the deviations are computed again from the values, and the moments,
 * trimmed figures, median and quartiles can follow. The has... flags tell the reader which figures
 * are valid.
 */
#include "analysis/number_stats.h"

#include <cmath>

#include "analysis/order_statistics.h"
#include "platform/run_time_faults.h"

namespace qx::analysis {

namespace {

// Needs f.n set beforehand and leaves both figures at 0 when it returns early; that test also
// keeps the unsigned n - 1 from reaching 0 or wrapping. For 2, 4, 6, ss is 8, giving √(8/2) = 2
// and √(8/3) ≈ 1.63.
void spread(SpreadFigures& f, double ss) {
    platform::arithmeticFaultPoint();  // where the fault tests divide by zero
    if (f.n < 2 || ss <= 0) return;
    f.stdError = std::sqrt(ss / (f.n - 1));
    f.stdDev = std::sqrt(ss / f.n);
}

// Σ(x − mean)^k of the values, k = 2, 3, 4, the mean taken again from
// the values (compensated) so that the second pass centres exactly.
struct CentralSums {
    double mean = 0, m2 = 0, m3 = 0, m4 = 0;
};

CentralSums centralSums(const std::vector<double>& values) {
    RunningSums s;
    for (double x : values) s.add(x);
    CentralSums c;
    c.mean = s.mean();
    for (double x : values) {
        const double d = x - c.mean;
        const double d2 = d * d;
        c.m2 += d2;
        c.m3 += d2 * d;
        c.m4 += d2 * d2;
    }
    return c;
}

void describeTrimmed(const std::vector<double>& values, double low, double high, SpreadFigures& f) {
    RunningSums s;
    for (double x : values)
        if (low <= x && x <= high) s.add(x);
    f.n = s.n;
    f.sum = s.total();
    f.mean = s.mean();
    f.min = s.min;
    f.max = s.max;
    if (s.n == 0) return;
    // A second pass is needed because the deviations are taken from the mean of the kept values,
    // known only after the first.
    double ss = 0;
    for (double x : values)
        if (low <= x && x <= high) ss += (x - f.mean) * (x - f.mean);
    spread(f, ss);
}

}  // namespace

StatsResult describeNumbers(const RunningSums& sums, std::vector<double>* values, const StatsOptions& options,
                            NumberStats& out) {
    out = NumberStats{};
    if (sums.n == 0) return StatsResult::NoValues;
    out.all.n = sums.n;
    out.all.sum = sums.total();
    out.all.mean = sums.mean();
    out.all.min = sums.min;
    out.all.max = sums.max;
    // A store that does not hold every counted value was dropped on the way.
    const bool stored = values && values->size() == sums.n;
    if (!stored) {
        spread(out.all, sums.squaredDeviations());
        return StatsResult::Done;
    }
    const CentralSums c = centralSums(*values);
    const double ss = c.m2;
    spread(out.all, ss);
    // Equal values or a single one give ss = 0; skipping them avoids dividing by a zero sigma, and
    // both flags stay false.
    if (ss > 0 && (options.moments || options.excludeOutliers)) {
        const double n = sums.n;
        const double sigma = std::sqrt(ss / n);
        if (options.moments) {
            out.hasMoments = true;
            // For 0, 0, 0, 4 the sums are ss = 12, m3 = 24 and m4 = 84: skewness is 6 / 5.196 ≈
            // 1.15 and kurtosis 4 · 84 / 144 − 3 ≈ −0.67.
            out.skewness = (c.m3 / n) / (sigma * sigma * sigma);
            out.kurtosis = n * c.m4 / (ss * ss) - 3;
        }
        if (options.excludeOutliers) {
            out.hasTrimmed = true;
            // Nine values of 10 and one of 100 have mean 19 and sigma 27, so the bounds are −35
            // and 73 and only the 100 is left out.
            describeTrimmed(*values, out.all.mean - 2 * sigma, out.all.mean + 2 * sigma, out.trimmed);
        }
    }
    const OrderStatistics o = orderStatistics(*values);
    out.hasMedian = o.hasMedian;
    out.hasQuartiles = o.hasQuartiles;
    out.median = o.median;
    out.quartile1 = o.quartile1;
    out.quartile3 = o.quartile3;
    return StatsResult::Done;
}

}  // namespace qx::analysis
