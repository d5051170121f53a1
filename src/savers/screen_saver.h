// Screen savers: random coloured bars or pie wheels drawn on the graphics
// screen until a key is pressed.
#pragma once
#include <cstdint>
#include <random>

#include "graphics/graphics.h"

namespace qx::savers {

enum class SaverKind { Pies = 0, Bars = 1 };

// Where the next shape's fill comes from: the pattern runs 0..9 and the
// colour 0 .. maximum colour - 1, each moving on by one per fill.
struct SaverPen {
    int pattern = 0;
    int colour = 0;
};

struct ShapePlace {
    int x = 0;
    int y = 0;
};

// A random place on the screen for the next shape.
ShapePlace randomShapePlace(const graphics::Graphics& g, std::minstd_rand& random);

// Draws one shape at `at`: a flat bar a sixth of the screen wide and high
// from there, or a wheel of seven slices of 60 degrees around it (the last
// covering the first again), each slice in the next fill.
void drawSaverShape(graphics::Graphics& g, SaverKind kind, SaverPen& pen, ShapePlace at);

// The saver: "Graphics board required" without an adapter; otherwise shapes
// every 5 hundredths until a key or click, which is read and does nothing
// else; then the text screen is back.
void screenSaver(SaverKind kind);

}  // namespace qx::savers
