// Compiling survey text in memory for the tests, and describing the result.
#pragma once
#include <string>
#include <vector>

#include "survey/compile_errors.h"
#include "survey/line_source.h"
#include "survey/survey_compiler.h"
#include "survey/survey_model.h"

namespace qx::survey::testing {

struct Compiled {
    CompileResult result;
    SurveyModel model;
    std::vector<CompileError> errors;
};

inline Compiled compileText(const std::string& text) {
    Compiled c;
    TextLines lines(text);
    CollectingSink sink;
    c.result = compileLines(lines, sink, c.model);
    c.errors = sink.errors;
    return c;
}

// Q1..Qn, one question a line, each of the given type ("(C 1)").
inline std::string numberedQuestions(int n, const std::string& type) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += 'Q' + std::to_string(i) + " " + type + " q\n";
    return s;
}

// "LINE: message" for each error, in the order they were reported.
inline std::vector<std::string> errorLines(const std::vector<CompileError>& errors) {
    std::vector<std::string> out;
    for (const CompileError& e : errors) out.push_back(std::to_string(e.line) + ": " + errorMessage(e.kind));
    return out;
}

// "kind|name|type|width|text|skip" of an item.
inline std::string describe(const SurveyItem& item) {
    return std::to_string(item.kind) + "|" + item.name + "|" + std::to_string(item.type) + "|" +
           std::to_string(item.width) + "|" + item.text + "|" + item.skip;
}

inline std::vector<std::string> describeAll(const SurveyModel& model) {
    std::vector<std::string> out;
    for (const SurveyItem& item : model.items) out.push_back(describe(item));
    return out;
}

}  // namespace qx::survey::testing
