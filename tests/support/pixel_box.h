// The box around the pixels of a surface that a test looks for, and how
// many there are: what the drawing tests measure shapes and text by.
#pragma once
#include <algorithm>

#include "graphics/surface.h"

namespace qx::test {

struct PixelBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
    bool empty() const { return count == 0; }
};

// The pixels within left..right, top..bottom whose colour `wanted` accepts.
template <class Wanted>
PixelBox boxWhere(const graphics::Surface& s, Wanted wanted, int left, int top, int right, int bottom) {
    PixelBox b;
    for (int y = std::max(top, 0); y <= std::min(bottom, s.height() - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, s.width() - 1); ++x)
            if (wanted(s.get(x, y))) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
                ++b.count;
            }
    return b;
}

// Every pixel of `colour` on the surface.
inline PixelBox boxOfColour(const graphics::Surface& s, int colour) {
    return boxWhere(s, [colour](int c) { return c == colour; }, 0, 0, s.width() - 1, s.height() - 1);
}

}  // namespace qx::test
