// Encoding one 640x480 frame for the terminal in each picture protocol,
// against baselines of clearing and of copying the surface in the same run.
#include <benchmark/benchmark.h>

#include "graphics/graphics.h"
#include "graphics_terminal/show_surface.h"

using namespace qx::graphics;
using qx::platform::PictureProtocol;
using qx::platform::TerminalArea;

namespace {

// A frame like a graph: hatched bars of several colours on black, a frame.
Surface frame() {
    Graphics g;
    for (int k = 0; k < 20; ++k) {
        g.setFillStyle(1 + k % 11, 1 + k % 15);
        g.bar(20 + k * 30, 460 - 20 * (k + 1), 40 + k * 30, 460);
    }
    g.setColour(15);
    g.rectangle(0, 0, 639, 479);
    return g.surface();
}

void BM_BaselineClearSurface(benchmark::State& state) {
    Surface s = frame();
    for (auto _ : state) {
        s.fill(0);
        benchmark::DoNotOptimize(s.pixels().data());
    }
}
BENCHMARK(BM_BaselineClearSurface);

void BM_BaselineCopySurface(benchmark::State& state) {
    const Surface s = frame();
    for (auto _ : state) {
        Surface copy = s;
        benchmark::DoNotOptimize(copy.pixels().data());
    }
}
BENCHMARK(BM_BaselineCopySurface);

// A 200x60 terminal with 10x20-pixel cells.
void encodeFrame(benchmark::State& state, PictureProtocol protocol) {
    const Surface s = frame();
    const TerminalArea area{200, 60, 2000, 1200};
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = encodeForTerminal(s, protocol, area);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
void BM_EncodeHalfBlocks(benchmark::State& state) { encodeFrame(state, PictureProtocol::HalfBlocks); }
void BM_EncodeSixel(benchmark::State& state) { encodeFrame(state, PictureProtocol::Sixel); }
void BM_EncodeKitty(benchmark::State& state) { encodeFrame(state, PictureProtocol::Kitty); }
BENCHMARK(BM_EncodeHalfBlocks);
BENCHMARK(BM_EncodeSixel);
BENCHMARK(BM_EncodeKitty);

}  // namespace
