// The data-entry form: an on-screen copy of the questionnaire, laid out
// once per survey and database and reused for every case. The entry loop
// (entry_loop.h) prepares a case, hands the keyboard to runForm, and acts
// on the key or command the form gives back.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "db/field_def.h"

namespace qx::form {

enum EntryMode : int {
    PreviewMode = 0,  // a survey without a database: nothing is saved
    AppendMode = 1,
    EditMode = 2,
    ViewMode = 3,
    SummaryMode = 4,
};

// What the form hands back to the entry loop.
enum class FormExit {
    Menu,           // F1
    Save,           // F10 (append and edit)
    SavePrint,      // F9 (append and edit)
    PreviousCase,   // F3 (edit and view)
    NextCase,       // F4, or a "Nextcase" skip while editing or viewing
    SelectCase,     // F5 (edit and view)
    QueryDeselect,  // F6 (view)
    QuerySelect,    // F7 (view)
    ConditionMenu,  // F8 (edit, view, summary): for the field under the highlight
    Percent,        // F2 (summary)
    Leave,          // Esc
    AbortCase,      // an "AbortCase" skip: drop the case, a new blank form
    SaveAndNext,    // a "Nextcase" skip while entering: as F10
};

// What the loop tells the form about the session, and what the form keeps
// between calls of runForm.
struct FormSession {
    EntryMode mode = AppendMode;
    bool caseModified = false;      // set by any change of an answer
    bool fieldNamesShown = false;   // starts from the survey's FIEL option
    bool singleScreens = true;      // "show full page" turns this off (edit)
    bool showPercent = false;       // summary: percentages instead of counts
    int percentDecimals = 0;        // summary: 0, 1 or 2
    std::uint32_t caseNumber = 0;   // the case on the form (the next new one while entering)
    std::string caseStatusText;     // "  Case deleted  " etc., shown near the top (edit, view)
};

// Lays the form out from the open survey and, when one is open, the main
// database (questions without a field are left out). Shows "Database
// fieldwidth does not match survey" for a field narrower than its question
// (Quit closes the database: false). Does nothing when already built for
// this survey and database.
bool buildForm();
// Forgets the layout (the survey or the database was closed).
void resetForm();
bool formIsBuilt();

// Before each case: randomised groups take a new order (append, edit and
// preview) or the survey's order (view, summary). The case starts afresh:
// items passed over by a list skip come back, the answered-so-far history
// is emptied and the highlight goes to the first question.
void reorderGroups(EntryMode mode);
// Every answer blank, except the automatic CASE, DATE and TIME items; the
// highlight on the first question.
void clearForm();
// Sets the automatic items for a new blank form: CASE caseCount + 1, DATE
// today, TIME now. On a case loaded from its record (editing with the AUTO
// option) only DATE and TIME are stamped again, whichever of the two calls
// comes first: the CASE item keeps the case's own number.
void setAutomaticItems(std::uint32_t nextCaseNumber);
// A new case as it is saved: CASE gets its number, DATE today and TIME
// now, whatever the form showed (a case brought back by "show last entry"
// shows the last one's).
void stampNewCase(std::uint32_t caseNumber);
// Every item's answer from a record (edit, view). The highlight stays.
void loadCaseIntoForm(std::span<const std::uint8_t> record);
// Every enabled item's answer into the record at its field's position.
void buildRecordFromForm(std::span<std::uint8_t> record);
// The automatic CASE field, when the survey has one and it has a field.
std::optional<db::FieldDef> caseField();

// "Reset skip fields": every item enabled again (but the questions whose
// field the Query screen unmarked), the highlight on the first
// question. True when a list skip has been used in this case.
void enableAllItems();
bool listSkipUsed();

// The field number under the highlight (0 for none), for F8, Serialize
// and Recode.
int currentFieldNumber();

// Summary totals: cleared, one case added, and whether they are current.
void clearSummary();
void addCaseToSummary(std::span<const std::uint8_t> record);

// Draws the whole screen of the form: title row, form area from the item
// shown, status line and key line for the session's mode.
void drawFormScreen(const FormSession& session);
// Hands the keyboard to the form until a key or skip the loop acts on.
// The highlight stays where it was between calls; a new case (reorderGroups,
// clearForm) puts it on the first item that takes an answer (automatic
// CASE, DATE and TIME items are passed over). A refused check keeps the
// turn: a function key or Esc is only handed back once the answer under
// the highlight passes its checks.
FormExit runForm(FormSession& session);

// Seeds the random order of randomised groups (tests; the program seeds
// from the clock).
void seedFormRandom(std::uint64_t seed);

// Registers buildForm as the case store's buildFormLayout hook, so that
// loading the cases lays the form out first. Start-up calls it once.
void installFormHooks();

// Summary totals are current once every active case has been added;
// any save, recount or new selection puts them out of date.
bool summaryIsCurrent();
void setSummaryCurrent(bool current);

// After the Query screen: questions whose field is unmarked leave the form,
// the others come back.
void followFieldMarks();

}  // namespace qx::form
