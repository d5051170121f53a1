// Where input events come from: the terminal, or a key script.
#pragma once
#include "platform/input_event.h"

namespace qx::platform {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Waits at most timeoutCs hundredths of a second (negative: no limit) for
    // the next event. False when the time ran out without one.
    virtual bool next(InputEvent& event, int timeoutCs) = 0;
    // True when an event is waiting now (a key pressed ahead).
    virtual bool pending() = 0;
    // Lets the source know that `cs` hundredths passed while the program
    // waited (scripted runs use it to use up their <Wait> tokens).
    virtual void timePassed(int cs) { (void)cs; }
};

}  // namespace qx::platform
