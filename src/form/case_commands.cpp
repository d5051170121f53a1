#include "form/case_commands.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "db/case_store.h"
#include "db/workspace.h"
#include "db/write_field.h"
#include "form/case_navigation.h"
#include "form/form_checks.h"
#include "platform/files.h"
#include "ui/dialogs.h"

namespace qx::form {

namespace {

db::DatabaseHandle& mainHandle() { return db::workspace().main; }

db::EntryMode saveMode(EntryMode mode) {
    if (mode == AppendMode) return db::EntryMode::Append;
    if (mode == EditMode) return db::EntryMode::Edit;
    return db::EntryMode::None;
}

void printCase(const FormSession& session, bool blank, std::uint32_t caseNumber) {
    if (entryHooks().printCases) entryHooks().printCases(session, blank, caseNumber);
}

// After a save: a new blank form while appending, the next matching case
// while editing.
Step afterSave(EntryLoop& loop) {
    if (loop.mode == AppendMode) {
        loop.session.caseNumber = mainHandle().caseCount + 1;
        return Step::Prepare;
    }
    return moveToNextCase(loop);
}

// The unselected bit of every case up to the last one with a status.
std::uint32_t casesWithStatus(const db::DatabaseHandle& h) { return std::min(h.caseCount, h.statusCapacity); }

}  // namespace

db::SaveRequest formSaveRequest(const EntryLoop& loop) {
    db::SaveRequest r;
    r.mode = saveMode(loop.mode);
    r.caseModified = loop.session.caseModified;
    r.buildRecord = [](std::span<std::uint8_t> record) { buildRecordFromForm(record); };
    r.clearSummary = [] { clearSummary(); };
    r.caseField = caseField();
    return r;
}

SaveOutcome saveCurrentCase(EntryLoop& loop, int action) {
    db::DatabaseHandle& h = mainHandle();
    db::SaveRequest r = formSaveRequest(loop);
    if (r.mode == db::EntryMode::None) return SaveOutcome::Declined;
    const bool writesAnswers = action == db::SaveDefault || action == db::SaveEntry || action == db::ReplaceEntry;
    const bool newCase = r.mode == db::EntryMode::Append;
    if (writesAnswers && (r.caseModified || (newCase && action == db::SaveDefault))) {
        if (!answersVerified(loop.session) || !codesFitFields()) return SaveOutcome::Failed;
        // A new case is stamped as it is saved, also one that "show last
        // entry" filled with the last case's number, date and time.
        if (newCase) stampNewCase(h.caseCount + 1);
    }
    // saveCase says false both for a No and for a failure; only a failure
    // leaves an I/O code behind.
    platform::lastIoResult() = 0;
    const std::int64_t n = loop.mode == EditMode ? loop.current : static_cast<std::int64_t>(h.caseCount) + 1;
    const bool saved = db::saveCase(h, r, action, n);
    loop.session.caseModified = r.caseModified;
    if (saved) return SaveOutcome::Saved;
    return platform::lastIoResult() != 0 ? SaveOutcome::Failed : SaveOutcome::Declined;
}

Step saveEntry(EntryLoop& loop) {
    if (loop.mode == PreviewMode) return Step::Prepare;  // nothing is saved: a fresh form
    if (loop.mode != AppendMode && loop.mode != EditMode) return Step::Stay;
    if (saveCurrentCase(loop, db::SaveDefault) != SaveOutcome::Saved) return Step::Stay;
    return afterSave(loop);
}

Step saveAndPrint(EntryLoop& loop) {
    if (loop.mode != AppendMode && loop.mode != EditMode) return printOnly(loop);
    if (saveCurrentCase(loop, db::SaveDefault) != SaveOutcome::Saved) return Step::Stay;
    // The case printed is the one just saved.
    printCase(loop.session, false, loop.mode == AppendMode ? mainHandle().caseCount : loop.current);
    return afterSave(loop);
}

Step printOnly(EntryLoop& loop) {
    printCase(loop.session, loop.mode == PreviewMode, loop.mode == ViewMode ? loop.current : 0);
    return Step::Stay;
}

Step showLastEntry(EntryLoop& loop) {
    db::DatabaseHandle& h = mainHandle();
    const auto length = static_cast<std::size_t>(h.recordLength);
    if (h.recordBuffer.size() < length) return Step::Stay;
    loadCaseIntoForm(std::span<const std::uint8_t>(h.recordBuffer.data(), length));
    loop.session.caseModified = false;
    return Step::Stay;
}

Step duplicateCase(EntryLoop& loop) {
    // The copy is a new case made of the form's answers: checked as a save checks them.
    if (!answersVerified(loop.session) || !codesFitFields()) return Step::Stay;
    if (!ui::yesNo("Add duplicate to database?", "", 1)) return Step::Stay;
    db::DatabaseHandle& h = mainHandle();
    // The working record is the stored case; the copy takes the answers on
    // the form over it and is a live case whatever the original's flag.
    const std::vector<std::uint8_t> stored = h.recordBuffer;
    db::SaveRequest r = formSaveRequest(loop);
    r.mode = db::EntryMode::Append;
    r.caseModified = true;
    r.buildRecord = [&stored](std::span<std::uint8_t> record) {
        std::copy_n(stored.begin(), std::min(stored.size(), record.size()), record.begin());
        buildRecordFromForm(record);
        if (!record.empty()) record.front() = db::LiveFlag;
    };
    platform::lastIoResult() = 0;
    const bool added = db::saveCase(h, r, db::SaveDefault, 0);
    // The case on the form is still the one being edited: its later save
    // must start from its own record, not from the copy's.
    h.recordBuffer = stored;
    if (!added) return Step::Stay;
    if (h.casesLoaded) db::recountActiveCases(h, 0);
    ui::messageBox("Case number " + std::to_string(h.caseCount), "Case added");
    return Step::Stay;
}

Step deleteOrRestoreCase(EntryLoop& loop, bool restore) {
    if (saveCurrentCase(loop, restore ? db::RestoreEntry : db::DeleteEntry) != SaveOutcome::Saved) return Step::Stay;
    return Step::Prepare;  // read again: the status text changes
}

Step queryScreen(EntryLoop& loop) {
    if (!entryHooks().queryScreen) {
        ui::messageBox(db::NotValidCommandMessage);
        return Step::Stay;
    }
    if (saveCurrentCase(loop, db::SaveEntry) == SaveOutcome::Failed) return Step::Stay;
    entryHooks().queryScreen();
    followFieldMarks();  // unmarked fields leave the form
    return Step::Restart;
}

Step conditionMenu(EntryLoop& loop) {
    if (!entryHooks().conditionMenu) {
        ui::messageBox(db::NotValidCommandMessage);
        return Step::Stay;
    }
    const int field = currentFieldNumber();
    if (saveCurrentCase(loop, db::ReplaceEntry) == SaveOutcome::Failed) return Step::Stay;
    entryHooks().conditionMenu(field);
    return Step::RestartHere;
}

Step clearConditions(EntryLoop& loop) {
    // The loop starts again at another case: a change is offered for saving first.
    if (saveCurrentCase(loop, db::SaveEntry) == SaveOutcome::Failed) return Step::Stay;
    // Every case is selected again: marks made with F7 would otherwise
    // narrow the selection once more when the user leaves.
    db::DatabaseHandle& h = mainHandle();
    const std::uint32_t last = casesWithStatus(h);
    for (std::uint32_t n = 1; n <= last; ++n) {
        const std::uint8_t s = db::getCaseStatus(h, n);
        if (s & db::StatusQuerySelected) db::setCaseStatus(h, n, static_cast<std::uint8_t>(s & ~db::StatusQuerySelected));
    }
    loop.manualSubgroup = false;
    db::recountActiveCases(h, 1);
    return Step::Restart;
}

Step chooseDecimals(EntryLoop& loop) {
    int& decimals = loop.session.percentDecimals;
    const int answer = ui::choiceBox("@0", "@1", "@2", 3, std::clamp(decimals, 0, 2) + 1, "Decimals in %", "");
    if (answer >= 1) decimals = answer - 1;
    return Step::Stay;
}

Step explainSaveSlide() {
    ui::messageBox("To save as a slide press CTL+L", "after a graph/table is displayed");
    return Step::Stay;
}

Step queryDeselect(EntryLoop& loop) {
    db::DatabaseHandle& h = mainHandle();
    const std::uint8_t status = db::getCaseStatus(h, loop.current);
    if (status & db::StatusQuerySelected) {
        db::setCaseStatus(h, loop.current, static_cast<std::uint8_t>(status & ~db::StatusQuerySelected));
    } else {
        if (!ui::yesNo("Query deselect case?", "", 1)) return Step::Stay;
        db::setCaseStatus(h, loop.current, static_cast<std::uint8_t>(status | db::StatusUnselected));
    }
    db::recountActiveCases(h, 0);
    return Step::Prepare;
}

Step querySelect(EntryLoop& loop) {
    db::DatabaseHandle& h = mainHandle();
    if (db::getCaseStatus(h, loop.current) != 0) {
        ui::messageBox(db::NotValidCommandMessage);
        return Step::Stay;
    }
    if (!ui::yesNo("Query select case?", "", 1)) return Step::Stay;
    db::setCaseStatus(h, loop.current, db::StatusQuerySelected);
    loop.manualSubgroup = true;
    return Step::Prepare;
}

void applyManualSubgroup() {
    db::DatabaseHandle& h = mainHandle();
    const std::uint32_t last = casesWithStatus(h);
    for (std::uint32_t n = 1; n <= last; ++n) {
        const std::uint8_t s = db::getCaseStatus(h, n);
        const auto kept = static_cast<std::uint8_t>(s & ~db::StatusQuerySelected);
        db::setCaseStatus(h, n, (s & db::StatusQuerySelected) ? kept : static_cast<std::uint8_t>(s | db::StatusUnselected));
    }
    db::recountActiveCases(h, 0);
}

const char* caseStatusText(std::uint8_t status) {
    if (status & db::StatusDeleted) return "  Case deleted  ";
    if (status & db::StatusQuerySelected) return "  Query selected  ";
    if (status != 0) return "  Case not active  ";
    return "";
}

}  // namespace qx::form
