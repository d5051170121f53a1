// The colour menus of the Tools menu (the ready-made schemes are
// ui::builtInSchemes).
#pragma once
#include <string>

#include "ui/color_scheme.h"

namespace qx::colors {

// Tools > Colors: "Make your own" (the colour editor), the eight schemes,
// "Quit". A scheme chosen becomes the one in use; Left or Right give -1
// (the main menu moves on), anything else 0.
int chooseColors();

// The colour editor: each role's background and foreground picked from a
// palette, with samples of the program's screen.
void editColours();

// Tools > Save colors: asks, then writes the 13 role lines of the scheme in
// use into `path` (quorix.ini), keeping the file's other lines.
void saveColors(const std::string& path);

}  // namespace qx::colors
