// The fields a database made from the survey gets: one per question that
// holds an answer, in questionnaire order. The integrity field that every
// created database ends with is not among them.
#pragma once
#include <string>
#include <vector>

#include "survey/survey_model.h"

namespace qx::survey {

struct DatabaseField {
    std::string name;   // the normalised fieldname, at most 10 characters
    char type = 'C';    // 'C', 'N', 'D' (or 'L')
    int width = 0;
    std::size_t item = 0;  // the question's index in the model
};

enum class FieldProblemKind {
    DuplicateName,        // "Duplicate fieldname not allowed", help topic 123
    MemoField,            // "Memo fields not allowed"
    NotEnoughFieldnames,  // "Not enough fieldnames": no question makes a field
};

struct FieldProblem {
    FieldProblemKind kind = FieldProblemKind::NotEnoughFieldnames;
    std::string name;  // the question's fieldname (empty for NotEnoughFieldnames)
    int line = 0;      // its line in the survey file (0 for NotEnoughFieldnames)
};

const char* fieldProblemMessage(FieldProblemKind kind);

// The field list; a question whose field cannot be made (a repeated name,
// a memo) is left out and described in problems, when given.
std::vector<DatabaseField> databaseFields(const SurveyModel& model, std::vector<FieldProblem>* problems = nullptr);

}  // namespace qx::survey
