#include "stats/correlation.h"

#include <algorithm>
#include <cmath>

namespace qx::stats {

namespace {

double rootOrZero(double radicand) { return radicand > 0 ? std::sqrt(radicand) : 0; }
double quotientOrZero(double a, double b) { return b == 0 ? 0 : a / b; }

// Pearson's coefficient from the sums of deviations; Sxx and Syy positive.
double pearson(double sxx, double syy, double sxy) {
    const double r = std::sqrt(sxy * sxy / (sxx * syy));
    return sxy < 0 ? -r : r;
}

// Sorted by one side, each run of equal values on it gets the mean of the
// ranks it takes, written over the values.
void rankBy(std::span<ValuePair> pairs, double ValuePair::*side) {
    std::sort(pairs.begin(), pairs.end(), [side](const ValuePair& a, const ValuePair& b) { return a.*side < b.*side; });
    std::size_t first = 0;
    while (first < pairs.size()) {
        const double value = pairs[first].*side;
        std::size_t past = first + 1;
        while (past < pairs.size() && pairs[past].*side == value) ++past;
        // Ranks first + 1 to past: their mean.
        const double rank = (static_cast<double>(first + 1) + static_cast<double>(past)) / 2;
        for (std::size_t i = first; i < past; ++i) pairs[i].*side = rank;
        first = past;
    }
}

}  // namespace

RegressionResult regressYOnX(const PairDeviations& p) {
    RegressionResult out;
    out.result = StatsResult::NoDegreesOfFreedom;
    if (p.n < 3) return out;
    out.result = StatsResult::NoVariation;
    if (p.sxx <= 0 || p.syy <= 0) return out;
    out.result = StatsResult::Done;
    const double n = static_cast<double>(p.n);
    out.r = pearson(p.sxx, p.syy, p.sxy);
    out.slope = p.sxy / p.sxx;
    out.intercept = p.meanY - out.slope * p.meanX;
    const double sse = p.syy - out.slope * out.slope * p.sxx;
    out.rSquared = 1 - sse / p.syy;
    const double s2 = sse / (n - 2);
    const double sumXX = p.sxx + n * p.meanX * p.meanX;
    out.interceptError = rootOrZero(s2 * sumXX / (n * p.sxx));
    out.slopeError = rootOrZero(s2 / p.sxx);
    out.interceptT = quotientOrZero(out.intercept, out.interceptError);
    out.slopeT = quotientOrZero(out.slope, out.slopeError);
    return out;
}

std::optional<double> correlationT(double r, std::uint64_t n) {
    if (std::fabs(r) >= 1 || n < 3) return std::nullopt;
    return r * std::sqrt((static_cast<double>(n) - 2) / (1 - r * r));
}

std::optional<double> rankCorrelation(std::span<ValuePair> pairs) {
    if (pairs.size() < 2) return std::nullopt;
    rankBy(pairs, &ValuePair::x);
    rankBy(pairs, &ValuePair::y);
    // Average ranks keep the sum of the ranks, so both sides' mean is
    // (n + 1) ÷ 2; the deviations from it keep the sums exact far longer
    // than the ranks' squares would.
    const long double mean = (static_cast<long double>(pairs.size()) + 1) / 2;
    long double sxx = 0, syy = 0, sxy = 0;
    for (const ValuePair& p : pairs) {
        const long double dx = p.x - mean, dy = p.y - mean;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    if (sxx <= 0 || syy <= 0) return std::nullopt;
    return pearson(static_cast<double>(sxx), static_cast<double>(syy), static_cast<double>(sxy));
}

}  // namespace qx::stats
