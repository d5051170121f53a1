// Drawing on the software surface: a graph of 100 bars and a pie of 50
// labelled slices, against a baseline of clearing the surface in the same
// run; and writing the surface as PNG.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "graphics/graphics.h"
#include "graphics/png_output.h"

using namespace qx::graphics;

namespace {

// The drawing benchmarks below begin each iteration with this same clear, so its time is the part
// of theirs that is not drawing.
void BM_BaselineClearSurface(benchmark::State& state) {
    Graphics g;
    for (auto _ : state) {
        g.clearDevice();
        benchmark::DoNotOptimize(g.surface().pixels().data());
    }
}
BENCHMARK(BM_BaselineClearSurface);

void BM_HundredBars(benchmark::State& state) {
    Graphics g;
    g.setTextStyle(Font::Small, TextDirection::Horizontal, 0);
    g.setUserCharSize(18, 10, 18, 10);
    g.setTextJustify(LeftText, BottomText);
    for (auto _ : state) {
        g.clearDevice();
        for (int k = 0; k < 100; ++k) {
            // Bars are 5 pixels apart and end at left + 3, so neighbours never touch; the last
            // starts at 535, short of the axis end at 600.
            const int left = 40 + k * 5;
            // Heights run from 20 to at most 319, below the top of the axis. For k = 9, 333 % 300
            // = 33 gives 53.
            const int height = 20 + (k * 37) % 300;
            g.setFillStyle(1 + k % 11, 1 + k % 15);
            g.setColour(1 + k % 15);
            g.bar3d(left, 420 - height, left + 3, 420, 0, false);
        }
        g.setColour(15);
        g.line(40, 60, 40, 420);
        g.line(40, 420, 600, 420);
        // Eleven labels, 36 pixels apart: 0 at y = 420, 50 at 240 and 100 at 60, matching the ends
        // of the vertical axis.
        for (int i = 0; i <= 10; ++i) g.outTextXY(2, 420 - i * 36, std::to_string(i * 10));
        benchmark::DoNotOptimize(g.surface().pixels().data());
    }
}
BENCHMARK(BM_HundredBars);

void BM_FiftySlicePieWithLabels(benchmark::State& state) {
    Graphics g;
    g.setTextStyle(Font::Triplex, TextDirection::Horizontal, 0);
    g.setUserCharSize(6, 10, 6, 10);
    g.setTextJustify(LeftText, BottomText);
    const double toRadians = std::numbers::pi / 180.0;
    for (auto _ : state) {
        g.clearDevice();
        int upper = 360;
        for (int k = 0; k < 50; ++k) {
            // Multiplying before dividing keeps the rounding from adding up: the bounds are 353,
            // 346 and so on, slices are 7 or 8 degrees wide, and the last ends exactly at 0.
            const int lower = k == 49 ? 0 : 360 - (k + 1) * 360 / 50;
            g.setFillStyle(1 + k % 11, 1 + k % 15);
            g.setColour(15);
            g.pieSlice(320, 240, lower, upper, 160);
            const double mid = (upper + lower) / 2.0 * toRadians;
            // Labels sit 15 pixels outside the radius of 160, at the slice's middle angle. The
            // sine is subtracted because y grows downwards: the first slice, middle 356.5 degrees,
            // is labelled at (495, 251).
            g.outTextXY(320 + static_cast<int>(std::lround(175 * std::cos(mid))),
                        240 - static_cast<int>(std::lround(175 * std::sin(mid))), "Item " + std::to_string(k + 1));
            // The next slice starts where this one ended, leaving no gap.
            upper = lower;
        }
        benchmark::DoNotOptimize(g.surface().pixels().data());
    }
}
BENCHMARK(BM_FiftySlicePieWithLabels);

void BM_EncodePng(benchmark::State& state) {
    Graphics g;
    // The surface is filled once, before the loop, so only the encoding is timed.
    g.setFillStyle(HatchFill, 4);
    g.bar(0, 0, 639, 479);
    for (auto _ : state) benchmark::DoNotOptimize(encodePng(g.surface()));
}
BENCHMARK(BM_EncodePng);

}  // namespace
