// The baseline the screen benchmarks report against: one full-screen
// redraw (25 rows of 80 cells written) on a headless screen.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/services.h"
#include "ui/screen.h"

namespace qx::bench {

inline void runFullScreenRedraw(benchmark::State& state) {
    platform::resetServices();
    int n = 0;
    for (auto _ : state) {
        for (int row = 1; row <= 25; ++row) ui::writeAt(1, row, 80, static_cast<std::uint8_t>(n++), "baseline");
        benchmark::DoNotOptimize(ui::screen().bytes.data());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace qx::bench
