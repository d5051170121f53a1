// The conditions as text: the lines the condition list shows and query
// files hold. A line is the combination word ("   IF ", "ANDIF ", " ORIF ",
// "NOTIF "), the fieldname, the operator as shown (IN_THE_RANGE) and the
// operand: the short labels of the chosen responses, or the stored value.
// An operand that would take a line past 60 characters goes on in
// continuation lines that begin "& ".
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "db/database_handle.h"
#include "select/select_condition.h"

namespace qx::select {

inline constexpr std::size_t ConditionLineWidth = 60;
inline constexpr char ShowConditionsTitle[] = "current If conditions";

// The lines of one condition on a field of `handle`.
std::vector<std::string> conditionLines(const SelectCondition& c, const db::DatabaseHandle& handle);
// The lines of a list of conditions, one after the other.
std::vector<std::string> conditionLines(const std::vector<SelectCondition>& conditions,
                                        const db::DatabaseHandle& handle);
// showConditions: the conditions in force on the main database; empty
// when none is.
std::vector<std::string> currentConditionLines();

}  // namespace qx::select
