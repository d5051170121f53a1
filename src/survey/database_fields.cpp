#include "survey/database_fields.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "survey/survey_text.h"

namespace qx::survey {

namespace {

constexpr std::size_t FieldNameRoom = 10;
// What a database header can describe: its length and the record length
// are 16-bit, and the integrity field takes one descriptor and one byte.
constexpr int MaxQuestionFields = 2045;   // 32 + 32 x 2046 + 1 <= 65535
constexpr int MaxQuestionWidths = 65533;  // 2 + the widths <= 65535
constexpr int MaxCharacterWidth = 240;

// A name a database made from a survey may carry: 1 to 10 printable ASCII
// characters other than blanks and those fieldnames may not hold, in
// upper case. Other programs read such names as they are written.
bool isDatabaseFieldName(const std::string& name) {
    if (name.empty() || name.size() > FieldNameRoom) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return c > ' ' && c < 127 && !(c >= 'a' && c <= 'z') &&
               std::string_view(ForbiddenNameChars).find(c) == std::string_view::npos;
    });
}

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
        case FieldProblemKind::BadName: return "Not a valid database fieldname";
        case FieldProblemKind::TooWide: return "Max width allowed = 240";
        case FieldProblemKind::TooManyFields: return "Too many fields: a database holds at most 2045";
        case FieldProblemKind::RecordTooLong: return "Record too long: the fields may take 65533 characters at most";
        case FieldProblemKind::NotEnoughFieldnames: break;
    }
    return "Not enough fieldnames";
}

bool fieldProblemShowsName(FieldProblemKind kind) {
    return kind == FieldProblemKind::DuplicateName || kind == FieldProblemKind::MemoField ||
           kind == FieldProblemKind::BadName || kind == FieldProblemKind::TooWide;
}

std::string shownFieldName(const std::string& name) {
    if (name.empty()) return "\"\"";
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : name) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += Hex[b >> 4];
            out += Hex[b & 15];
        }
    }
    return out;
}

std::vector<DatabaseField> databaseFields(const SurveyModel& model, std::vector<FieldProblem>* problems) {
    std::vector<DatabaseField> fields;
    auto problem = [&](FieldProblemKind kind, const SurveyItem& q) {
        if (problems) problems->push_back(FieldProblem{kind, q.name, q.line});
    };
    // The names of the fields made so far (and of those refused for their
    // name or size), so that each question is checked once against all.
    std::unordered_set<std::string> names;
    long long widths = 0;
    bool full = false;  // the header's limits were reached: no further field
    for (std::size_t i = 0; i < model.items.size(); ++i) {
        const SurveyItem& q = model.items[i];
        if (!q.isQuestion() || q.type == TextOnly) continue;
        std::string name = q.name.substr(0, FieldNameRoom);
        // A repeated name is refused before the type is looked at: a marker
        // or memo question may not take the name of a field either.
        if (names.count(name) != 0) {
            problem(FieldProblemKind::DuplicateName, q);
            continue;
        }
        char letter = fieldTypeOf(q.type);
        if (letter == 0) continue;
        if (letter == 'M') {
            problem(FieldProblemKind::MemoField, q);
            continue;
        }
        names.insert(name);
        DatabaseField f;
        f.name = std::move(name);
        f.type = letter;
        // A question left without codes has no width yet; a field needs one.
        f.width = letter == 'D' ? 8 : std::max(1, q.width);
        f.item = i;
        // The compiler keeps number widths within 20; only an all-that-apply
        // question with more than 240 codes makes a field too wide.
        if (!isDatabaseFieldName(f.name)) {
            problem(FieldProblemKind::BadName, q);
        } else if (letter == 'C' && f.width > MaxCharacterWidth) {
            problem(FieldProblemKind::TooWide, q);
        } else if (full) {
            // Reported once, at the first question that does not fit.
        } else if (static_cast<int>(fields.size()) >= MaxQuestionFields) {
            problem(FieldProblemKind::TooManyFields, q);
            full = true;
        } else if (widths + f.width > MaxQuestionWidths) {
            problem(FieldProblemKind::RecordTooLong, q);
            full = true;
        } else {
            widths += f.width;
            fields.push_back(std::move(f));
        }
    }
    if (fields.empty() && problems) problems->push_back(FieldProblem{});
    return fields;
}

}  // namespace qx::survey
