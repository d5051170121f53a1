// Bars: rectangles filled with the fill pattern, with or without outline.
#include <algorithm>
#include <utility>

#include "graphics/graphics.h"

namespace qx::graphics {

void Graphics::bar(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // Only what can be seen is visited, however far the bar reaches.
    const Viewport r = reach();
    left = std::max(left, r.left);
    right = std::min(right, r.right);
    top = std::max(top, r.top);
    bottom = std::min(bottom, r.bottom);
    if (left > right) return;
    for (int y = top; y <= bottom; ++y) fillSpan(y, left, right);
}

void Graphics::bar3d(int left, int top, int right, int bottom, int depth, bool topFlag) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    bar(left, top, right, bottom);
    rectangle(left, top, right, bottom);
    if (depth <= 0) return;
    line(right, bottom, right + depth, bottom - depth);
    line(right + depth, bottom - depth, right + depth, top - depth);
    if (topFlag) {
        line(right, top, right + depth, top - depth);
        line(left, top, left + depth, top - depth);
        line(left + depth, top - depth, right + depth, top - depth);
    }
}

}  // namespace qx::graphics
