// Makes up the answer to one question of a case: plausible, and always one
// the form would accept and store. Automatic fields get the case number and
// the interview's date and time, protected fields mostly keep the previous
// case's answer during a day's session, verified fields repeat the field
// they are checked against, and the rest come from the named rules or, for
// questions those do not know, from the question's own codes and type.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "case_setting.h"
#include "case_walk.h"
#include "random_source.h"
#include "survey/survey_model.h"

namespace qx::example {

class AnswerMaker {
public:
    AnswerMaker(const survey::SurveyModel& model, RandomSource& rng) : model_(model), rng_(rng) {}

    void startCase(const CaseSetting& setting) { setting_ = setting; }
    Answer answer(std::size_t question, const CaseDraft& draft);

private:
    bool automaticAnswer(const survey::SurveyItem& q, Answer& out) const;
    bool keptAnswer(std::size_t question, Answer& out);
    Answer choice(std::size_t question, const CaseDraft& draft);
    Answer allThatApply(std::size_t question, const CaseDraft& draft);
    Answer number(std::size_t question, const CaseDraft& draft);
    Answer comment(std::size_t question, const CaseDraft& draft);
    Answer date();
    Answer time();
    std::vector<int> generalWeights(const survey::SurveyItem& q, const std::vector<std::size_t>& codes) const;

    const survey::SurveyModel& model_;
    RandomSource& rng_;
    CaseSetting setting_;
};

}  // namespace qx::example
