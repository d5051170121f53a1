// The running sums of one group of values: how many, their sum and the sum
// of their squares. A tally keeps one per category and adds each case's
// value in its one pass over the cases; long double keeps the digits that
// the sums of squares of a million incomes need.
#pragma once
#include <cstdint>

namespace qx::stats {

struct GroupSums {
    std::uint64_t n = 0;
    long double sum = 0;
    long double sumSq = 0;

    void add(long double y) {
        ++n;
        sum += y;
        sumSq += y * y;
    }
    GroupSums& operator+=(const GroupSums& o) {
        n += o.n;
        sum += o.sum;
        sumSq += o.sumSq;
        return *this;
    }
};

// The sum of squared deviations from the mean, Q − S² ÷ n; 0 for an empty
// group and where what is left is within the rounding of the sums (a group
// whose values are all alike).
long double deviationSquares(const GroupSums& g);

// S ÷ n; 0 for an empty group.
double groupAverage(const GroupSums& g);

// The crosstab's "Standard error" of a group: √((Q − S² ÷ n) ÷ (n − 1)),
// 0 when n < 2 or the sum of squares is not positive.
double groupStandardError(const GroupSums& g);

}  // namespace qx::stats
