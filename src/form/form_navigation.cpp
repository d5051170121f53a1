/*
 * Moves the highlight through the form. A move out of a question first asks whether the question
 * may be left and stays put if not, while a move between lines of the same question needs no such
 * check. Going down also lets the skips of the question choose the next place or end the form. The
 * form state holds the current item, the response within it and the position in the history.
 */
#include "form/form_navigation.h"

#include "form/form_checks.h"
#include "form/form_items.h"
#include "form/form_skips.h"
#include "form/form_state.h"
#include "ui/screen.h"

namespace qx::form {

namespace {

constexpr int PageItems = 15;

bool sameQuestion(int a, int b) {
    const FormItem& x = item(a);
    const FormItem& y = item(b);
    // Lines of group 0 belong to no question, so two of them never count as the same one.
    return x.group != 0 && x.group == y.group;
}

// Goes to `target` when the question under the highlight may be left so.
void moveTo(int target, Leaving how, FormSession& session) {
    FormState& f = formState();
    if (target == NoItem || target == f.current) return;
    if (!sameQuestion(f.current, target) && !mayLeave(f.current, how, session)) return;
    setHighlight(target);
}

}  // namespace

void setHighlight(int index) {
    FormState& f = formState();
    f.current = index;
    f.currentResponse = 0;
    const FormItem& it = item(index);
    // Rests on the selected response of the row; when none is selected, the first one is
    // highlighted.
    for (std::size_t k = 0; k < it.responses.size(); ++k)
        if (it.selected != 0 && it.responses[k].ordinal == it.selected) f.currentResponse = static_cast<int>(k);
}

std::optional<FormExit> moveDown(FormSession& session, bool byDownArrow) {
    FormState& f = formState();
    const int here = f.current;
    const int next = nextStop(here);
    if (next != NoItem && sameQuestion(here, next)) {
        setHighlight(next);
        return std::nullopt;
    }
    if (!mayLeave(here, Leaving::Forward, session)) return std::nullopt;
    // Skips are looked at after the question has been accepted, so a refused answer cannot trigger
    // one.
    SkipOutcome skip = skipOnLeaving(here, byDownArrow, session);
    if (skip.exit) return skip.exit;
    if (skip.taken) {
        // The skip may have changed f.current directly; setting it again brings currentResponse
        // into line with the new item.
        if (f.current != here) setHighlight(f.current);
        return std::nullopt;
    }
    if (next != NoItem) setHighlight(next);
    return std::nullopt;
}

// Moves on without asking mayLeave and without following skips.
void stepDown() {
    int next = nextStop(formState().current);
    if (next != NoItem) setHighlight(next);
}

void moveUp(FormSession& session) { moveTo(previousStop(formState().current), Leaving::Backward, session); }

void movePage(FormSession& session, int direction) {
    int target = formState().current;
    for (int k = 0; k < PageItems; ++k) {
        int step = direction > 0 ? nextStop(target) : previousStop(target);
        // Near either end the page is shorter and stops at the last stop found. The check for
        // leaving is made once, for the final target.
        if (step == NoItem) break;
        target = step;
    }
    moveTo(target, direction > 0 ? Leaving::Forward : Leaving::Backward, session);
}

void moveInsideQuestion(bool toLast) {
    FormState& f = formState();
    int target = toLast ? lastStopOfQuestion(f.current) : firstStopOfQuestion(f.current);
    if (target != f.current) setHighlight(target);
}

void moveToFirstQuestion(FormSession& session) { moveTo(firstStop(), Leaving::Backward, session); }

void moveToEnd(FormSession& session) { moveTo(formState().endItem, Leaving::Forward, session); }

void moveThroughHistory(FormSession& session, int direction) {
    FormState& f = formState();
    std::size_t pos = f.historyPos;
    for (;;) {
        // Tested before pos changes, as it is unsigned and would wrap below 0. An empty history
        // ends here in both directions.
        if (direction < 0 ? pos == 0 : pos + 1 >= f.history.size()) {
            ui::beep();
            return;
        }
        pos = direction < 0 ? pos - 1 : pos + 1;
        // Entries that can no longer take the highlight, such as those of a disabled question, are
        // passed over.
        if (takesHighlight(f.history[pos])) break;
    }
    const int before = f.current;
    moveTo(f.history[pos], direction < 0 ? Leaving::Backward : Leaving::Forward, session);
    // The position moves when the highlight did, or when the entry is the item already
    // highlighted; a refused move leaves it alone.
    if (f.current != before || f.history[pos] == before) f.historyPos = pos;
}

}  // namespace qx::form
