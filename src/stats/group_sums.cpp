// Averages and spreads from a group's running sums.
#include "stats/group_sums.h"

#include <cfloat>
#include <cmath>

namespace qx::stats {

long double deviationSquares(const GroupSums& g) {
    if (g.n == 0) return 0;
    const long double m = static_cast<long double>(g.n);
    const long double ss = g.sumSq - g.sum * g.sum / m;
    // Summing n squares can be off by about n units in the last place of
    // their sum; a remainder that small is no variation at all.
    if (ss <= g.sumSq * m * LDBL_EPSILON * 4) return 0;
    return ss;
}

double groupAverage(const GroupSums& g) {
    if (g.n == 0) return 0;
    return static_cast<double>(g.sum / static_cast<long double>(g.n));
}

double groupStandardError(const GroupSums& g) {
    if (g.n < 2) return 0;
    const long double ss = deviationSquares(g);
    if (ss <= 0) return 0;
    return static_cast<double>(std::sqrt(ss / static_cast<long double>(g.n - 1)));
}

}  // namespace qx::stats
