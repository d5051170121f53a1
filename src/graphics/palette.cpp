#include "graphics/palette.h"

namespace qx::graphics {

Palette defaultPalette() {
    return {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
}

Rgb sixBitColour(int colour) {
    // Bits 0-2 are blue, green, red at 0xAA; bits 3-5 the same at 0x55.
    auto level = [colour](int strongBit, int weakBit) {
        return static_cast<std::uint8_t>(((colour >> strongBit) & 1) * 0xAA + ((colour >> weakBit) & 1) * 0x55);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

}  // namespace qx::graphics
