/*
 * Resets the shared form state between cases: question marks, answering history, highlight,
 * answers, and the case number, date and time items. The functions that reset it return at once
 * while no form is built. Whether a case is loaded decides if its number and stamps are kept, so
 * that flag has to be right before the automatic items are set.
 */
#include "form/form_case.h"

#include <algorithm>
#include <string>

#include "db/workspace.h"
#include "form/form.h"
#include "form/form_items.h"
#include "form/form_state.h"
#include "survey/open_survey.h"
#include "ui/date_order.h"
#include "ui/dates.h"

namespace qx::form {

namespace {

bool fieldUnmarked(int fieldNumber) {
    const db::FieldDef* field = formField(fieldNumber);
    return field && field->marked == 0;
}

// Enabling all items comes first because it undoes earlier skips; done last, it would bring back
// the questions of unmarked fields. A question without a field definition stays enabled.
void enableFollowingMarks() {
    FormState& f = formState();
    for (FormItem& it : f.items) it.enabled = true;
    for (int g = 1; g <= static_cast<int>(f.questions.size()); ++g)
        if (fieldUnmarked(question(g).fieldNumber)) setQuestionEnabled(g, false);
    f.listSkipUsed = false;
}

}  // namespace

void highlightFirstQuestion() {
    FormState& f = formState();
    if (!f.built) return;
    f.current = firstStop();
    f.currentResponse = 0;
    f.top = f.items[0].next;
    f.screenOfItsOwn = false;
}

void startCaseAfresh() {
    FormState& f = formState();
    if (!f.built) return;
    enableFollowingMarks();
    f.history.clear();
    f.historyPos = 0;
    // The answers on the form now belong to no case until cleared or loaded.
    f.caseLoaded = false;
    f.stampsPending = false;
    highlightFirstQuestion();
}

// An index stands in the history once, at its latest place: with 3, 5, 7 answered, answering 3
// again gives 5, 7, 3 and the position 3, just past the end.
void noteAnswered(int index) {
    FormState& f = formState();
    f.history.erase(std::remove(f.history.begin(), f.history.end(), index), f.history.end());
    f.history.push_back(index);
    f.historyPos = f.history.size();
}

void enableAllItems() {
    if (!formState().built) return;
    enableFollowingMarks();
    highlightFirstQuestion();
}

void followFieldMarks() {
    if (!formState().built) return;
    enableFollowingMarks();
    highlightFirstQuestion();
}

bool listSkipUsed() { return formState().listSkipUsed; }

int currentFieldNumber() {
    const FormState& f = formState();
    if (!f.built || f.current == NoItem) return 0;
    return item(f.current).fieldNumber;
}

void clearForm() {
    FormState& f = formState();
    if (!f.built) return;
    for (std::size_t i = 0; i < f.items.size(); ++i) {
        if (isAutomatic(static_cast<int>(i))) continue;
        FormItem& it = f.items[i];
        it.selected = 0;
        // Keeps one flag per response, since drawing reads the flags by response position.
        it.checked.assign(it.checked.size(), false);
        it.text.clear();
        it.shown.clear();
    }
    f.caseLoaded = false;
    f.stampsPending = false;
    f.history.clear();
    f.historyPos = 0;
    highlightFirstQuestion();
}

bool restampsLoadedCase() {
    return formState().caseMode == EditMode && survey::surveyState().model.options.restampOnEdit;
}

void setAutomaticItems(std::uint32_t nextCaseNumber) {
    FormState& f = formState();
    if (!f.built) return;
    // A loaded case keeps its own number, and its stamps unless editing with AUTO.
    if (f.caseLoaded && !restampsLoadedCase()) return;
    // A loaded case being restamped passes the test above, so it is excluded here again: it gets a
    // new date and time but keeps its number, and no stamps are left pending.
    if (f.caseItem != NoItem && !f.caseLoaded) item(f.caseItem).text = std::to_string(nextCaseNumber);
    f.stampsPending = !f.caseLoaded;
    if (f.dateItem != NoItem) {
        ui::DateValue d = ui::today(ui::usaDates());
        item(f.dateItem).text = d.stored;
        item(f.dateItem).shown = d.display;
    }
    if (f.timeItem != NoItem) {
        ui::TimeValue t = ui::timeNow();
        item(f.timeItem).text = t.stored;
        item(f.timeItem).shown = t.display;
    }
}

void stampNewCase(std::uint32_t caseNumber) {
    if (!formState().built) return;
    formState().caseLoaded = false;  // the answers now belong to the new case
    setAutomaticItems(caseNumber);
}

}  // namespace qx::form
