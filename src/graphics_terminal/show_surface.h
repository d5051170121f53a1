// The surface on the graphics screen: what the interpreter and the
// Analysis screen call to show a graph.
#pragma once
#include <string>

#include "graphics/surface.h"
#include "platform/graphics_screen.h"

namespace qx::graphics {

// Shows the surface in place of the text screen until a key or click and
// returns that event; the text screen is back when it returns. In scripted
// runs snapshots taken meanwhile write the surface as PNG.
platform::InputEvent showSurface(const Surface& surface);

// The surface as the graphics screen shows it; it refers to the surface,
// which must outlive it.
platform::Picture pictureOf(const Surface& surface);

// What showSurface sends for a protocol on a terminal area: the picture as
// large as fits with its aspect, centred across the terminal. Sixel and
// kitty pictures take the cell size the terminal gives in pixels, else 8x16;
// a sixel picture keeps off the last row, so that the terminal does not
// scroll.
std::string encodeForTerminal(const Surface& surface, platform::PictureProtocol protocol,
                              const platform::TerminalArea& area);

}  // namespace qx::graphics
