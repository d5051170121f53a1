// The form's turn with the keyboard: each key answers, moves the highlight
// or ends the turn with something for the entry loop to do.
#include <optional>

#include "devices/modem.h"
#include "form/form.h"
#include "form/form_answers.h"
#include "form/form_checks.h"
#include "form/form_draw.h"
#include "form/form_help.h"
#include "form/form_items.h"
#include "form/form_navigation.h"
#include "form/form_state.h"
#include "survey/open_survey.h"
#include "ui/edit_line.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"
#include "ui/text_utils.h"

namespace qx::form {

namespace {

namespace sv = survey;
using platform::KeyEvent;
namespace Scan = platform::Scan;
namespace Ascii = platform::Ascii;

bool entering(EntryMode m) { return m == AppendMode || m == PreviewMode; }
bool editingOrViewing(EntryMode m) { return m == EditMode || m == ViewMode; }
bool saving(EntryMode m) { return m == AppendMode || m == EditMode; }

// The function keys that hand the turn back, in the modes that have them.
std::optional<FormExit> exitForKey(std::uint8_t scan, EntryMode m) {
    // A function key the mode does not have gives nothing here and goes on through extendedKey,
    // which beeps for it.
    switch (scan) {
        case Scan::F1: return FormExit::Menu;
        case Scan::F10: return saving(m) ? std::optional(FormExit::Save) : std::nullopt;
        case Scan::F9: return saving(m) ? std::optional(FormExit::SavePrint) : std::nullopt;
        case Scan::F3: return editingOrViewing(m) ? std::optional(FormExit::PreviousCase) : std::nullopt;
        case Scan::F4: return editingOrViewing(m) ? std::optional(FormExit::NextCase) : std::nullopt;
        case Scan::F5: return editingOrViewing(m) ? std::optional(FormExit::SelectCase) : std::nullopt;
        case Scan::F6: return m == ViewMode ? std::optional(FormExit::QueryDeselect) : std::nullopt;
        case Scan::F7: return m == ViewMode ? std::optional(FormExit::QuerySelect) : std::nullopt;
        case Scan::F8:
            return editingOrViewing(m) || m == SummaryMode ? std::optional(FormExit::ConditionMenu) : std::nullopt;
        case Scan::F2: return m == SummaryMode ? std::optional(FormExit::Percent) : std::nullopt;
        default: return std::nullopt;
    }
}

bool isHelpKey(std::uint8_t scan) { return scan == Scan::ShiftF1 || scan == Scan::CtrlF1 || scan == Scan::AltF1; }

// Alt-D: the modem dials the number or comment under the highlight.
void dialCurrent() {
    const FormItem& it = item(formState().current);
    const bool typed = it.displayKind == InputLine &&
                       (it.type == sv::NumberQuestion || it.type == sv::NumberRanges || it.type == sv::CommentQuestion);
    // Response rows, dates, times and blank boxes have nothing to dial and beep.
    if (typed && ui::hasText(it.text)) devices::dialPhone(it.text);
    else ui::beep();
}

// Left and Right between the responses of a row; Right past the last moves down.
std::optional<FormExit> moveAcross(FormSession& session, bool right) {
    FormState& f = formState();
    const FormItem& it = item(f.current);
    if (it.displayKind != ResponseRow) return std::nullopt;
    if (!right) {
        // Left stops at the first response and does not go to the item above.
        if (f.currentResponse > 0) --f.currentResponse;
        return std::nullopt;
    }
    // With three responses Right goes from 0 to 1 to 2; the next Right calls moveDown just as the
    // Down arrow does, so checks and skips apply.
    if (f.currentResponse + 1 < static_cast<int>(it.responses.size())) {
        ++f.currentResponse;
        return std::nullopt;
    }
    return moveDown(session, true);
}

std::optional<FormExit> extendedKey(FormSession& session, std::uint8_t scan) {
    const FormState& f = formState();
    // Keys that end the turn are tried first. If mayLeave refuses, the key is used up and the form
    // keeps the turn.
    if (std::optional<FormExit> exit = exitForKey(scan, session.mode)) {
        if (!mayLeave(f.current, Leaving::Away, session)) return std::nullopt;
        return exit;
    }
    switch (scan) {
        // Down and Right can end the turn as well as move, because a skip may lead to an exit;
        // hence their result is returned while the plain moves fall through to nullopt.
        case Scan::Down: return moveDown(session, true);
        case Scan::Up: moveUp(session); break;
        case Scan::Left: return moveAcross(session, false);
        case Scan::Right: return moveAcross(session, true);
        case Scan::PgDn: movePage(session, 1); break;
        case Scan::PgUp: movePage(session, -1); break;
        case Scan::Home: moveInsideQuestion(false); break;
        case Scan::End: moveInsideQuestion(true); break;
        case Scan::CtrlHome: moveToFirstQuestion(session); break;
        case Scan::CtrlEnd: moveToEnd(session); break;
        case Scan::CtrlPgUp:
        case Scan::CtrlPgDn:
            if (entering(session.mode)) moveThroughHistory(session, scan == Scan::CtrlPgUp ? -1 : 1);
            else ui::beep();
            break;
        default:
            if (isHelpKey(scan)) showQuestionHelp();
            else if (scan == platform::altLetterScan('D')) dialCurrent();
            else if (scan == platform::altLetterScan('H')) devices::hangUp();
            else if (scan >= Scan::F1 && scan <= Scan::F10) ui::beep();
            break;
    }
    return std::nullopt;
}

std::optional<FormExit> plainKey(FormSession& session, std::uint8_t code) {
    const FormState& f = formState();
    switch (code) {
        case Ascii::Esc:
            // Esc must pass the same check as the function keys that hand the turn back.
            if (!mayLeave(f.current, Leaving::Away, session)) return std::nullopt;
            return FormExit::Leave;
        case Ascii::Enter:
        case Ascii::Space:
            if (item(f.current).displayKind == ResponseRow) return chooseResponse(session);
            // Steps on without checks or skips. Boxes open to typing have their keys read in
            // takeKey before anything arrives here.
            if (item(f.current).displayKind == InputLine) stepDown();
            return std::nullopt;
        default:
            // The hook may be unset, and calling an empty std::function throws, so it is tested
            // first.
            if (code == Ascii::ctrl('L') && ui::shellHooks().saveScreenSlide) ui::shellHooks().saveScreenSlide();
            return std::nullopt;
    }
}

std::optional<FormExit> handleKey(FormSession& session, const KeyEvent& key) {
    if (key.extended) return extendedKey(session, key.code);
    return plainKey(session, key.code);
}

// One key: typed into the item under the highlight when it takes typing,
// else read here; then acted on.
std::optional<FormExit> takeKey(FormSession& session) {
    FormState& f = formState();
    const FormItem& it = item(f.current);
    // Typing needs both a box and a mode that may change it. Response rows and closed boxes have
    // their key read at the end of this method instead.
    if (it.displayKind == InputLine && canChange(f.current, session.mode)) {
        if (it.type == sv::DateQuestion || it.type == sv::TimeQuestion) {
            DateTimeTyping typing = typeDateOrTime(session);
            // A completed date or time counts as an answer, not as the Down arrow, so a "*" skip
            // is not followed.
            if (typing.answered) return moveDown(session, false);
            return handleKey(session, typing.key);
        }
        KeyEvent key = editTypedAnswer(session);
        // Enter, End and Down all end the box as Down. A blank box left with
        // the Down arrow itself follows a "*" skip; a filled one is answered.
        if (key.extended && key.code == Scan::Down) {
            // In an empty box the Down arrow passes true and Enter, which sets endedAsDown, passes
            // false. In a filled box both pass false, and the skips of an answered question apply.
            const bool downArrow = !ui::editState().endedAsDown;
            return moveDown(session, downArrow && !ui::hasText(item(f.current).text));
        }
        return handleKey(session, key);
    }
    ui::readKey();
    return handleKey(session, ui::lastKey());
}

}  // namespace

// Holds the keyboard until a key yields an exit. The layout is built on demand, and if that fails
// the caller gets Leave without anything drawn. The whole screen is drawn once; after that, each
// key that does not end the turn is followed by showCurrent.
FormExit runForm(FormSession& session) {
    FormState& f = formState();
    if (!f.built && !buildForm()) return FormExit::Leave;
    if (f.current == NoItem || !takesHighlight(f.current)) setHighlight(firstStop());
    ui::showCursor(false);
    drawFormScreen(session);
    for (;;) {
        std::optional<FormExit> exit = takeKey(session);
        if (exit) return *exit;
        // A key may leave the highlight nowhere or on an item that no longer takes it. takeKey and
        // its helpers index the items with current untested, and NoItem is -1, so this has to come
        // before the next key.
        if (f.current == NoItem || !takesHighlight(f.current)) setHighlight(firstStop());
        showCurrent(session);
    }
}

}  // namespace qx::form
