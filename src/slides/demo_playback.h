// The demonstrations of the Demo menu: one block of the demonstration file
// played slide after slide, round and round, until Esc.
#pragma once
#include <string>

namespace qx::slides {

inline constexpr const char* kDemoStartMessage = "Press ESC to end demo and SPACE to pause";
inline constexpr const char* kDemoStartDetail = "Slides change automatically";
// A slide of the demonstration stays at least this long (hundredths),
// unless the current slide delay is set.
inline constexpr int kShortestDemoSlide = 300;

// Plays demonstration k (from 1) of the demonstration file `fileName`.
// Each slide stays its delay (at least three seconds; the current slide
// delay instead when one is set) or until a key; Enter or Space holds it
// until the next key; Esc ends the demonstration when its slide is left.
// A mouse press ends it as Esc does. A damaged or missing file starts
// nothing; a record that is not sound ends the demonstration. The screen
// comes back as it was. True when a mouse press ended it.
bool playDemo(const std::string& fileName, int k);

}  // namespace qx::slides
