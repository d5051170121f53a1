// The entry loop around the form: "enter Data" (append), "Edit database",
// "View database", "Summary", and the preview of a survey without a
// database. It prepares the form for a case, hands the keyboard to the
// form and acts on the F1 menu and the function keys.
#pragma once
#include <cstdint>

#include "form/form.h"

namespace qx::form {

// Runs the loop in `mode` until the user leaves it (Exit or Esc).
void runEntryLoop(EntryMode mode);
// Survey > "preView survey": the open survey as the form shows it, built
// without the database; nothing is saved.
void previewSurvey();

// Each question that needs a field but found none in the open database is
// reported in turn ("Field not in .DAT file", Help / Continue / Quit);
// any answer but Continue ends the list.
void reportQuestionsWithoutField();

// What the loop keeps while it runs. Each run starts from a fresh one.
struct EntryLoop {
    EntryMode mode = AppendMode;
    FormSession session;
    std::uint32_t current = 0;   // the case on the form (edit, view)
    bool sleepMode = false;      // append: the sleep screen before each new form
    bool deletedOnly = false;    // edit: F3 and F4 step through deleted cases
    bool manualSubgroup = false; // view: F7 has marked a case
    bool leave = false;          // the user left the loop
};

// The commands that need select-if conditions or case printing, which live
// above this subsystem. Unset hooks make the commands answer "Not a valid
// command" (Query, F8) or do nothing (printing).
struct EntryHooks {
    void (*queryScreen)() = nullptr;                    // the Query screen (menu 8)
    void (*conditionMenu)(int fieldNumber) = nullptr;   // F8 on the field under the highlight
    void (*printCases)(const FormSession& session, bool blank, std::uint32_t caseNumber) = nullptr;  // save & print, print
};
EntryHooks& entryHooks();
void resetEntryHooks();

}  // namespace qx::form
