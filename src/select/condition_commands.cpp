/*
 * Carries out changes to the condition list and keeps the case statuses in step with it. Most
 * commands check that cases are loaded, change a copy of the list and give it to commit, which
 * installs it, applies it and puts the old list back on failure. redoCondition is different: it
 * changes the shared list at once and sets applyInFullNext, and the next successful commit settles
 * the cases. clearIf bypasses commit as well.
 */
#include "select/condition_commands.h"

#include "db/case_store.h"
#include "db/workspace.h"
#include "select/apply_conditions.h"
#include "select/condition_fields.h"
#include "select/condition_values.h"
#include "select/operators.h"
#include "select/selection_state.h"

namespace qx::select {

namespace {

bool casesReady() {
    const db::DatabaseHandle& h = db::workspace().main;
    return h.isOpen && h.casesLoaded;
}

// Puts the new list in force and applies it (from scratch when asked, or
// when a Redo left the cases out of step); the old list comes back when
// the application fails.
SelectResult commit(const ConditionList& next, bool full) {
    SelectionState& s = selection();
    const ConditionList previous = s.list;
    // Must come before applyConditions, which takes its conditions from the shared state and not
    // from an argument.
    s.list = next;
    // After a Redo the status bits still include the dropped condition. Adding a new one on top of
    // them would give a wrong selection, so the whole list is applied instead.
    const SelectResult r = applyConditions(full || s.applyInFullNext);
    if (r != SelectResult::Done) {
        s.list = previous;
        return r;
    }
    // Reached only on success; after a failure the flag stays set, and the next commit again
    // applies everything.
    s.applyInFullNext = false;
    return SelectResult::Done;
}

}  // namespace

Combination defaultCombination() { return selection().list.hasConditions() ? Combination::OrIf : Combination::If; }

SelectResult makeCondition(int fieldIndex, Combination combination, int op, std::string value) {
    if (combination == Combination::NotIf) return notIf();
    if (!casesReady()) return SelectResult::NoCases;
    const db::FieldDef* field = conditionField(db::workspace().main, fieldIndex);
    if (!field) return SelectResult::MissingField;
    const int type = field->questionType;
    if (operatorsFor(type).empty()) return SelectResult::NoOperators;
    int responseCount = 0;
    if (operandKind(type, op) == OperandKind::Responses) {
        responseCount = static_cast<int>(fieldResponses(*field).size());
        if (responseCount == 0) return SelectResult::NoResponses;
    }
    if (!normaliseValue(type, op, responseCount, value)) return SelectResult::BadValue;

    ConditionList next = selection().list;
    // The other cases need no reset here: an If sets every bit whatever it was, so applying this
    // one condition is enough.
    if (combination == Combination::If) next.clear();
    if (!next.append({fieldIndex, combination, op, type, value})) return SelectResult::TooMany;
    return commit(next, false);
}

SelectResult notIf() {
    if (!selection().list.hasConditions()) return SelectResult::NothingInForce;
    if (!casesReady()) return SelectResult::NoCases;
    ConditionList next = selection().list;
    if (!next.append(notIfCondition())) return SelectResult::TooMany;
    return commit(next, false);
}

SelectResult undoCondition() {
    if (!selection().list.hasConditions()) return SelectResult::NothingInForce;
    if (!casesReady()) return SelectResult::NoCases;
    ConditionList next = selection().list;
    next.undo();
    // Status bits keep no trace of single conditions, so one cannot be taken out of them; the rest
    // must be worked out again. With an empty list this selects every case.
    return commit(next, true);
}

SelectResult oopsCondition() {
    const ConditionList& list = selection().list;
    if (list.activeCount() >= list.storedCount()) return SelectResult::NothingUndone;
    if (!casesReady()) return SelectResult::NoCases;
    ConditionList next = list;
    next.oops();
    return commit(next, true);
}

SelectResult redoCondition() {
    SelectionState& s = selection();
    if (!s.list.dropLast()) return SelectResult::NothingInForce;
    s.applyInFullNext = true;
    return SelectResult::Done;
}

void clearIf() {
    db::DatabaseHandle& h = db::workspace().main;
    if (h.isOpen && h.casesLoaded) db::recountActiveCases(h, 1);
    // Also when the hook is not installed or no cases are loaded.
    emptyConditionList();
}

SelectResult leaveConditionEditor() {
    if (!selection().applyInFullNext) return SelectResult::Done;
    if (!casesReady()) return SelectResult::NoCases;
    // Here the argument is the shared list itself; commit then assigns it to itself, which changes
    // nothing, and only the statuses are worked out again.
    return commit(selection().list, true);
}

SelectResult replaceConditions(const std::vector<SelectCondition>& conditions) {
    if (!casesReady()) return SelectResult::NoCases;
    ConditionList next;
    if (!next.assign(conditions)) return SelectResult::TooMany;
    return commit(next, true);
}

}  // namespace qx::select
