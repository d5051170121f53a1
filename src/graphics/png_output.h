// A surface as a PNG image: 8-bit palette indices with the surface's 16
// colours as the image palette.
#pragma once
#include <string>

#include "graphics/surface.h"

namespace qx::graphics {

// The PNG file's bytes, or an empty string when encoding fails.
std::string encodePng(const Surface& surface);
// Writes the image whole or not at all (beside the target, then renamed);
// false on failure, with the DOS result code in platform::lastIoResult().
bool writePng(const Surface& surface, const std::string& path);

}  // namespace qx::graphics
