// Compiling without the screen, for checking a survey from the command
// line: every error is kept, with the message its box would show, and
// answered with Continue.
#pragma once
#include <string>
#include <vector>

#include "survey/compile_errors.h"
#include "survey/survey_model.h"

namespace qx::survey {

struct BatchResult {
    int ioError = 0;  // the DOS code when the file could not be read; 0 otherwise
    SurveyModel model;
    std::vector<CompileError> errors;
};

BatchResult compileSurveyQuietly(const std::string& fileName);

// The compile errors and the field problems of a compiled file, one a line
// as "FILE:LINE: message"; empty when there are none.
std::string batchErrorLines(const std::string& fileName, const BatchResult& r);

// `quorix --check-survey FILE`: out gets "FILE:LINE: message" for each
// error, then the database fields one a line as "NAME TYPE WIDTH"; err a
// message when the file cannot be read. The exit status: 0 without errors,
// 1 otherwise.
int checkSurvey(const std::string& fileName, std::string& out, std::string& err);

}  // namespace qx::survey
