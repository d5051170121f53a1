// The fields conditions test and the responses of their questions, as the
// open database and survey describe them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "db/database_handle.h"

namespace qx::select {

// The response pick list offers at most this many responses.
inline constexpr int MaxPickedResponses = 239;

struct Response {
    int ordinal = 0;     // from 1, within its question
    std::string code;    // what the record holds for it
    std::string label;   // the short label: conditions and query files name it so
    std::string text;    // the full response text, for the pick list
    double low = 0;      // a number question's coded range
    double high = 0;
};

// The responses of the survey question matched with the field, in ordinal
// order; empty when no survey is open or the field has no question.
std::vector<Response> fieldResponses(const db::FieldDef& field);
// The question text of the field's question (empty without one).
std::string fieldQuestionText(const db::FieldDef& field);

// Field i (from 1) when a condition can test it: it exists, is not the
// integrity field and lies inside the record. nullptr otherwise.
const db::FieldDef* conditionField(const db::DatabaseHandle& handle, int fieldIndex);

// The number (from 1) of the field a word names: compared on its first 10
// characters in upper case; 0 when no field has that name.
int fieldNamed(const db::DatabaseHandle& handle, std::string_view word);

// The Query screen's list: every field but the integrity field, an
// all-that-apply field shown with a trailing "+".
struct QueryScreenField {
    int fieldIndex = 0;
    std::string label;
};
std::vector<QueryScreenField> queryScreenFields(const db::DatabaseHandle& handle);

}  // namespace qx::select
