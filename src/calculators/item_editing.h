// Editing one input item of a calculator screen. Entries outside an item's
// limits are ignored: the old value stays.
#pragma once

namespace qx::calculators {

// Edits `item` of calculator `kind` in the calculator state. Print and Quit
// are the screen's own and do nothing here.
void editItem(int kind, int item);

// The confidence levels offered, "other" after them.
inline constexpr double ConfidenceLevels[] = {80, 90, 95, 97.5, 99, 99.5, 99.75};

}  // namespace qx::calculators
