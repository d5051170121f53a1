// Showing the slide in the shared buffer: what start-up, the table graphs,
// the plot-code editor and slide shows call.
#pragma once
#include "platform/input_event.h"
#include "plotdraw/vector_output.h"

namespace qx::slides {

// Leaves graphics mode, then shows the buffer: a graph is drawn on a fresh
// graphics screen (and written to `output` besides), its WAIT statements
// pausing as they come, and stays on it until graphics mode is left; a
// text screen is decoded and copied onto the text screen with the
// record's transition effect. False, with nothing shown, when the buffer
// holds no slide that can be shown.
bool renderSlide(const plotdraw::VectorOutput& output = {});

// Waits for a key or click on the graphics screen and gives its key code
// (0 for a click or the end of the input).
int waitForGraphKey();

}  // namespace qx::slides
