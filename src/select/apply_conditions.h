// Applying select-if conditions to the main database's loaded cases: the
// StatusUnselected bit of every case that is not deleted follows the
// conditions; deleted cases are never changed and never active.
#pragma once
#include <vector>

#include "db/database_handle.h"
#include "select/evaluate_condition.h"
#include "select/select_condition.h"
#include "select/select_result.h"

namespace qx::select {

// full: every condition in force, from scratch (with none in force every
// case is selected); otherwise only the last condition in force, on top of
// the bits as they are. "Searching" is shown with the case count.
SelectResult applyConditions(bool full);

// The conditions prepared for the handle's fields, in order, those before
// the last IF dropped (an IF sets every bit, so they cannot show); applied
// to runs of records with applyToRun. False when a condition names a
// field the handle lacks.
bool prepareConditionList(const db::DatabaseHandle& h, const std::vector<SelectCondition>& conditions,
                          const DateContext& dates, std::vector<PreparedCondition>& steps);

// Applies `conditions` in order to the handle's cases, starting from
// every case selected (fromScratch) or from the bits as they are. Nothing
// is changed when a condition names a field the handle lacks
// (MissingField) or a case cannot be read (ReadError, reported). The
// working record and the current case are left as they were. Then the
// active count, first and last active case are counted again.
SelectResult applyConditionList(db::DatabaseHandle& handle, const std::vector<SelectCondition>& conditions,
                                bool fromScratch, const DateContext& dates);

}  // namespace qx::select
