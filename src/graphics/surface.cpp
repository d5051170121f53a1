/*
 * Sets a surface's size, pixel store and palette, and floods it.
 */
#include "graphics/surface.h"

#include <algorithm>

namespace qx::graphics {

// Sizes below 1 become 1, so pixels_ is never empty.
Surface::Surface(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0),
      palette_(defaultPalette()) {}

void Surface::fill(int colour) {
    std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(colour & 15));
}

}  // namespace qx::graphics
