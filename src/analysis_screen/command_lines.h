// The two command lines under the Analysis screen's field list, and the
// command a click on them stands for.
#pragma once
#include <string>

namespace qx::analysis_screen {

inline constexpr int FirstCommandRow = 22;
inline constexpr int SecondCommandRow = 23;

// Both lines; the crosstab field's name (when one is chosen) ends the first.
void drawCommandLines(const std::string& crosstabName);
// The hot key of the command at (col, row), upper-case; 0 when none is
// there. A click on "F1-Menu" stands for Esc.
char commandAt(int col, int row);

}  // namespace qx::analysis_screen
