// Fitting the surface into the terminal and resampling it to that size.
#include <algorithm>
#include <cstdint>

#include "graphics_terminal/terminal_picture.h"

namespace qx::graphics {

PictureSize fitInside(int width, int height, int maxWidth, int maxHeight) {
    if (width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0) return {1, 1};
    const std::int64_t w = width, h = height, mw = maxWidth, mh = maxHeight;
    PictureSize fit;
    if (w * mh <= mw * h) {  // the height limits it
        fit.height = maxHeight;
        fit.width = static_cast<int>(w * mh / h);
    } else {
        fit.width = maxWidth;
        fit.height = static_cast<int>(h * mw / w);
    }
    fit.width = std::max(fit.width, 1);
    fit.height = std::max(fit.height, 1);
    return fit;
}

std::vector<Rgb> resample(const Surface& surface, int width, int height) {
    std::vector<Rgb> out;
    if (width <= 0 || height <= 0) return out;
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::int64_t sw = surface.width(), sh = surface.height();
    Rgb colours[PaletteSize];
    for (int i = 0; i < PaletteSize; ++i) colours[i] = surface.rgb(i);
    // The source span [first, last) that target pixel t of n covers; never
    // empty, so that an enlarged picture repeats its pixels.
    auto span = [](std::int64_t t, std::int64_t n, std::int64_t source, int& first, int& last) {
        first = static_cast<int>(t * source / n);
        last = std::max(static_cast<int>((t + 1) * source / n), first + 1);
    };
    for (int ty = 0; ty < height; ++ty) {
        int y0, y1;
        span(ty, height, sh, y0, y1);
        for (int tx = 0; tx < width; ++tx) {
            int x0, x1;
            span(tx, width, sw, x0, x1);
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const Rgb c = colours[surface.get(x, y)];
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++n;
                }
            out.push_back({static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                           static_cast<std::uint8_t>((b + n / 2) / n)});
        }
    }
    return out;
}

}  // namespace qx::graphics
