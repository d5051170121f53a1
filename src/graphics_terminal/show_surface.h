// A surface as the graphics screen shows it: its picture for the platform's
// graphics screen, and the bytes each terminal protocol gets.
#pragma once
#include <string>

#include "graphics/surface.h"
#include "platform/graphics_screen.h"

namespace qx::graphics {

// The surface as the graphics screen shows it; it refers to the surface,
// which must outlive it.
platform::Picture pictureOf(const Surface& surface);

// What the picture sends for a protocol on a terminal area: the picture as
// large as fits with its aspect, centred across the terminal. Sixel and
// kitty pictures take the cell size the terminal gives in pixels, else 8x16;
// a sixel picture keeps off the last row, so that the terminal does not
// scroll.
std::string encodeForTerminal(const Surface& surface, platform::PictureProtocol protocol,
                              const platform::TerminalArea& area);

}  // namespace qx::graphics
