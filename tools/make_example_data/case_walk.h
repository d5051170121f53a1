// One new case on its way through the questionnaire, as the entry form
// takes it: questions in survey order, response skips before question
// skips, lists of targets that pass over the questions not named, "*"
// skips followed only when the question is left blank (the Down key),
// Nextcase and AbortCase. Questions passed over stay blank.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "case_draft.h"
#include "survey/survey_model.h"

namespace qx::example {

struct Answer {
    std::string text;     // as the field stores it, before padding; empty when left blank
    int chosenCode = -1;  // the model index of the chosen response, for choice and SKIP questions
};

enum class CaseEnd { Saved, Abandoned };

// Asked for the answer to the question at a model index, given the answers so far.
using AnswerFor = std::function<Answer(std::size_t question, const CaseDraft& draft)>;

// Fills draft with the answers of the questions the case reaches; Abandoned
// when a chosen response leads to AbortCase.
CaseEnd walkCase(const survey::SurveyModel& model, const AnswerFor& answerFor, CaseDraft& draft);

// True for the targets that end the case rather than name a question,
// matched as the form matches them (case, blanks and underscores ignored).
bool isAbortTarget(const std::string& target);
bool isNextCaseTarget(const std::string& target);

}  // namespace qx::example
