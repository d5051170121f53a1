// Rendering plot code onto a fresh 640x480 screen for the tests, and
// reading the screen back at page points and over page rectangles.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/graphics.h"
#include "plotcode/plot_test_util.h"
#include "plotdraw/render_graph.h"
#include "support/pixel_box.h"

namespace qx::plotdraw::testing {

inline graphics::Graphics render(const std::string& plotCode, const RenderOptions& options = {}) {
    graphics::Graphics g;
    plotcode::testing::Compiled c = plotcode::testing::compileText(plotCode);
    if (c.readBack) renderGraph(c.graph, g, options);
    return g;
}

// The page mapping of the 640x480 screen.
inline int px(int x) { return static_cast<int>(std::lround(x * 639.0 / 10500)); }
inline int py(int y) { return 479 - static_cast<int>(std::lround(y * 479.0 / 7500)); }

inline int pageColour(const graphics::Graphics& g, int x, int y) { return g.surface().get(px(x), py(y)); }

// Pixels of `colour` in the page rectangle between the two corners.
inline int countIn(const graphics::Graphics& g, int colour, int xa, int ya, int xb, int yb) {
    int n = 0;
    for (int y = py(std::max(ya, yb)); y <= py(std::min(ya, yb)); ++y)
        for (int x = px(std::min(xa, xb)); x <= px(std::max(xa, xb)); ++x)
            n += g.surface().get(x, y) == colour;
    return n;
}

using test::PixelBox;

// The box around the pixels of `colour` within the pixel rectangle.
inline PixelBox boxOf(const graphics::Graphics& g, int colour, int left, int top, int right, int bottom) {
    return test::boxWhere(g.surface(), [colour](int c) { return c == colour; }, left, top, right, bottom);
}

inline bool sameScreen(const graphics::Graphics& a, const graphics::Graphics& b) {
    return a.surface().pixels() == b.surface().pixels();
}

}  // namespace qx::plotdraw::testing
