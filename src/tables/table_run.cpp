#include "tables/table_run.h"

#include "select/condition_fields.h"
#include "ui/text_utils.h"

namespace qx::tables {

namespace {

constexpr std::size_t QuestionLineWidth = 76;

const db::FieldDef* fieldOf(const db::DatabaseHandle& h, int field) {
    if (field < 1 || field > static_cast<int>(h.fields.size())) return nullptr;
    return &h.fields[static_cast<std::size_t>(field - 1)];
}

}  // namespace

std::vector<std::string> questionLines(const db::DatabaseHandle& h, int field) {
    const db::FieldDef* f = fieldOf(h, field);
    std::string text = f ? ui::trimRight(select::fieldQuestionText(*f)) : std::string();
    std::vector<std::string> lines;
    // Long questions break at the last blank that keeps a line within the width.
    while (text.size() > QuestionLineWidth) {
        std::size_t at = text.rfind(' ', QuestionLineWidth);
        if (at == std::string::npos || at == 0) at = QuestionLineWidth;
        lines.push_back(ui::trimRight(text.substr(0, at)));
        text = ui::trimLeft(text.substr(at));
    }
    if (!text.empty()) lines.push_back(text);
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
