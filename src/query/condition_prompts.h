// Making one condition on a field: the operator menu of its question type,
// then the operand prompts that operator needs, then the engine.
#pragma once
#include "select/select_condition.h"

namespace qx::query {

// Runs the operator menu and prompts for field `fieldIndex` of the main
// database and makes the condition with `combination`. Esc at any step,
// or a field whose type takes no condition, makes none. True when a
// condition was made (its list is then shown).
bool makeConditionOn(int fieldIndex, select::Combination combination);

}  // namespace qx::query
