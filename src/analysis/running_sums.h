// Sums of a number field's values, gathered one case at a time. The sum is
// compensated, and the spread is gathered about the first value, so that
// the sum of squared deviations keeps its digits when the values are large
// beside their spread (incomes around 30 000 over a million cases).
#pragma once
#include <cmath>
#include <cstdint>

namespace qx::analysis {

// Where smallest and largest start before any value.
inline constexpr double MinStart = 1e31;
inline constexpr double MaxStart = -1e31;

struct RunningSums {
    std::uint32_t n = 0;
    double sum = 0;            // Σx, with `compensation` still to add
    double compensation = 0;
    double shift = 0;          // the first value
    double shiftedSum = 0;     // Σ(x − shift)
    double shiftedSumSq = 0;   // Σ(x − shift)²
    double min = MinStart;
    double max = MaxStart;

    void add(double x) {
        if (n == 0) shift = x;
        ++n;
        // Neumaier's compensated sum.
        const double t = sum + x;
        compensation += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
        sum = t;
        const double d = x - shift;
        shiftedSum += d;
        shiftedSumSq += d * d;
        if (x < min) min = x;
        if (x > max) max = x;
    }
    double total() const { return sum + compensation; }
    double mean() const { return n == 0 ? 0 : total() / n; }
    // Σ(x − mean)², never below 0.
    double squaredDeviations() const {
        if (n == 0) return 0;
        const double ss = shiftedSumSq - shiftedSum * shiftedSum / n;
        return ss > 0 ? ss : 0;
    }
};

}  // namespace qx::analysis
