// What the select-if screens show after a command: the engine's message
// for a result, the conditions in force, the status line of the Query mode.
#pragma once
#include "select/select_result.h"

namespace qx::query {

inline constexpr char QueryModeWord[] = "Query";

// The result's message box, when the result has one.
void showResult(select::SelectResult result);
// "current If conditions": the lines of the conditions in force.
void showConditions();
// Row 24 in the Query mode, with the case counts as they now stand.
void drawQueryStatus();

}  // namespace qx::query
