// The 16-colour palette of the surface: each entry names one of the 64
// colours of the six-bit rgbRGB colour space (a lower-case bit adds a third
// of full intensity, an upper-case bit two thirds).
#pragma once
#include <array>
#include <cstdint>

namespace qx::graphics {

struct Rgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    bool operator==(const Rgb&) const = default;
};

inline constexpr int PaletteSize = 16;
using Palette = std::array<std::uint8_t, PaletteSize>;

// Black, blue, green, cyan, red, magenta, brown, light grey, dark grey and
// the eight light colours up to white.
Palette defaultPalette();
// The colour of a six-bit colour number (only its low six bits count).
Rgb sixBitColour(int colour);

}  // namespace qx::graphics
