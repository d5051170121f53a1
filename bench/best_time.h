// The best of a few timed runs: the ratios against a baseline take each
// side's best, which the noise of a shared machine disturbs least.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace qx::bench {

template <class Work>
double bestSeconds(Work work, int runs) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(work());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace qx::bench
