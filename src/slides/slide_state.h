// What slides keep for the whole run: the current slide delay and the slide
// file chosen for saving.
#pragma once
#include <string>

namespace qx::slides {

struct SlideState {
    // Hundredths of a second; 0: each slide keeps its own delay. Set by
    // DELAY in plot code and by the slide show's delay items.
    int currentDelay = 0;
    std::string fileName = "test.VCR";
    bool fileChosen = false;
};

SlideState& slideState();
void resetSlideState();

}  // namespace qx::slides
