// What the compiled survey says about one question: its code lines, its
// accepted numbers, whether it is the automatic case number.
#pragma once
#include <cstddef>
#include <vector>

#include "survey/survey_model.h"

namespace qx::example {

// The model indexes of the code lines of the question at `question`, in
// survey order.
std::vector<std::size_t> codesOf(const survey::SurveyModel& model, std::size_t question);

// Whether answers to a question of this type are stored in a field.
bool typeHasField(int type);

// The automatic CASE field ("@CASE", a number or comment question), which
// holds the case number.
bool isCaseNumberQuestion(const survey::SurveyItem& q);

// The whole numbers a number question accepts that also fit its width:
// from the smallest low to the largest high of its code lines, or any
// number of the width when it has none.
struct WholeRange {
    long long low = 0, high = 0;
    bool empty() const { return high < low; }
};
WholeRange acceptedRange(const survey::SurveyModel& model, std::size_t question);
// The same for one code line of a number question with ranges.
WholeRange codeLineRange(const survey::SurveyItem& code, int width);

}  // namespace qx::example
