// The rules that follow a question through its code lines: which questions
// need codes, how codes set the field width, which codes are refused.
#pragma once
#include <bitset>
#include <optional>
#include <string>

#include "survey/compile_errors.h"
#include "survey/survey_model.h"

namespace qx::survey {

// What the compiler keeps about the codes of the current question.
struct CodeBook {
    int longest = 0;             // longest code, numbers counted as at least 2
    bool widthFixed = false;     // (W n), or a comment question turned multiple choice
    std::bitset<256> firstChars; // all that apply: first characters already used
    bool wider = false;          // a code longer than the fixed width, which would be cut
};

// Multiple-choice, weighted, all-that-apply and "SKIP" questions need codes.
bool needsCodes(int type);

// Widens the question for the code (or counts it, for all that apply);
// the error the code gives, if any. The code itself is used either way.
std::optional<CompileErrorKind> noteCode(SurveyItem& question, CodeBook& book, const std::string& code);

// Code lines and text lines take the final type of their question; header
// lines also its field flag, minus mark and single-screen section.
void shareQuestionTypes(SurveyModel& model);

}  // namespace qx::survey
