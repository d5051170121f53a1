/*
 * Keeps the single SelectionState, created on the first call of selection(), and lets the case
 * store empty its list through a hook.
 */
#include "select/selection_state.h"

#include "db/case_store.h"

namespace qx::select {

SelectionState& selection() {
    static SelectionState state;
    return state;
}

void resetSelection() { selection() = SelectionState{}; }

void emptyConditionList() {
    SelectionState& s = selection();
    s.list.clear();
    s.applyInFullNext = false;
}

void installSelectionHooks() { db::caseStoreHooks().clearConditions = emptyConditionList; }

}  // namespace qx::select
