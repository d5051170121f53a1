// The last resort: a run-time error, or memory that ran out, told in a box
// before the program ends with the terminal restored.
#pragma once

namespace qx::app {

// Keeps a little memory aside, so that the box can still be drawn when an
// allocation fails; called as the screen comes up.
void reserveEmergencyMemory();

// "Run time error", the code's message, "Program must be terminated" in the
// Notes colour with blink; after a key the memory tiers are given back and
// the program ends with the code as its status. The interrupted work is
// not resumed and nothing more is written.
[[noreturn]] void endWithRunTimeError(int code);

// The allocation-failure handler: "Not Enough Memory" in the Notes colour
// with blink, then the program ends (status 0). Before the screen is up the
// message goes to standard error and the status is 1.
[[noreturn]] void endOutOfMemory();

}  // namespace qx::app
