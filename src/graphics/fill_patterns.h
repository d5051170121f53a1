// The twelve standard 8x8 fill patterns. Row 0 is the top row of a tile;
// bit 7 of a row is its leftmost pixel. Tiles are laid on the surface from
// its top-left corner, so neighbouring areas continue one another's pattern.
#pragma once
#include <array>
#include <cstdint>

namespace qx::graphics {

using FillTile = std::array<std::uint8_t, 8>;

enum FillPattern : int {
    EmptyFill = 0,       // the background colour
    SolidFill = 1,
    LineFill = 2,        // horizontal lines
    LightSlashFill = 3,
    SlashFill = 4,       // heavy slashes
    BackslashFill = 5,   // heavy backslashes
    LightBackslashFill = 6,
    HatchFill = 7,       // light hatch
    CrossHatchFill = 8,  // heavy cross-hatch
    InterleaveFill = 9,
    WideDotFill = 10,
    CloseDotFill = 11,
    UserFill = 12,
};
inline constexpr int StandardFillCount = 12;

// The tile of a standard pattern, 0 to 11.
const FillTile& standardFillTile(int pattern);

}  // namespace qx::graphics
