// Moving between the cases of edit and view mode: F3 and F4 to the
// nearest matching case, F5 to a case number; a changed case is offered
// for saving ("Replace") before the move.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "db/database_handle.h"
#include "form/case_commands.h"

namespace qx::form {

// The cases F3 and F4 stop at: active ones, or with deleted-only browsing
// the deleted ones.
bool stopsAt(std::uint8_t status, bool deletedOnly);
// The nearest matching case before / after `from`; 0 when there is none.
std::uint32_t previousMatchingCase(db::DatabaseHandle& h, std::uint32_t from, bool deletedOnly);
std::uint32_t nextMatchingCase(db::DatabaseHandle& h, std::uint32_t from, bool deletedOnly);
// A typed case number within 1..caseCount.
std::uint32_t clampCaseNumber(double typed, std::uint32_t caseCount);
// Where browsing starts: the last active case, or the first with the
// survey's FIRS option; `fallback` when no case is active.
std::uint32_t startingCase(const db::DatabaseHandle& h, bool firstCaseFirst, std::uint32_t fallback);

// Asks for a number on an input line, `initial` shown to start with (an
// empty line without one); nothing when the user cancelled or typed
// something that is not a number.
std::optional<double> askNumber(const std::string& prompt, std::optional<double> initial);

// F3, F4, F5. Prepare when the form moved to another case.
Step moveToPreviousCase(EntryLoop& loop);
Step moveToNextCase(EntryLoop& loop);
Step selectCaseNumber(EntryLoop& loop);

}  // namespace qx::form
