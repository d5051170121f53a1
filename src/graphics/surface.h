// A software screen: a rectangle of palette indices (0-15) with its palette.
// Pixels outside the rectangle read as 0 and ignore writes.
#pragma once
#include <cstdint>
#include <vector>

#include "graphics/palette.h"

namespace qx::graphics {

class Surface {
public:
    static constexpr int DefaultWidth = 640;   // the 640x480 16-colour mode
    static constexpr int DefaultHeight = 480;

    explicit Surface(int width = DefaultWidth, int height = DefaultHeight);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    void put(int x, int y, int colour) {
        if (contains(x, y)) pixels_[index(x, y)] = static_cast<std::uint8_t>(colour & 15);
    }
    int get(int x, int y) const { return contains(x, y) ? pixels_[index(x, y)] : 0; }
    void fill(int colour);

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Palette& palette() { return palette_; }
    const Palette& palette() const { return palette_; }
    // The colour a palette index shows.
    Rgb rgb(int index) const { return sixBitColour(palette_[static_cast<std::size_t>(index & 15)]); }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    Palette palette_;
};

}  // namespace qx::graphics
