// Fitting the surface into the terminal and resampling it to that size.
#include <algorithm>
#include <cstdint>

#include "graphics_terminal/terminal_picture.h"

namespace qx::graphics {

PictureSize fitInside(int width, int height, int maxWidth, int maxHeight) {
    // An empty source or target gives 1 x 1, which also keeps the divisions below from dividing by
    // zero.
    if (width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0) return {1, 1};
    const std::int64_t w = width, h = height, mw = maxWidth, mh = maxHeight;
    PictureSize fit;
    // Compares the two aspects by cross-multiplying, in 64 bits as the products can exceed an int.
    // For 640x480 within 640x368, 235520 <= 307200, so the height is 368 and the width 235520 /
    // 480 = 490.
    if (w * mh <= mw * h) {  // the height limits it
        fit.height = maxHeight;
        fit.width = static_cast<int>(w * mh / h);
    } else {
        fit.width = maxWidth;
        fit.height = static_cast<int>(h * mw / w);
    }
    // A very flat source can round to 0: 1000x1 within 80x48 gives 80 x 0, raised to 80 x 1.
    fit.width = std::max(fit.width, 1);
    fit.height = std::max(fit.height, 1);
    return fit;
}

std::vector<Rgb> resample(const Surface& surface, int width, int height) {
    std::vector<Rgb> out;
    if (width <= 0 || height <= 0) return out;
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::int64_t sw = surface.width(), sh = surface.height();
    // Palette colours are worked out once here, not for each pixel read.
    Rgb colours[PaletteSize];
    for (int i = 0; i < PaletteSize; ++i) colours[i] = surface.rgb(i);
    // The source span [first, last) that target pixel t of n covers; never
    // empty, so that an enlarged picture repeats its pixels.
    auto spans = [](int n, std::int64_t source) {
        std::vector<int> edges(static_cast<std::size_t>(n) * 2);
        for (int t = 0; t < n; ++t) {
            // Shrinking 5 pixels to 2 gives [0,2) and [2,5), without gap or overlap. Enlarging 2
            // to 3 gives [0,1), [0,1) and [1,2), where the first + 1 minimum keeps the first span
            // from being empty.
            const int first = static_cast<int>(t * source / n);
            edges[static_cast<std::size_t>(t) * 2] = first;
            edges[static_cast<std::size_t>(t) * 2 + 1] = std::max(static_cast<int>((t + 1) * source / n), first + 1);
        }
        return edges;
    };
    const std::vector<int> xs = spans(width, sw), ys = spans(height, sh);
    for (int ty = 0; ty < height; ++ty) {
        const int y0 = ys[static_cast<std::size_t>(ty) * 2], y1 = ys[static_cast<std::size_t>(ty) * 2 + 1];
        for (int tx = 0; tx < width; ++tx) {
            const int x0 = xs[static_cast<std::size_t>(tx) * 2], x1 = xs[static_cast<std::size_t>(tx) * 2 + 1];
            if (x1 - x0 == 1 && y1 - y0 == 1) {  // one source pixel: its colour as it is
                out.push_back(colours[surface.get(x0, y0)]);
                continue;
            }
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const Rgb c = colours[surface.get(x, y)];
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++n;
                }
            // Adding n / 2 rounds to the nearest value: channels 0 and 255 average to (255 + 1) /
            // 2 = 128. Spans are never empty, so n is at least 1.
            out.push_back({static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
                           static_cast<std::uint8_t>((b + n / 2) / n)});
        }
    }
    return out;
}

}  // namespace qx::graphics
