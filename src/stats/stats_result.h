// What a statistics computation did: Done, or why it gives no figures.
// Callers show nothing for the refusals; the tables simply leave the
// lines out.
#pragma once

namespace qx::stats {

enum class StatsResult {
    Done,
    BadInput,            // the counts or sums do not fit together (sizes, totals)
    NoDegreesOfFreedom,  // too few rows, columns, groups or cases for the test
    NoVariation,         // a sum of squares that is not positive
};

}  // namespace qx::stats
