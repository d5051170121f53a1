// The title graph shown at start-up.
#pragma once
#include <string>
#include <vector>

namespace qx::slides {

// Its plot code: the product's name and notices, and the pause that keeps
// it on the screen.
const std::vector<std::string>& titlePlotCode();

// Compiles it into the shared slide buffer; false if it did not compile
// whole (which would be a fault of this build).
bool loadTitleSlide();

}  // namespace qx::slides
