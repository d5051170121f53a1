/*
 * Looks up a field's heading text, name and type by its number, counted from 1. All lookups go
 * through fieldOf, so a number out of range gives empty text or type 0 and callers need not check
 * it first.
 */
#include "tables/table_run.h"

#include "select/condition_fields.h"
#include "ui/text_utils.h"

namespace qx::tables {

namespace {

constexpr int QuestionLineWidth = 76;

// The pointer leads into h.fields and is good only while that list is unchanged.
const db::FieldDef* fieldOf(const db::DatabaseHandle& h, int field) {
    if (field < 1 || field > static_cast<int>(h.fields.size())) return nullptr;
    return &h.fields[static_cast<std::size_t>(field - 1)];
}

}  // namespace

std::vector<std::string> questionLines(const db::DatabaseHandle& h, int field) {
    const db::FieldDef* f = fieldOf(h, field);
    const std::string text = f ? ui::trimRight(select::fieldQuestionText(*f)) : std::string();
    std::vector<std::string> lines = ui::wrapWords(text, QuestionLineWidth);
    // The name stands in only for an existing field; without one the result stays empty, which
    // firstQuestionLine allows for.
    if (lines.empty() && f) lines.push_back(ui::trimRight(f->name));
    return lines;
}

std::string firstQuestionLine(const db::DatabaseHandle& h, int field) {
    const std::vector<std::string> lines = questionLines(h, field);
    return lines.empty() ? std::string() : lines.front();
}

std::string fieldName(const db::DatabaseHandle& h, int field) {
    const db::FieldDef* f = fieldOf(h, field);
    return f ? ui::trimRight(f->name) : std::string();
}

int fieldType(const db::DatabaseHandle& h, int field) {
    const db::FieldDef* f = fieldOf(h, field);
    return f ? f->questionType : 0;
}

}  // namespace qx::tables
