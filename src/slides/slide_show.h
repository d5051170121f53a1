// The slide show: a menu of the two ways to play (by hand, or in an endless
// loop with each slide's delay) and of the delay that overrides the stored
// ones; the chosen file is played in batches of at most 200 slides.
#pragma once
#include <string>

namespace qx::slides {

// A slide stays this long in manual mode, unless a key comes first.
inline constexpr int kManualDelay = 30000;

// The menu at (x, y) until a show has run or the user quits; the slide
// files are picked in `directory` (ending in "/", or empty for the current
// one).
void runSlideShow(const std::string& directory, int x, int y);

// Plays a slide file: manual (each slide until a key) or auto (the first
// batch over and over, each slide its delay). Reports a damaged record.
void playSlideFile(const std::string& fileName, bool automatic);

}  // namespace qx::slides
