/*
 * Draws shapes at random places until an input event ends the loop. The random generator and the
 * pen belong to screenSaver and are passed by reference, so places and fills carry on from one
 * shape to the next. Graphics mode is entered only once an adapter is found.
 */
#include "savers/screen_saver.h"

#include "graphics_terminal/graphics_mode.h"
#include "platform/services.h"
#include "ui/dialogs.h"

namespace qx::savers {

namespace {

constexpr int kPatterns = 10;
constexpr int kSlices = 7;
constexpr int kSliceAngle = 60;
constexpr int kShapePauseCs = 5;

int uniformBelow(std::minstd_rand& random, int n) {
    // The distribution needs a top that is not below its bottom, so an n of 0 or less must not
    // reach it.
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(random);
}

void nextFill(graphics::Graphics& g, SaverPen& pen) {
    g.setFillStyle(pen.pattern, pen.colour);
    pen.pattern = (pen.pattern + 1) % kPatterns;
    // With a maximum of 15 the colours run 0 to 14; a maximum of 0 would make the remainder divide
    // by zero.
    pen.colour = g.maxColour() > 0 ? (pen.colour + 1) % g.maxColour() : 0;
}

}  // namespace

ShapePlace randomShapePlace(const graphics::Graphics& g, std::minstd_rand& random) {
    ShapePlace at;
    at.x = uniformBelow(random, g.maxX());
    at.y = uniformBelow(random, g.maxY());
    return at;
}

void drawSaverShape(graphics::Graphics& g, SaverKind kind, SaverPen& pen, ShapePlace at) {
    const int w = g.maxX();
    const int h = g.maxY() / 6;
    const int x = at.x, y = at.y;
    nextFill(g, pen);
    if (kind == SaverKind::Bars) {
        g.bar3d(x, y, x + w / 6, y + h, 0, false);
        return;
    }
    for (int slice = 0; slice < kSlices; ++slice) {
        g.pieSlice(x, y, slice * kSliceAngle, (slice + 1) * kSliceAngle, h);
        // The call after the last slice moves the pen too: a wheel starting at pattern 0 draws
        // with 0 to 6, and the next shape starts with 8.
        nextFill(g, pen);
    }
}

void screenSaver(SaverKind kind) {
    if (graphics::Graphics::detect() == graphics::Adapter::None) {
        ui::messageBox("Graphics board required");
        return;
    }
    graphics::enterGraphicsMode();
    graphics::Graphics& g = graphics::screenGraphics();
    std::minstd_rand random(static_cast<std::uint32_t>(platform::services().clock->monotonicCs()) | 1u);
    SaverPen pen;
    platform::InputEvent e;
    for (;;) {
        drawSaverShape(g, kind, pen, randomShapePlace(g, random));
        graphics::showGraphicsScreen();
        if (graphics::waitOnGraphicsMode(e, kShapePauseCs)) break;
    }
    graphics::leaveGraphics();
}

}  // namespace qx::savers
