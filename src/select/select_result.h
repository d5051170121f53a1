// What a selection command did, and the message the screen shows for it.
#pragma once
#include <string>

namespace qx::select {

enum class SelectResult {
    Done,
    NothingInForce,  // NOTIF, Undo, Redo, Save without a condition in force
    NothingUndone,   // Oops with nothing undone
    NoCases,         // no database open or its cases not loaded
    NoOperators,     // the field's question type takes no condition
    NoResponses,     // a choice question without response lines
    BadValue,        // the operand is not one the operator takes
    TooMany,         // ConditionList::MaxConditions already in force
    MissingField,    // a condition names a field the open database lacks
    ReadError,       // a case could not be read (already reported)
    NoQueries,       // the query file holds no "QUERY" line
    BadLine,         // a query block line that cannot be read
    OutputClosed,    // no output channel open, or it closed while writing
};

// The two lines of the message box for a result; empty when the result
// needs none (Done, or nothing to do, or already reported).
struct ResultMessage {
    std::string line1, line2;
};
ResultMessage resultMessage(SelectResult r);

inline constexpr char ErrorInTheLine[] = "Error in the line";
inline constexpr char NoIfConditions[] = "No if conditions";
inline constexpr char NotEnoughLabels[] = "Not enough labels";

}  // namespace qx::select
