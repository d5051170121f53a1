// The run's case selection: the condition list and what applying it needs
// to know. One instance, kept across database changes, reached through
// selection(); resetSelection() puts back the start of a run (tests).
#pragma once
#include "select/condition_list.h"

namespace qx::select {

struct SelectionState {
    ConditionList list;
    // A Redo took the last condition away while the cases still follow it:
    // the next change is applied to every condition from scratch.
    bool applyInFullNext = false;
};

SelectionState& selection();
void resetSelection();

// Empties the list (the case statuses are not touched).
void emptyConditionList();

// Points the case store's clearConditions hook here, so that
// recountActiveCases(1) (Clear_if, writing a field of many cases) empties
// the list along with the StatusUnselected bits. Start-up calls it.
void installSelectionHooks();

}  // namespace qx::select
