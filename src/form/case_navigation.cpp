/*
 * Finds the case to show next and moves the form there. The search functions scan the status bytes
 * and give 0 for no match. The three commands turn that result, or a typed number, into a target
 * and hand it to one shared step. That step settles a changed case first, then sets loop.current
 * and asks for Prepare, so the entry loop loads the new case.
 */
#include "form/case_navigation.h"

#include <cmath>

#include "db/case_store.h"
#include "db/workspace.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::form {

namespace {

constexpr int PromptColumn = 30;
constexpr int PromptRow = 12;
constexpr int PromptWidth = 20;

// A changed case is saved with "Replace" before the form leaves it. A No
// lets the move go on without the change; a failed save keeps the case.
bool mayLeaveCase(EntryLoop& loop) {
    if (!loop.session.caseModified) return true;
    return saveCurrentCase(loop, db::ReplaceEntry) != SaveOutcome::Failed;
}

Step moveTo(EntryLoop& loop, std::uint32_t n) {
    // The save must come before loop.current changes, because in edit mode saveCurrentCase writes
    // to the case loop.current names.
    if (!mayLeaveCase(loop)) return Step::Stay;
    loop.current = n;
    return Step::Prepare;
}

}  // namespace

bool stopsAt(std::uint8_t status, bool deletedOnly) {
    return deletedOnly ? (status & db::StatusDeleted) != 0 : status == 0;
}

std::uint32_t previousMatchingCase(db::DatabaseHandle& h, std::uint32_t from, bool deletedOnly) {
    // A start past the end is pulled back to caseCount + 1, so the last case is the first one
    // tried; from 0 or 1 the result is 0.
    for (std::uint32_t n = std::min(from, h.caseCount + 1); n > 1;) {
        --n;
        if (stopsAt(db::getCaseStatus(h, n), deletedOnly)) return n;
    }
    return 0;
}

std::uint32_t nextMatchingCase(db::DatabaseHandle& h, std::uint32_t from, bool deletedOnly) {
    for (std::uint32_t n = from + 1; n <= h.caseCount; ++n)
        if (stopsAt(db::getCaseStatus(h, n), deletedOnly)) return n;
    return 0;
}

std::uint32_t clampCaseNumber(double typed, std::uint32_t caseCount) {
    if (caseCount == 0) return 0;
    // Written as a negation because comparisons with NaN are false. With 10 cases, 0.5 gives 1,
    // 7.9 gives 7 and 250 gives 10; both bounds are settled before the cast, which is undefined
    // for a value out of range.
    if (!(typed >= 1)) return 1;  // NaN too
    if (typed >= static_cast<double>(caseCount)) return caseCount;
    return static_cast<std::uint32_t>(std::floor(typed));
}

std::uint32_t startingCase(const db::DatabaseHandle& h, bool firstCaseFirst, std::uint32_t fallback) {
    std::uint32_t n = firstCaseFirst ? h.activeCases.firstActive : h.activeCases.lastActive;
    return n != 0 ? n : fallback;
}

std::optional<double> askNumber(const std::string& prompt, std::optional<double> initial) {
    std::string text = initial ? ui::trimRight(ui::realText(*initial, 4, 0)) : std::string();
    if (!ui::inputLine(text, PromptColumn, PromptRow, 1, PromptWidth, true, prompt) || !ui::hasText(text))
        return std::nullopt;
    ui::ParsedNumber n = ui::parseNumber(text);
    if (n.errorPosition != 0) return std::nullopt;
    return n.value;
}

Step moveToPreviousCase(EntryLoop& loop) {
    std::uint32_t n = previousMatchingCase(db::workspace().main, loop.current, loop.deletedOnly);
    if (n == 0) {
        ui::messageBox("This is the first active case", "F4 = Next case");
        return Step::Stay;
    }
    return moveTo(loop, n);
}

Step moveToNextCase(EntryLoop& loop) {
    std::uint32_t n = nextMatchingCase(db::workspace().main, loop.current, loop.deletedOnly);
    if (n == 0) {
        ui::messageBox("This is the last active case", "F3 = Previous case");
        return Step::Stay;
    }
    return moveTo(loop, n);
}

Step selectCaseNumber(EntryLoop& loop) {
    const db::DatabaseHandle& h = db::workspace().main;
    std::optional<double> typed = askNumber("Case number", static_cast<double>(loop.current));
    if (!typed || h.caseCount == 0) return Step::Stay;
    // The number is taken as typed, whatever the case's status, so a deleted or inactive case can
    // be reached here.
    return moveTo(loop, clampCaseNumber(*typed, h.caseCount));
}

}  // namespace qx::form
