// How a text slide comes onto the screen: at once, or cell by cell along up
// to four sweeps (forwards, backwards, down the columns, up the columns),
// chosen by the record's effect byte.
#pragma once
#include <functional>
#include <vector>

#include "slides/screen_codec.h"

namespace qx::slides {

inline constexpr int kTransitionSteps = 2000;

// The cells (0..1999) in the order the effect copies them: empty for an
// effect that copies at once (0 and 1, taken modulo 17). Each step adds one
// cell for each active sweep; after the last step comes cell 1999.
std::vector<int> transitionCells(int effect);

// Copies `image` onto `screen` with the effect; `frame` is called every
// `cellsPerFrame` cells so that the sweep can be watched (not for a copy at
// once).
void copyWithTransition(const ScreenImage& image, ScreenImage& screen, int effect, int cellsPerFrame,
                        const std::function<void()>& frame);

}  // namespace qx::slides
