// The survey compiler: reads the lines of a survey file once, checks them
// against the rules of the language, and builds the SurveyModel.
#pragma once

#include "survey/compile_errors.h"
#include "survey/line_source.h"
#include "survey/survey_model.h"

namespace qx::survey {

enum class CompileOutcome {
    Compiled,   // the model is complete (errors answered with Continue included)
    Quit,       // an error was answered with Quit: the model is empty
    ReadError,  // the file could not be read to its end: the model is empty
};

struct CompileResult {
    CompileOutcome outcome = CompileOutcome::Compiled;
    int ioError = 0;      // the DOS code of a read error
    int errorCount = 0;   // errors reported
};

CompileResult compileLines(LineSource& lines, ErrorSink& sink, SurveyModel& model);

}  // namespace qx::survey
