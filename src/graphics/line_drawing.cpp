// Lines and rectangles: Bresenham lines in the line style, one pixel or
// three wide (the two extra copies beside the line across its major axis).
#include <cstdlib>
#include <utility>

#include "graphics/graphics.h"

namespace qx::graphics {

void Graphics::patternLine(int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    const bool xMajor = dx >= dy;
    int err = dx - dy;
    int x = x1;
    int y = y1;
    // The pattern's bits are used from the top bit down, one per pixel.
    for (int n = 0;; ++n) {
        if ((linePattern_ & (0x8000 >> (n & 15))) != 0) {
            plot(x, y, colour_);
            if (thickness_ == ThickWidth) {
                if (xMajor) {
                    plot(x, y - 1, colour_);
                    plot(x, y + 1, colour_);
                } else {
                    plot(x - 1, y, colour_);
                    plot(x + 1, y, colour_);
                }
            }
        }
        if (x == x2 && y == y2) break;
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += stepX;
        }
        if (e2 < dx) {
            err += dx;
            y += stepY;
        }
    }
}

void Graphics::line(int x1, int y1, int x2, int y2) { patternLine(x1, y1, x2, y2); }

void Graphics::moveTo(int x, int y) {
    curX_ = x;
    curY_ = y;
}

void Graphics::lineTo(int x, int y) {
    patternLine(curX_, curY_, x, y);
    moveTo(x, y);
}

void Graphics::rectangle(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    patternLine(left, top, right, top);
    patternLine(right, top, right, bottom);
    patternLine(right, bottom, left, bottom);
    patternLine(left, bottom, left, top);
}

}  // namespace qx::graphics
