/*
 * Links database fields to the survey questions behind them and to the field numbers that
 * conditions use. Field numbers start at 1 while the vectors start at 0, so each function shifts
 * by one at its edge. fieldResponses and fieldQuestionText both go through questionItem, and a
 * field without a question gives them an empty result, not an error.
 */
#include "select/condition_fields.h"

#include "db/field_def.h"
#include "survey/open_survey.h"
#include "ui/text_utils.h"

namespace qx::select {

namespace {

constexpr std::size_t NameCompareLength = 10;

// The survey item of the field's question, or -1.
long questionItem(const db::FieldDef& field) {
    if (!survey::hasOpenSurvey() || field.question <= 0) return -1;
    const auto item = static_cast<std::size_t>(field.question - 1);
    if (item >= survey::endItem() || !survey::loadItem(item).isQuestion()) return -1;
    return static_cast<long>(item);
}

}  // namespace

std::vector<Response> fieldResponses(const db::FieldDef& field) {
    std::vector<Response> out;
    const long q = questionItem(field);
    if (q < 0) return out;
    for (std::size_t i = static_cast<std::size_t>(q) + 1; i < survey::endItem(); ++i) {
        const survey::SurveyItem& item = survey::loadItem(i);
        // A question's codes follow it directly, so the next question ends the search.
        if (item.isQuestion()) break;
        if (!item.isCode() || item.question != q) continue;
        out.push_back({item.ordinal, item.name, item.shortLabel(), item.text, item.low, item.high});
    }
    return out;
}

std::string fieldQuestionText(const db::FieldDef& field) {
    const long q = questionItem(field);
    return q < 0 ? std::string() : survey::loadItem(static_cast<std::size_t>(q)).text;
}

const db::FieldDef* conditionField(const db::DatabaseHandle& handle, int fieldIndex) {
    if (fieldIndex < 1 || fieldIndex > static_cast<int>(handle.fields.size())) return nullptr;
    const db::FieldDef& f = handle.fields[static_cast<std::size_t>(fieldIndex - 1)];
    if (db::isEndMarkName(f.name) || f.width <= 0 || f.position < 2) return nullptr;
    // The last byte of the field must lie inside the record. With a record length of 80, a field
    // of width 5 may start at 76 (75 + 5 = 80) but not at 77.
    if (f.position - 1 + f.width > handle.recordLength) return nullptr;
    return &f;
}

int fieldNamed(const db::DatabaseHandle& handle, std::string_view word) {
    // Only the word is put in upper case, so a stored name must already be so to match.
    // "householdsize" becomes "HOUSEHOLDS"; of several names that share those ten characters, the
    // first field wins.
    std::string key = ui::upperCase(std::string(word.substr(0, NameCompareLength)));
    if (key.empty()) return 0;
    for (std::size_t i = 0; i < handle.fields.size(); ++i) {
        const db::FieldDef& f = handle.fields[i];
        if (db::isEndMarkName(f.name)) continue;
        if (f.name.substr(0, NameCompareLength) == key) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::vector<QueryScreenField> queryScreenFields(const db::DatabaseHandle& handle) {
    std::vector<QueryScreenField> out;
    for (std::size_t i = 0; i < handle.fields.size(); ++i) {
        const db::FieldDef& f = handle.fields[i];
        if (db::isEndMarkName(f.name)) continue;
        // The number is the place in the handle's fields, not in this list, so it stays valid for
        // conditionField when a field has been skipped.
        out.push_back({static_cast<int>(i) + 1, f.questionType == survey::AllThatApply ? f.name + "+" : f.name});
    }
    return out;
}

}  // namespace qx::select
