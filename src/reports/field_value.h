// The display form of a field's raw text, by the question type of its survey
// item: what reports, letters, labels and ASCII export print for an answer.
#pragma once
#include <string>
#include <string_view>

#include "survey/survey_model.h"

namespace qx::reports {

// `item` is the field's question in the open survey (its code lines are
// looked up there). Choices give their short labels (underscores as blanks),
// all-that-apply answers the labels of every chosen code each followed by a
// blank, numbers are written with `decimals` decimals and left-padded to
// width - 2, dates and times in their display forms; other texts come back
// with underscores as blanks.
std::string formatFieldValue(const survey::SurveyItem& item, int width, int decimals, std::string_view text);

}  // namespace qx::reports
