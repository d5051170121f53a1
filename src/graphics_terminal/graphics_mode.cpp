/*
 * Keeps one lazily created graphics screen and a flag for whether the mode is on, both in one
 * function-local static. Showing enters the mode first; entering resets the drawing, while leaving
 * keeps it.
 */
#include "graphics_terminal/graphics_mode.h"

#include <memory>

#include "graphics_terminal/show_surface.h"
#include "platform/graphics_screen.h"

namespace qx::graphics {

namespace {

struct GraphicsMode {
    std::unique_ptr<Graphics> screen;
    bool on = false;
};

GraphicsMode& graphicsMode() {
    static GraphicsMode mode;
    return mode;
}

}  // namespace

Graphics& screenGraphics() {
    GraphicsMode& m = graphicsMode();
    if (!m.screen) m.screen = std::make_unique<Graphics>();
    return *m.screen;
}

void enterGraphicsMode() {
    GraphicsMode& m = graphicsMode();
    if (m.on) return;
    screenGraphics().reset();
    platform::enterGraphicsScreen();
    m.on = true;
}

bool graphicsModeOn() { return graphicsMode().on; }

void showGraphicsScreen() {
    enterGraphicsMode();
    platform::presentPicture(pictureOf(screenGraphics().surface()));
}

bool waitOnGraphicsMode(platform::InputEvent& e, int timeoutCs) {
    return platform::waitOnGraphicsScreen(e, timeoutCs);
}

void leaveGraphics() {
    GraphicsMode& m = graphicsMode();
    if (!m.on) return;
    // Cleared before the platform call, so a nested call would return at once.
    m.on = false;
    platform::leaveGraphicsScreen();
}

void resetGraphicsMode() {
    leaveGraphics();
    // Destroys the Graphics, so references from screenGraphics() dangle; the next call there
    // creates a new one.
    graphicsMode().screen.reset();
}

}  // namespace qx::graphics
