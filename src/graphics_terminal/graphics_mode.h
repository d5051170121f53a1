// Graphics mode: the one graphics screen the program draws on, shown on the
// terminal in place of the text screen from entering until leaving. The
// interpreter, the table graphs, slides and screen savers all draw here.
#pragma once
#include "graphics/graphics.h"
#include "platform/input_event.h"

namespace qx::graphics {

// The graphics screen's drawing state and surface (kept between entering
// and leaving, so that statements drawn later add to the picture).
Graphics& screenGraphics();

// Enters graphics mode with a freshly opened screen (cleared, default
// state); nothing happens when it is on already. The picture shows from
// the first showGraphicsScreen.
void enterGraphicsMode();
bool graphicsModeOn();
// Shows the surface as drawn so far (entering graphics mode first).
void showGraphicsScreen();
// Waits up to timeoutCs hundredths (-1: without limit) for a key or click
// on the graphics screen; false when the time ran out.
bool waitOnGraphicsMode(platform::InputEvent& e, int timeoutCs);
// Back to the text screen exactly as it was; nothing when not in graphics
// mode.
void leaveGraphics();

// Leaves graphics mode and forgets the screen (tests).
void resetGraphicsMode();

}  // namespace qx::graphics
