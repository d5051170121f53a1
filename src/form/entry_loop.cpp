// The loop itself: starting it, preparing each case, acting on what the
// form hands back, and what leaving does to the loaded cases.
#include "form/entry_loop.h"

#include <span>

#include "db/case_store.h"
#include "db/record_io.h"
#include "db/save_case.h"
#include "db/workspace.h"
#include "devices/output_channel.h"
#include "form/advanced_features.h"
#include "form/case_commands.h"
#include "form/case_navigation.h"
#include "form/entry_menus.h"
#include "form/print_cases.h"
#include "form/sample_selection.h"
#include "form/sleep_screen.h"
#include "form/summary_loop.h"
#include "help/help_viewer.h"
#include "platform/files.h"
#include "survey/open_survey.h"
#include "ui/dialogs.h"
#include "ui/screen.h"

namespace qx::form {

namespace {

constexpr int ContinueAnswer = 2;

db::DatabaseHandle& mainHandle() { return db::workspace().main; }
const survey::SurveyOptions& surveyOptions() { return survey::surveyState().model.options; }

bool browsing(EntryMode mode) { return mode == EditMode || mode == ViewMode; }
// Summary mode shows no single case but is computed from the cases, so it needs them loaded as the
// browsing modes do.
bool needsLoadedCases(EntryMode mode) { return browsing(mode) || mode == SummaryMode; }
bool writes(EntryMode mode) { return mode == AppendMode || mode == EditMode; }

// The file must be there and have room for one more record before the
// user types a whole case.
bool fileReadyForWriting(const db::DatabaseHandle& h) {
    if (!platform::fileExists(h.fileName)) {
        ui::messageBox("File not found", h.fileName);
        return false;
    }
    const std::int64_t room = platform::freeSpace(platform::resolvePath(h.fileName));
    // A negative figure does not stop the entry. Otherwise one whole record must fit: with records
    // of 300 bytes, 299 free bytes are refused and 300 are enough.
    if (room >= 0 && room < h.recordLength) {
        ui::messageBox("Disk full", h.fileName);
        return false;
    }
    return true;
}

// Cases to browse: loaded, at least one, and some active (or the user
// lets every case be selected again).
bool casesReadyForBrowsing() {
    if (!db::ensureCasesLoaded()) return false;
    db::DatabaseHandle& h = mainHandle();
    if (h.caseCount == 0) {
        ui::messageBox("No data in database");
        return false;
    }
    if (h.activeCases.activeCount == 0) {
        if (!ui::yesNo("No active cases", "Restore all cases?", 1)) return false;
        db::recountActiveCases(h, 1);
    }
    return true;
}

// Runs the checks from the cheapest requirement up and stops at the first that fails, before any
// case is prepared. The preview needs an open survey but no database. The order matters: the
// starting case can be chosen only after casesReadyForBrowsing has loaded the cases and made sure
// there is at least one.
bool startLoop(EntryLoop& loop) {
    const EntryMode mode = loop.mode;
    if (!survey::surveyIsOpen()) return false;
    if (mode != PreviewMode && !db::databaseIsOpen()) {
        ui::messageBox(db::PleaseOpenDatabaseMessage);
        return false;
    }
    if (needsLoadedCases(mode) && !casesReadyForBrowsing()) return false;
    if (writes(mode) && !fileReadyForWriting(mainHandle())) return false;
    if (!buildForm()) return false;
    if (mode == AppendMode) reportQuestionsWithoutField();

    FormSession& s = loop.session;
    s.mode = mode;
    s.fieldNamesShown = !surveyOptions().fieldNamesHidden;
    const db::DatabaseHandle& h = mainHandle();
    // When no case counts as active, browsing falls back to the last case of the file. Append and
    // preview have no current case and keep 0.
    loop.current = needsLoadedCases(mode) ? startingCase(h, surveyOptions().firstCaseFirst, h.caseCount) : 0;
    if (mode == SummaryMode) computeSummary();
    return true;
}

// A view into the handle's record buffer, not a copy, so it must be used before the buffer is
// changed or resized. The shorter of the two lengths counts: a record length of 200 with 120 bytes
// in the buffer gives a span of 120.
std::span<const std::uint8_t> workingRecord() {
    db::DatabaseHandle& h = mainHandle();
    const auto length = std::min(static_cast<std::size_t>(h.recordLength), h.recordBuffer.size());
    return {h.recordBuffer.data(), length};
}

// Edit and view: the case from the store. A case that cannot be read is
// not put on the form, where a save would write blanks over it.
bool loadCurrentCase(EntryLoop& loop) {
    db::DatabaseHandle& h = mainHandle();
    if (!db::readCase(h, loop.current)) {
        // A read can fail without leaving an I/O code; it is then reported as a short transfer, so
        // that the message never carries code 0.
        const int code = platform::lastIoResult();
        devices::reportIoError(code != 0 ? code : db::ShortTransfer, h.fileName);
        return false;
    }
    db::beginEditingCase(h);
    // With AUTO, DATE and TIME tell when the case was last edited.
    if (loop.mode == EditMode && surveyOptions().restampOnEdit) setAutomaticItems(loop.current);
    loadCaseIntoForm(workingRecord());
    loop.session.caseStatusText = caseStatusText(db::getCaseStatus(h, loop.current));
    return true;
}

// Fills the form for the current mode and case. Clearing the modified flag here drops unsaved
// answers, so a step that wants them kept must save before it returns Step::Prepare. False ends
// the loop.
bool prepareCase(EntryLoop& loop) {
    FormSession& s = loop.session;
    reorderGroups(loop.mode);
    s.caseModified = false;
    s.caseStatusText.clear();
    switch (loop.mode) {
        case AppendMode:
            // The sleep screen comes before the case number and the automatic items, so these are
            // set when it has returned. The number is the one the next record will get: 42 when
            // the file holds 41 cases.
            if (loop.sleepMode) runSleepScreen(surveyOptions().sleepText, surveyOptions().sleepDelay);
            s.caseNumber = mainHandle().caseCount + 1;
            setAutomaticItems(s.caseNumber);
            clearForm();
            return true;
        case PreviewMode:
            s.caseNumber = 1;
            setAutomaticItems(s.caseNumber);
            clearForm();
            return true;
        case SummaryMode:
            s.caseNumber = 0;
            clearForm();
            return true;
        case EditMode:
        case ViewMode:
            s.caseNumber = loop.current;
            return loadCurrentCase(loop);
    }
    return false;
}

// Query, clear_if and the sample selections change which cases are active.
bool restartCases(EntryLoop& loop, bool atStart) {
    if (!db::ensureCasesLoaded()) return false;
    db::DatabaseHandle& h = mainHandle();
    if (h.caseCount == 0) {
        ui::messageBox("No data in database");
        return false;
    }
    // RestartHere keeps the current case, even one the new selection leaves out, unless its number
    // is no longer in the file. The fallback is forced into 1..caseCount: with current at 12, 10
    // cases left and none active, the loop goes on at case 10.
    if (atStart || loop.current > h.caseCount || loop.current == 0)
        loop.current = startingCase(h, surveyOptions().firstCaseFirst, std::min(std::max(loop.current, 1u), h.caseCount));
    // The summary rests on the selection that has just changed, so the old figures cannot stay.
    if (loop.mode == SummaryMode) computeSummary();
    return true;
}

// Exit and Esc: a changed case is offered for saving; a failed save keeps
// the user on the form with the answers.
Step leaveStep(EntryLoop& loop) {
    // Modes that write nothing leave at once. A No to the save question also leaves, without the
    // change; just a failed save holds the user here.
    if (!loop.session.caseModified || !writes(loop.mode)) return Step::Leave;
    return saveCurrentCase(loop, db::SaveEntry) == SaveOutcome::Failed ? Step::Stay : Step::Leave;
}

MenuFacts menuFacts(const EntryLoop& loop) {
    MenuFacts f;
    f.mode = loop.mode;
    f.listSkipUsed = listSkipUsed();
    // The mode is tested first because loop.current is a real case number only where cases are
    // loaded; in append and preview mode it is 0.
    f.caseDeleted = loop.mode == EditMode && (db::getCaseStatus(mainHandle(), loop.current) & db::StatusDeleted);
    f.singleScreens = loop.mode == EditMode && surveyHasSingleScreens();
    return f;
}

// Turns a menu choice into the step the loop takes next. The toggles just flip a flag and return
// Stay, which is enough because runForm draws the screen again with the new setting.
Step runCommand(EntryLoop& loop, EntryCommand command) {
    FormSession& s = loop.session;
    switch (command) {
        case EntryCommand::None:
        case EntryCommand::Continue: return Step::Stay;
        case EntryCommand::Save: return saveEntry(loop);
        case EntryCommand::SavePrint: return saveAndPrint(loop);
        case EntryCommand::Print: return printOnly(loop);
        case EntryCommand::ShowLastEntry: return showLastEntry(loop);
        case EntryCommand::Duplicate: return duplicateCase(loop);
        // Nothing is asked or saved: preparing again reads the stored case while editing and gives
        // a blank form while appending, so the typed answers are gone.
        case EntryCommand::Cancel: return Step::Prepare;
        case EntryCommand::DeleteCase: return deleteOrRestoreCase(loop, false);
        case EntryCommand::RestoreCase: return deleteOrRestoreCase(loop, true);
        case EntryCommand::Exit: return leaveStep(loop);
        case EntryCommand::FieldnameToggle: s.fieldNamesShown = !s.fieldNamesShown; return Step::Stay;
        case EntryCommand::SleepMode: loop.sleepMode = !loop.sleepMode; return Step::Stay;
        case EntryCommand::ResetSkips: enableAllItems(); return Step::Stay;
        case EntryCommand::Query: return queryScreen(loop);
        case EntryCommand::ClearIf: return clearConditions(loop);
        case EntryCommand::Decimals: return chooseDecimals(loop);
        case EntryCommand::PreviousCase: return moveToPreviousCase(loop);
        case EntryCommand::NextCase: return moveToNextCase(loop);
        case EntryCommand::SelectCase: return selectCaseNumber(loop);
        case EntryCommand::AdvancedFeatures: return runAdvancedFeatures(loop);
        case EntryCommand::QueryDeselect: return queryDeselect(loop);
        case EntryCommand::QuerySelect: return querySelect(loop);
        case EntryCommand::FullPage: s.singleScreens = !s.singleScreens; return Step::Stay;
        case EntryCommand::SampleSelection: return runSampleSelection(loop);
        case EntryCommand::SaveSlide: return explainSaveSlide();
    }
    return Step::Stay;
}

// The keys the form hands back, each only in the modes that have it.
Step actOnFormExit(EntryLoop& loop, FormExit exit) {
    const EntryMode mode = loop.mode;
    switch (exit) {
        // The menu facts are gathered anew each time the menu opens, since a command may have
        // changed the case or its deleted flag since the last one.
        case FormExit::Menu: return runCommand(loop, chooseEntryCommand(menuFacts(loop)));
        // Both exits take the same path, because a successful saveEntry already moves on: to a
        // blank form while appending, to the next matching case while editing. In the preview it
        // saves nothing and just gives a fresh form.
        case FormExit::Save:
        case FormExit::SaveAndNext:
            if (mode == AppendMode || mode == EditMode || mode == PreviewMode) return saveEntry(loop);
            return Step::Stay;
        case FormExit::SavePrint: return writes(mode) ? saveAndPrint(loop) : Step::Stay;
        case FormExit::PreviousCase: return browsing(mode) ? moveToPreviousCase(loop) : Step::Stay;
        case FormExit::NextCase: return browsing(mode) ? moveToNextCase(loop) : Step::Stay;
        case FormExit::SelectCase: return browsing(mode) ? selectCaseNumber(loop) : Step::Stay;
        case FormExit::QueryDeselect: return mode == ViewMode ? queryDeselect(loop) : Step::Stay;
        case FormExit::QuerySelect: return mode == ViewMode ? querySelect(loop) : Step::Stay;
        case FormExit::ConditionMenu: return needsLoadedCases(mode) ? conditionMenu(loop) : Step::Stay;
        case FormExit::Percent:
            if (mode == SummaryMode) loop.session.showPercent = !loop.session.showPercent;
            return Step::Stay;
        case FormExit::Leave: return leaveStep(loop);
        case FormExit::AbortCase: return Step::Prepare;  // the answers are dropped unsaved
    }
    return Step::Stay;
}

// Settles what the loop left open in the loaded cases. The F7 marks of view mode become the
// selection just here, so that marking one case does not hide the others while the user is still
// browsing.
void finishLoop(const EntryLoop& loop) {
    db::Workspace& ws = db::workspace();
    db::DatabaseHandle& h = ws.main;
    if (loop.mode == ViewMode && loop.manualSubgroup && h.casesLoaded) applyManualSubgroup();
    // Without loaded cases there are no counts to bring up to date. With room for 100 statuses and
    // 103 cases after appending, the store is released; with 100 cases or fewer a recount will do.
    if (ws.caseAppended && h.casesLoaded) {
        // Cases past the statuses held are reached again only by a new load.
        if (h.caseCount > h.statusCapacity) db::releaseCaseStore(h);
        else db::recountActiveCases(h, 0);
    }
    // Cleared on every pass, so the next loop does not act on cases appended in this one.
    ws.caseAppended = false;
}

}  // namespace

// Shows the questions that found no field, one box at a time. Any answer but ContinueAnswer ends
// the list, not the entry: nothing is returned, and startLoop goes on either way.
void reportQuestionsWithoutField() {
    if (!db::databaseIsOpen() || db::workspace().unmatchedQuestions == 0) return;
    for (std::size_t i = survey::firstItem(); i < survey::endItem(); ++i) {
        const survey::SurveyItem& item = survey::loadItem(i);
        if (!item.isQuestion() || item.fieldNumber != 0) continue;
        // Text-only items are passed over, and so is every type numbered from MemoQuestion up;
        // this comparison depends on the order of the type values.
        if (item.type == survey::TextOnly || item.type >= survey::MemoQuestion) continue;
        if (help::helpChoice(3, topic::FieldNotInFile, "Field not in .DAT file", item.name) != ContinueAnswer) return;
    }
}

namespace {

// Case printing is part of this subsystem; the other hooks are set by start-up.
EntryHooks defaultEntryHooks() {
    EntryHooks hooks;
    hooks.printCases = &printCasesFromEntryLoop;
    return hooks;
}

}  // namespace

// The one set of hooks, built on the first call and handed out by reference so that start-up can
// fill in the rest. A hook may be empty: callers test it before the call, as queryScreen and
// conditionMenu do.
EntryHooks& entryHooks() {
    static EntryHooks hooks = defaultEntryHooks();
    return hooks;
}

// Puts back the defaults, which also empties the hooks set by start-up; they must be set again
// before their commands work.
void resetEntryHooks() { entryHooks() = defaultEntryHooks(); }

// Runs one session: check and start, then prepare a case, run the form and act on its exit until a
// step ends the loop. Each exit from the form comes back as a Step, and this is the one place
// where steps are carried out.
void runEntryLoop(EntryMode mode) {
    EntryLoop loop;
    loop.mode = mode;
    ui::ScreenSnapshot before;
    ui::saveScreen(before);
    if (!startLoop(loop)) return;
    bool prepare = true;
    while (!loop.leave) {
        // A case that cannot be prepared ends the loop by break, so finishLoop and the screen
        // restore below still run.
        if (prepare && !prepareCase(loop)) break;
        // Reset before the form runs, so that Step::Stay returns to the same form with its answers
        // untouched; preparing again would wipe them.
        prepare = false;
        // runForm draws the whole screen before it takes a key.
        switch (actOnFormExit(loop, runForm(loop.session))) {
            case Step::Stay: break;
            case Step::Prepare: prepare = true; break;
            // A failed restart sets loop.leave, and the while condition then ends the loop before
            // the prepare flag is looked at.
            case Step::Restart: loop.leave = !restartCases(loop, true); prepare = true; break;
            case Step::RestartHere: loop.leave = !restartCases(loop, false); prepare = true; break;
            case Step::Leave: loop.leave = true; break;
        }
    }
    finishLoop(loop);
    ui::restoreScreen(before);
}

}  // namespace qx::form
