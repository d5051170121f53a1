// Two number fields compared case by case: the sums of x, y and their
// difference d = x − y over the cases where both hold a number, and, for
// Spearman's coefficient, the pairs themselves while memory holds them.
// A crosstab of two such fields gathers these in its one pass.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/number_stats.h"
#include "analysis/running_sums.h"
#include "analysis/value_store.h"
#include "stats/correlation.h"

namespace qx::analysis {

// The question types whose pairs are compared: numbers, with or without
// coded ranges (weighted codes are crosstabbed).
bool comparesPairs(int rowType, int columnType);

struct PairSums {
    RunningSums x, y, d;
    double shiftedProducts = 0;  // Σ(x − first x)(y − first y)

    void add(double vx, double vy) {
        x.add(vx);
        y.add(vy);
        d.add(vx - vy);
        shiftedProducts += (vx - x.shift) * (vy - y.shift);
    }
    std::uint32_t n() const { return x.n; }
    // Σ(x − x̄)(y − ȳ).
    double productDeviations() const { return n() == 0 ? 0 : shiftedProducts - x.shiftedSum * y.shiftedSum / n(); }
};

using PairStore = BoundedStore<stats::ValuePair>;

struct PairTally {
    bool compared = false;   // both fields take numbers: the pairs are summed
    PairSums sums;
    bool keepPairs = false;  // the pairs are stored while counting for the rank correlation
    PairStore pairs;         // emptied when the count ends
    std::optional<double> rankCorrelation;  // when the store held every pair and the coefficient is not 0

    // Back at zero for a new count; room for `expected` pairs when kept.
    void restart(std::uint32_t expected);
    void add(double x, double y) {
        sums.add(x, y);
        if (keepPairs) pairs.add({x, y});
    }
    // After the count: the rank correlation from the stored pairs, whose
    // memory is then given back.
    void finish();
};

// The figures printed for a pair of fields.
struct PairwiseFigures {
    SpreadFigures x, y, d;  // n, mean, std. dev. and std. error of each
    stats::RegressionResult regression;
    std::optional<double> rankCorrelation;
};

PairwiseFigures describePairs(const PairTally& tally);

}  // namespace qx::analysis
