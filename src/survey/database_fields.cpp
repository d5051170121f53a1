#include "survey/database_fields.h"

#include <algorithm>

namespace qx::survey {

namespace {

constexpr std::size_t FieldNameRoom = 10;

// The type letter of a question's field; 0 when it has none.
char fieldTypeOf(int type) {
    switch (type) {
        case MultipleChoice:
        case WeightedScore:
        case AllThatApply:
        case CommentQuestion:
        case TimeQuestion: return 'C';
        case NumberQuestion:
        case NumberRanges: return 'N';
        case DateQuestion: return 'D';
        case LogicalField: return 'L';
        case MemoQuestion: return 'M';
        default: return 0;
    }
}

}  // namespace

const char* fieldProblemMessage(FieldProblemKind kind) {
    switch (kind) {
        case FieldProblemKind::DuplicateName: return "Duplicate fieldname not allowed";
        case FieldProblemKind::MemoField: return "Memo fields not allowed";
        case FieldProblemKind::NotEnoughFieldnames: break;
    }
    return "Not enough fieldnames";
}

std::vector<DatabaseField> databaseFields(const SurveyModel& model, std::vector<FieldProblem>* problems) {
    std::vector<DatabaseField> fields;
    auto problem = [&](FieldProblemKind kind, const SurveyItem& q) {
        if (problems) problems->push_back(FieldProblem{kind, q.name, q.line});
    };
    for (std::size_t i = 0; i < model.items.size(); ++i) {
        const SurveyItem& q = model.items[i];
        if (!q.isQuestion()) continue;
        char letter = fieldTypeOf(q.type);
        if (letter == 0) continue;
        if (letter == 'M') {
            problem(FieldProblemKind::MemoField, q);
            continue;
        }
        DatabaseField f;
        f.name = q.name.substr(0, FieldNameRoom);
        f.type = letter;
        // A question left without codes has no width yet; a field needs one.
        f.width = letter == 'D' ? 8 : std::max(1, q.width);
        f.item = i;
        bool repeated = std::any_of(fields.begin(), fields.end(), [&](const DatabaseField& g) { return g.name == f.name; });
        if (repeated) {
            problem(FieldProblemKind::DuplicateName, q);
            continue;
        }
        fields.push_back(std::move(f));
    }
    if (fields.empty() && problems) problems->push_back(FieldProblem{});
    return fields;
}

}  // namespace qx::survey
