/*
 * Builds the status text in two steps: statusDetail gathers the facts from the workspace and the
 * survey, then statusDetailText formats them from its arguments alone. The counts are composed
 * first, and the database name gets the width they leave.
 */
#include "db/status_text.h"

#include "db/workspace.h"
#include "survey/open_survey.h"

namespace qx::db {

namespace {

constexpr std::size_t ScreenWidth = 80;
constexpr char Ellipsis[] = "...";

std::string countsText(const StatusFacts& f) {
    // Stays empty until the count is known; the Entering text leaves it out in either case.
    std::string active = f.activeKnown ? " active " + std::to_string(f.activeCount) : std::string();
    switch (f.counter) {
        case CaseCounter::Entering: return "Case " + std::to_string(f.caseNumber) + "  F1-S = Save";
        case CaseCounter::Viewing:
            return "Case " + std::to_string(f.caseNumber) + " of " + std::to_string(f.caseCount) + active;
        case CaseCounter::Totals: break;
    }
    return "Cases " + std::to_string(f.caseCount) + active;
}

}  // namespace

std::string statusDetailText(const StatusFacts& f, std::size_t room) {
    if (!f.databaseOpen) return f.surveyOpen ? "Database file not open" : "Survey file not open";
    std::string before = f.shared ? "(Net) " : "";
    std::string after = "  " + countsText(f);
    std::string name = f.databaseName;
    std::size_t fixed = before.size() + after.size();
    if (fixed + name.size() > room) {
        // sizeof Ellipsis counts the terminating zero, so 3 characters are reserved for the dots.
        // With room 40, fixed 20 and a name of 25, keep is 17: dots and tail fill the 20 left.
        std::size_t keep = room > fixed + sizeof Ellipsis ? room - fixed - (sizeof Ellipsis - 1) : 0;
        if (keep < name.size()) name = Ellipsis + name.substr(name.size() - keep);
    }
    return before + name + after;
}

std::string statusDetail(const std::string& modeWord, CaseCounter counter, std::uint32_t caseNumber) {
    const Workspace& ws = workspace();
    StatusFacts f;
    f.surveyOpen = survey::hasOpenSurvey();
    f.databaseOpen = databaseIsOpen();
    f.shared = ws.main.isShared;
    f.databaseName = ws.databaseName;
    f.caseCount = ws.main.caseCount;
    f.activeCount = ws.main.activeCases.activeCount;
    // Which cases are active is known once they are loaded (or when there are none).
    f.activeKnown = ws.main.casesLoaded || ws.main.caseCount == 0;
    f.counter = counter;
    f.caseNumber = caseNumber;
    // Row 24 holds " " + mode word + two blanks before this text.
    std::size_t used = modeWord.size() + 3;
    // The sizes are unsigned: without the test, a mode word over 77 characters would wrap to a
    // huge room.
    return statusDetailText(f, used < ScreenWidth ? ScreenWidth - used : 0);
}

}  // namespace qx::db
