// The descriptive statistics of a number field's counted values. With
// mean = Σx / n and SS = Σ(x − mean)²: "Std. error" is √(SS / (n − 1)) and
// "Std. dev." √(SS / n), both 0 when n < 2 or SS is not positive. The
// figures that need every value (median, quartiles, moments, the figures
// without outliers) come only from a kept value store.
#pragma once
#include <cstdint>
#include <vector>

#include "analysis/running_sums.h"

namespace qx::analysis {

// The analysis options the statistics follow.
struct StatsOptions {
    bool moments = false;          // "Skewness & Kurtosis"
    bool excludeOutliers = false;  // the figures again without values beyond 2 sigma
};

enum class StatsResult {
    Done,
    NoValues,  // nothing was counted: no figures
};

struct SpreadFigures {
    std::uint32_t n = 0;
    double sum = 0;
    double mean = 0;
    double stdError = 0;  // √(SS / (n − 1))
    double stdDev = 0;    // √(SS / n)
    double min = MinStart;
    double max = MaxStart;
};

struct NumberStats {
    SpreadFigures all;
    bool hasMedian = false;
    bool hasQuartiles = false;
    double median = 0;
    double quartile1 = 0;
    double quartile3 = 0;
    // Skewness (Σ(x − mean)³ / n) / σ³ and kurtosis n Σ(x − mean)⁴ / SS² − 3,
    // σ = √(SS / n): the moment estimates, kurtosis as excess.
    bool hasMoments = false;
    double skewness = 0;
    double kurtosis = 0;
    // The values with mean − 2σ <= x <= mean + 2σ.
    bool hasTrimmed = false;
    SpreadFigures trimmed;
};

// From the sums alone (values == nullptr, or a store that was dropped) or
// from the sums and every counted value, which the median and quartiles
// reorder.
StatsResult describeNumbers(const RunningSums& sums, std::vector<double>* values, const StatsOptions& options,
                            NumberStats& out);

}  // namespace qx::analysis
