#include "form/form_checks.h"

#include <string>

#include "form/form_items.h"
#include "form/form_state.h"
#include "survey/open_survey.h"
#include "survey/survey_text.h"
#include "ui/dialogs.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::form {

namespace {

namespace sv = survey;

constexpr char MustBeFilled[] = "Must be filled";
constexpr char NotValidNumber[] = "Not a valid number";
constexpr char MustBeBetween[] = "Must be between";
constexpr char ValueMustBe[] = "Value must be";

bool numberChecked(const FormQuestion& q) {
    return q.type == sv::NumberRanges ||
           (q.type == sv::NumberQuestion && sv::surveyState().model.options.checkNumbers);
}

bool numberAcceptable(const FormQuestion& q, const std::string& text) {
    if (!numberChecked(q) || !ui::hasText(text)) return true;
    ui::ParsedNumber n = ui::parseNumber(text);
    if (n.errorPosition != 0) {
        ui::messageBox(NotValidNumber);
        return false;
    }
    if (q.hasRanges && (n.value < q.low || n.value > q.high)) {
        ui::messageBox(std::string(MustBeBetween) + " " + ui::fixedText(q.low, 2) + " And " + ui::fixedText(q.high, 2));
        return false;
    }
    return true;
}

// The answer must be the one already given to the field named in the
// question skip; a different one is cleared.
bool verified(int group, FormSession& session) {
    const FormItem& line = item(question(group).lineItem);
    if (line.flag != sv::FlagVerify || answerBlank(group)) return true;
    int other = findQuestion(sv::normaliseName(sv::loadItem(line.question).skip));
    std::string expected = other > 0 ? answerValue(other) : std::string();
    if (ui::trimLeft(answerValue(group)) == ui::trimLeft(expected)) return true;
    ui::messageBox(std::string(ValueMustBe) + " " + (other > 0 ? answerShown(other) : std::string()));
    clearAnswer(group);
    session.caseModified = true;
    return false;
}

}  // namespace

bool mayLeave(int index, Leaving how, FormSession& session) {
    if (index == NoItem || !canChange(index, session.mode)) return true;
    const FormItem& it = item(index);
    if (it.group == 0) return true;
    const FormQuestion& q = question(it.group);
    if (how == Leaving::Forward && it.flag == sv::FlagRequired && answerBlank(it.group)) {
        ui::messageBox(MustBeFilled);
        return false;
    }
    if (it.displayKind == InputLine && !numberAcceptable(q, it.text)) return false;
    return verified(it.group, session);
}

}  // namespace qx::form
