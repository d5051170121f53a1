// Median and quartiles of a list of values. With the values ascending,
// x1 <= ... <= xn (from 1) and h = n div 2 + 1: the median, from three
// values on, is xh for odd n and (xh-1 + xh) / 2 for even n. The quartiles,
// from five values on, are the middles of the lower and upper halves, a
// half of m = h (odd n: it holds the median) or n div 2 (even n) values:
// with q = m div 2 + 1 and r = n - q + 1, x_q and x_r for odd m,
// (x_q-1 + x_q) / 2 and (x_r + x_r+1) / 2 for even m.
#pragma once
#include <vector>

namespace qx::analysis {

struct OrderStatistics {
    bool hasMedian = false;
    bool hasQuartiles = false;
    double median = 0;
    double quartile1 = 0;
    double quartile3 = 0;
};

// May reorder `values`.
OrderStatistics orderStatistics(std::vector<double>& values);

}  // namespace qx::analysis
