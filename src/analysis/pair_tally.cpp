/*
 * Turns the sums of two number fields compared case by case into the figures printed for them. A
 * count runs restart, then add for each pair, then finish, which needs the stored pairs and
 * empties the store. describePairs afterwards reads the sums and the coefficient finish left.
 */
#include "analysis/pair_tally.h"

#include "survey/survey_model.h"

namespace qx::analysis {

namespace {

bool takesNumbers(int type) { return type == survey::NumberQuestion || type == survey::NumberRanges; }

SpreadFigures spreadOf(const RunningSums& sums) {
    NumberStats stats;
    describeNumbers(sums, nullptr, {}, stats);
    return stats.all;
}

}  // namespace

bool comparesPairs(int rowType, int columnType) { return takesNumbers(rowType) && takesNumbers(columnType); }

void PairTally::restart(std::uint32_t expected) {
    sums = PairSums{};
    // finish sets the coefficient only when it has one, so an earlier count's value must go here.
    rankCorrelation.reset();
    if (keepPairs) pairs.start(expected);
}

void PairTally::finish() {
    if (!keepPairs) return;
    std::vector<stats::ValuePair>& stored = pairs.values();
    // A store that does not hold every pair was dropped on the way.
    if (pairs.kept() && stored.size() == sums.n()) {
        const std::optional<double> rho = stats::rankCorrelation(stored);
        // Squared, so that either sign passes; a NaN, or a coefficient so small that its square
        // becomes 0, leaves rankCorrelation empty.
        if (rho && *rho * *rho > 0) rankCorrelation = rho;
    }
    pairs.drop();
}

PairwiseFigures describePairs(const PairTally& t) {
    PairwiseFigures f;
    f.x = spreadOf(t.sums.x);
    f.y = spreadOf(t.sums.y);
    f.d = spreadOf(t.sums.d);
    stats::PairDeviations p;
    p.n = t.sums.n();
    p.meanX = t.sums.x.mean();
    p.meanY = t.sums.y.mean();
    p.sxx = t.sums.x.squaredDeviations();
    p.syy = t.sums.y.squaredDeviations();
    p.sxy = t.sums.productDeviations();
    f.regression = stats::regressYOnX(p);
    f.rankCorrelation = t.rankCorrelation;
    return f;
}

}  // namespace qx::analysis
