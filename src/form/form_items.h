// Questions about items that every part of the form asks: which take an
// answer, where the next one is, what a question's answer is now.
#pragma once
#include <optional>
#include <string>

#include "db/field_def.h"
#include "form/form.h"
#include "form/form_state.h"

namespace qx::form {

// Multiple choice, weighted, all that apply and "SKIP": answered by
// choosing responses.
bool isChoiceType(int type);
// Its field holds response codes: multiple choice, weighted, all that apply.
bool holdsCodes(int type);
bool isAutomatic(int index);
// The highlight can rest here: an enabled response row of a choice
// question, an enabled input line that is not automatic, or the end line.
bool takesHighlight(int index);
// The user may change this item's answer in this mode.
bool canChange(int index, EntryMode mode);

// The next / previous enabled item in the list; NoItem past either end.
int nextEnabled(int index);
int previousEnabled(int index);
// The next / previous item that takes the highlight; NoItem when none.
int nextStop(int index);
int previousStop(int index);
// The first item of the form that takes the highlight (the end line when
// no question does).
int firstStop();
// The first item that takes the highlight from question `group` on.
int firstStopFrom(int group);
// The first and last stops inside the question of `index`.
int firstStopOfQuestion(int index);
int lastStopOfQuestion(int index);

// Enables or disables every line of a question.
void setQuestionEnabled(int group, bool enabled);
bool questionEnabled(int group);
// Question number of a fieldname (normalised); 0 when the form has none.
int findQuestion(const std::string& name);

// The question's answer as its field would hold it, without the padding
// (dates and times as stored); empty when unanswered.
std::string answerValue(int group);
// The same as the user sees it (dates and times in their display form).
std::string answerShown(int group);
bool answerBlank(int group);
// Clears the question's answer (the double-quote check refuses it).
void clearAnswer(int group);

// The database field of a field number while the form is laid out with a
// database; nullptr for none.
const db::FieldDef* formField(int fieldNumber);
// What a number answer puts in its field: the number read as parseNumber
// reads it ("$1,200" is 1200), with the field's decimals, right-aligned in
// its width. Empty when the text is no number or the number has no room.
std::optional<std::string> numberAnswerText(const FormItem& it);

}  // namespace qx::form
