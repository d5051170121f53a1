// The case commands of the entry loop: saving, cancelling, duplicating,
// deleting and restoring, the display toggles, and marking cases by hand
// for a subgroup (view mode).
#pragma once
#include <cstdint>

#include "db/save_case.h"
#include "form/entry_loop.h"

namespace qx::form {

// What the loop does after a command.
enum class Step {
    Stay,     // the form stays as it is (drawn again)
    Prepare,  // the form is prepared for loop.current (a new blank form while appending)
    Restart,  // the selection changed: the case loop starts again at its first case
    RestartHere,  // the selection changed: the case loop starts again at this case
    Leave,    // the loop ends
};

enum class SaveOutcome {
    Saved,     // written, or nothing to write
    Declined,  // the user answered No or Esc, or the mode saves nothing
    Failed,    // the error was shown; the case stays on the form
};

// The save request for the form's answers in the loop's mode.
db::SaveRequest formSaveRequest(const EntryLoop& loop);
// Saves the case on the form with `action` (saveCase): in append mode as a
// new case, in edit mode as loop.current. The session's modified flag
// follows the save.
SaveOutcome saveCurrentCase(EntryLoop& loop, int action);

// F10 / menu 2, and a "Nextcase" skip while entering.
Step saveEntry(EntryLoop& loop);
// F9 / menu 3 outside view and summary: saves, then prints the saved case.
Step saveAndPrint(EntryLoop& loop);
// Menu 3 in view and summary mode, and in the preview: prints without saving.
Step printOnly(EntryLoop& loop);
// Append: the form from the record last written.
Step showLastEntry(EntryLoop& loop);
// Edit: "Add duplicate to database?", then the case appended as a new one.
Step duplicateCase(EntryLoop& loop);
// Edit: saveCase with Delete or Restore.
Step deleteOrRestoreCase(EntryLoop& loop, bool restore);
// Menu 8 (edit, view, summary): the Query screen, after saving a change.
Step queryScreen(EntryLoop& loop);
// F8: the condition menu of the field under the highlight.
Step conditionMenu(EntryLoop& loop);
// clear_if: no conditions, every case selected.
Step clearConditions(EntryLoop& loop);
// Summary: "Decimals in %".
Step chooseDecimals(EntryLoop& loop);
// View and summary: how slides are saved.
Step explainSaveSlide();

// View mode, F6 and F7.
Step queryDeselect(EntryLoop& loop);
Step querySelect(EntryLoop& loop);
// The cases marked "query selected" become the selection: every other case
// gets StatusUnselected, the marks go, the counts are made again.
void applyManualSubgroup();

// The status text shown near the top of the form for a case's status byte.
const char* caseStatusText(std::uint8_t status);

}  // namespace qx::form
