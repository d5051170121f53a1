/*
 * One shared slide state, built on first use and reset in place.
 */
#include "slides/slide_state.h"

namespace qx::slides {

SlideState& slideState() {
    static SlideState state;
    return state;
}

void resetSlideState() { slideState() = SlideState{}; }

}  // namespace qx::slides
