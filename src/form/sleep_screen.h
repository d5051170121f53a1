// The sleep screen between entries (append mode): the survey's sleep text
// in a box that moves every second, until a key is pressed.
#pragma once
#include <string>
#include <vector>

namespace qx::form {

// The lines of a sleep text: a "/" starts a new line.
std::vector<std::string> sleepLines(const std::string& text);

// Where the box stands after `steps` moves, from column 0 and row 0:
// column (c + 2) mod 60 + 5, row (r + 2) mod 20 + 3 each time.
struct SleepPosition {
    int column = 0;
    int row = 0;
};
SleepPosition nextSleepPosition(SleepPosition p);

// Clears the screen and shows `text` until a key ends it; keys pressed in
// the first `delaySeconds` seconds are swallowed.
void runSleepScreen(const std::string& text, int delaySeconds);

}  // namespace qx::form
