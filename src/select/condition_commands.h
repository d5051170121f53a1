// The commands of the condition menu, without the menu: each one changes
// the condition list and brings the case statuses into step with it, or
// changes nothing and says why. A change whose application fails (a case
// that cannot be read) is taken back, so the list always describes the
// selection in force.
#pragma once
#include <string>
#include <vector>

#include "select/select_condition.h"
#include "select/select_result.h"

namespace qx::select {

// The condition menu's default item: If on an empty list, else Or if.
Combination defaultCombination();

// Makes a condition on field `fieldIndex` (from 1) of the main database:
// If empties the list first, And if and Or if join the conditions in force
// (undone ones are dropped). The value is the operand in stored form (see
// condition_values.h; the screen gathers it with the prompts of the
// operator's OperandKind); it is checked and tidied before it is kept.
// The new condition is applied on top of the selection, or every
// condition from scratch after a Redo. NotIf goes to notIf().
SelectResult makeCondition(int fieldIndex, Combination combination, int op, std::string value);

// NOT of the whole selection: appends a NOTIF record and applies it.
SelectResult notIf();
// The last condition in force is undone (kept for Oops) and the rest
// applied from scratch; undoing the only one selects every case.
SelectResult undoCondition();
// Brings back the last undone condition and applies from scratch.
SelectResult oopsCondition();
// After the user said Yes to "Redo last condition?": drops the last
// condition in force. The cases are brought into step by the next
// condition made, or by leaveConditionEditor.
SelectResult redoCondition();
// Clear_if: the list emptied and every case selected.
void clearIf();
// To be called when the condition menu closes: after a Redo that no new
// condition followed, the cases are brought into step with the list.
SelectResult leaveConditionEditor();

// Makes `conditions` the whole list (undone ones forgotten) and applies
// it from scratch; on failure the list and the cases stay as they were.
SelectResult replaceConditions(const std::vector<SelectCondition>& conditions);

}  // namespace qx::select
