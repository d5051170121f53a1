// The fields a database made from the survey gets: one per question that
// holds an answer, in questionnaire order. The integrity field that every
// created database ends with is not among them. This is the one check of
// the fields: "Create new database" and the batch check both refuse a
// survey for the problems it finds.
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
    BadName,              // empty, a byte outside printable ASCII, or a character names may not hold
    TooWide,              // a character field over 240 (an all-that-apply question with more codes)
    TooManyFields,        // the question that would be field 2046
    RecordTooLong,        // the question whose width passes the record length
    NotEnoughFieldnames,  // "Not enough fieldnames": no question makes a field
};

struct FieldProblem {
    FieldProblemKind kind = FieldProblemKind::NotEnoughFieldnames;
    std::string name;  // the question's fieldname (empty for NotEnoughFieldnames)
    int line = 0;      // its line in the survey file (0 for NotEnoughFieldnames)
};

const char* fieldProblemMessage(FieldProblemKind kind);
// True when the message is shown with the question's fieldname after it.
bool fieldProblemShowsName(FieldProblemKind kind);

// A fieldname as messages show it: printable ASCII as it is, any other
// byte as \xHH, an empty name as "".
std::string shownFieldName(const std::string& name);

// The field list; a question whose field cannot be made (a repeated name,
// a memo, a name or width the file cannot hold, one past the limits of
// the header) is left out and described in problems, when given, in
// questionnaire order. Linear in the number of questions.
std::vector<DatabaseField> databaseFields(const SurveyModel& model, std::vector<FieldProblem>* problems = nullptr);

}  // namespace qx::survey
