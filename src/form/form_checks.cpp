#include "form/form_checks.h"

#include <string>

#include "form/form_items.h"
#include "form/form_navigation.h"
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
constexpr char MustBeAtLeast[] = "Must be at least";
constexpr char MustBeAtMost[] = "Must be at most";
constexpr char ValueMustBe[] = "Value must be";
constexpr char CodeLongerThanField[] = "Code longer than field width";

bool isNumber(int type) { return type == sv::NumberQuestion || type == sv::NumberRanges; }

// A code line without a high leaves the range open above, a code that is
// no number open below.
bool openAbove(const FormQuestion& q) { return q.high >= sv::RangeHighDefault; }
bool openBelow(const FormQuestion& q) { return q.low <= sv::RangeLowDefault; }

bool inRange(const FormQuestion& q, double value) {
    return (openBelow(q) || value >= q.low) && (openAbove(q) || value <= q.high);
}

std::string rangeText(const FormQuestion& q) {
    if (openAbove(q)) return std::string(MustBeAtLeast) + " " + ui::fixedText(q.low, 2);
    if (openBelow(q)) return std::string(MustBeAtMost) + " " + ui::fixedText(q.high, 2);
    return std::string(MustBeBetween) + " " + ui::fixedText(q.low, 2) + " And " + ui::fixedText(q.high, 2);
}

// Every number answer must be a number its field can hold (the field is
// numeric: no other text may go into it); one with ranges must lie in them.
bool numberAcceptable(const FormQuestion& q, const FormItem& it) {
    if (!isNumber(q.type) || !ui::hasText(it.text)) return true;
    if (!numberAnswerText(it)) {
        ui::messageBox(NotValidNumber);
        return false;
    }
    if (!q.hasRanges || inRange(q, ui::parseNumber(it.text).value)) return true;
    ui::messageBox(rangeText(q));
    return false;
}

// The answer must be the one already given to the field named in the
// question skip; a different one is cleared. A blank answer is held to it
// too when `blankToo` (moving on, saving); going back leaves it for later.
bool verified(int group, FormSession& session, bool blankToo) {
    const FormItem& line = item(question(group).lineItem);
    if (line.flag != sv::FlagVerify) return true;
    const bool blank = answerBlank(group);
    if (blank && !blankToo) return true;
    int other = findQuestion(sv::normaliseName(sv::loadItem(line.question).skip));
    std::string expected = other > 0 ? answerValue(other) : std::string();
    if (ui::trimLeft(answerValue(group)) == ui::trimLeft(expected)) return true;
    ui::messageBox(std::string(ValueMustBe) + " " + (other > 0 ? answerShown(other) : std::string()));
    if (!blank) {
        clearAnswer(group);
        session.caseModified = true;
    }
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
    if (it.displayKind == InputLine && !numberAcceptable(q, it)) return false;
    return verified(it.group, session, how == Leaving::Forward);
}

bool answersVerified(FormSession& session) {
    const FormState& f = formState();
    for (int g = 1; g <= static_cast<int>(f.questions.size()); ++g) {
        if (item(question(g).lineItem).flag != sv::FlagVerify || !questionEnabled(g)) continue;
        const int stop = firstStopFrom(g);
        if (stop == NoItem || item(stop).group != g || !canChange(stop, session.mode)) continue;
        if (verified(g, session, true)) continue;
        setHighlight(stop);
        return false;
    }
    return true;
}

bool codesFitFields() {
    const FormState& f = formState();
    for (int g = 1; g <= static_cast<int>(f.questions.size()); ++g) {
        const FormQuestion& q = question(g);
        if (!holdsCodes(q.type) || !questionEnabled(g)) continue;
        const db::FieldDef* field = formField(q.fieldNumber);
        if (!field || answerValue(g).size() <= static_cast<std::size_t>(field->width)) continue;
        ui::messageBox(CodeLongerThanField, field->name);
        const int stop = firstStopFrom(g);
        if (stop != NoItem) setHighlight(stop);
        return false;
    }
    return true;
}

}  // namespace qx::form
