// Around the form area: the title on row 2, the status line on row 24 and
// the keys of the mode on row 25.
#include <string>

#include "db/status_text.h"
#include "form/form.h"
#include "form/form_draw.h"
#include "form/form_state.h"
#include "survey/open_survey.h"
#include "ui/color_scheme.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace qx::form {

namespace {

using ui::Role;

// Indexed by the mode's value, so the words must stay in the order of the EntryMode values.
constexpr const char* ModeWords[] = {"Preview", "Enter data", "Edit data", "View", "Summary"};
constexpr char QueryKey[] = "F8-Query";
constexpr int HintWidth = 72;  // the clock has the rest of row 25

std::string keyLine(EntryMode mode) {
    // The option shortens the line in the two entry modes only; the others still list their keys.
    if (survey::surveyState().model.options.keyLineMenuOnly && (mode == AppendMode || mode == EditMode))
        return " F1-Menu";
    std::string line = " F1-Menu  Ctl_Home  Ctl_End  \x18 \x19  PgUP  PgDN";
    switch (mode) {
        case EditMode:
        case ViewMode: line += "  F3-Prev  F4-Next  F5-Case"; break;
        case AppendMode: line += "  CTL_PgUP  CTL_PgDN"; break;
        case SummaryMode: line += "  F2 = %"; break;
        default: break;
    }
    return line;
}

void drawTitleRow(const FormSession& session) {
    const std::uint8_t colour = ui::color(Role::Screen);
    ui::fillRow(2, colour);
    std::string title = survey::surveyState().model.options.title.substr(0, 80);
    // Centres the title: 20 characters start at column 31, leaving 30 blank cells on each side.
    // The cut to 80 above keeps the unsigned subtraction from wrapping.
    if (!title.empty()) ui::writeText(static_cast<int>(81 - title.size()) / 2 + 1, 2, colour, title);
    // Written after the title, so it covers the start of one long enough to reach column 1.
    if (session.mode == EditMode || session.mode == ViewMode || session.mode == SummaryMode)
        ui::writeText(1, 2, ui::color(Role::Border), QueryKey);
    if (!session.caseStatusText.empty() && (session.mode == EditMode || session.mode == ViewMode)) {
        std::string text = session.caseStatusText.substr(0, 30);
        // Ends at column 80; the longest text, 30 characters, starts at column 51.
        ui::writeText(81 - static_cast<int>(text.size()), 2, ui::color(Role::Error), text);
    }
}

void drawStatusRow(const FormSession& session) {
    // A mode outside the known range takes the Preview word, which keeps the array index valid,
    // but still goes to the default branch below.
    const int mode = session.mode >= PreviewMode && session.mode <= SummaryMode ? session.mode : PreviewMode;
    const std::string word = ModeWords[mode];
    switch (session.mode) {
        case PreviewMode: ui::drawStatusLine(word, survey::surveyState().name); break;
        case AppendMode: ui::drawStatusLine(word, db::statusDetail(word, db::CaseCounter::Entering, session.caseNumber)); break;
        case EditMode:
        case ViewMode: ui::drawStatusLine(word, db::statusDetail(word, db::CaseCounter::Viewing, session.caseNumber)); break;
        default: ui::drawStatusLine(word, db::statusDetail(word)); break;
    }
}

}  // namespace

void drawFormScreen(const FormSession& session) {
    if (!formState().built) return;
    drawTitleRow(session);
    drawStatusRow(session);
    ui::writeAt(1, 25, HintWidth, ui::color(Role::Border), keyLine(session.mode));
    // Comes last and may change the top item to bring the highlight into view before the form rows
    // are drawn.
    showCurrent(session);
}

}  // namespace qx::form
