/*
 * Maps the result of a selection command to the text of its message box. Results with nothing to
 * show fall out of the switch to a pair of empty lines.
 */
#include "select/select_result.h"

#include "db/case_store.h"
#include "select/condition_list.h"

namespace qx::select {

ResultMessage resultMessage(SelectResult r) {
    switch (r) {
        case SelectResult::NothingInForce: return {NoIfConditions, ""};
        case SelectResult::NoCases: return {db::PleaseOpenDatabaseMessage, ""};
        case SelectResult::NoResponses: return {NotEnoughLabels, ""};
        case SelectResult::BadValue:
        case SelectResult::BadLine: return {ErrorInTheLine, ""};
        case SelectResult::TooMany:
            return {"Too many IF conditions",
                    "At most " + std::to_string(ConditionList::MaxConditions) + " conditions can be in force"};
        case SelectResult::MissingField: return {"A condition names a field", "that is not in this database"};
        case SelectResult::NoQueries: return {"No QUERY lines in the file", ""};
        // These cases are spelled out instead of using a default, so a compiler that checks
        // switches over enums can point out a result added later without a decision here.
        case SelectResult::Done:
        case SelectResult::NothingUndone:
        case SelectResult::NoOperators:
        case SelectResult::ReadError:
        case SelectResult::OutputClosed: break;
    }
    return {};
}

}  // namespace qx::select
