// What a database becomes in a statistics file: one variable per field
// (one 0/1 variable per response of an all-that-apply field), named after
// the field and labelled with its question, with the labels of its codes.
// Pure: built from the survey and the field table, no file is touched.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "db/field_def.h"
#include "survey/survey_model.h"

namespace qx::exporter {

enum class VariableKind {
    Number,  // a double; blank or unreadable text is missing
    Text,    // the field's text, right blanks removed, UTF-8
    Date,    // YYYYMMDD as a day
    Time,    // HHMMSS as seconds after midnight
    Flag,    // 1 when the field holds `flagCode`, 0 when it holds others, missing when blank
};

// One labelled value. Numbers label numeric variables, texts the codes of
// text variables. A missing one is a code that answers without a value
// (an X in a weighted score): it is stored as `number` where the format
// keeps user-missing values, as the tagged missing value `tag` where it
// keeps those.
struct ValueLabel {
    double number = 0;
    std::string code;   // the code as stored in the field
    std::string label;  // UTF-8
    bool missing = false;
    char tag = 0;       // 'a' ... 'z' for missing ones
};

struct Variable {
    std::string name;   // letters, digits and "_", starting with a letter
    std::string label;  // the question text, UTF-8, uncut
    VariableKind kind = VariableKind::Text;
    int position = 0;   // the field's first byte in the record, from 1
    int fieldWidth = 0;
    int width = 0;      // text: bytes of UTF-8 it may take; number: digits shown
    int decimals = 0;   // number: decimals shown
    char flagCode = 0;  // Flag: the response's code
    std::vector<ValueLabel> labels;
    bool missingCodes = false;  // some label is a missing one

    bool numeric() const { return kind != VariableKind::Text; }
};

// The 0/1 variables of one all-that-apply question, in code order.
struct ResponseSet {
    std::string name;   // the field's name
    std::string label;  // its question
    std::vector<std::size_t> variables;
};

struct VariableMap {
    std::vector<Variable> variables;
    std::vector<ResponseSet> sets;
};

// The variables of `fields` (in record order; the integrity field and
// memo fields are left out, and so are unmarked fields when onlyMarked).
// A field matched with a question (FieldDef::question) takes its
// question's type, text and codes; any other its type letter.
VariableMap mapVariables(const survey::SurveyModel& model, const std::vector<db::FieldDef>& fields,
                         bool onlyMarked);

// The decimals a number's text shows ("12.50" shows 2); widens `v` to show them.
void noteShownDecimals(Variable& v, const char* text, std::size_t length);

}  // namespace qx::exporter
