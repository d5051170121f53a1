/*
 * Answers questions about the laid-out form by walking the linked item list, so that the results
 * follow the present order of shuffled questions rather than the order of storage. The stop
 * functions all rest on one test of whether an item takes the highlight, and the answer functions
 * gather a question's value from its response rows or input lines. Questions are numbered from 1,
 * with 0 meaning none, while items are known by their index and NoItem marks the end of the list.
 */
#include "form/form_items.h"

#include "db/workspace.h"
#include "survey/open_survey.h"
#include "survey/survey_model.h"
#include "ui/numbers.h"
#include "ui/text_utils.h"

namespace qx::form {

namespace sv = survey;

bool isChoiceType(int type) {
    return type == sv::MultipleChoice || type == sv::WeightedScore || type == sv::AllThatApply || type == sv::TextOnly;
}

bool holdsCodes(int type) { return type == sv::MultipleChoice || type == sv::WeightedScore || type == sv::AllThatApply; }

bool isAutomatic(int index) {
    const FormState& f = formState();
    return index != NoItem && (index == f.caseItem || index == f.dateItem || index == f.timeItem);
}

bool takesHighlight(int index) {
    if (index == NoItem) return false;
    const FormItem& it = item(index);
    if (!it.enabled) return false;
    switch (it.displayKind) {
        // Number questions can have response rows too, made from their code lines; those are for
        // reading, and the answer goes into the input line.
        case ResponseRow: return isChoiceType(it.type);
        case InputLine: return !isAutomatic(index);
        case EndLine: return true;
        default: return false;
    }
}

bool canChange(int index, EntryMode mode) {
    if (mode != PreviewMode && mode != AppendMode && mode != EditMode) return false;
    // The end line takes the highlight but holds no answer, so it is ruled out separately.
    if (!takesHighlight(index) || item(index).displayKind == EndLine) return false;
    // A protected answer can still be given while appending or previewing; it is closed to changes
    // in edit mode.
    return !(mode == EditMode && item(index).flag == sv::FlagProtected);
}

int nextEnabled(int index) {
    int i = item(index).next;
    while (i != NoItem && !item(i).enabled) i = item(i).next;
    return i;
}

int previousEnabled(int index) {
    int i = item(index).previous;
    while (i != NoItem && !item(i).enabled) i = item(i).previous;
    return i;
}

int nextStop(int index) {
    int i = item(index).next;
    while (i != NoItem && !takesHighlight(i)) i = item(i).next;
    return i;
}

int previousStop(int index) {
    int i = item(index).previous;
    while (i != NoItem && !takesHighlight(i)) i = item(i).previous;
    return i;
}

int firstStop() {
    const FormState& f = formState();
    if (f.items.empty()) return NoItem;
    // Item 0 is the root line, which takes no highlight, so the search can start behind it.
    int i = nextStop(0);
    return i == NoItem ? f.endItem : i;
}

int firstStopFrom(int group) {
    int i = question(group).firstItem;
    // nextStop looks past the item it is given, so the question's first line has to be tested on
    // its own.
    if (takesHighlight(i)) return i;
    int s = nextStop(i);
    return s == NoItem ? formState().endItem : s;
}

int firstStopOfQuestion(int index) {
    const FormItem& it = item(index);
    if (it.group == 0) return index;
    int first = index;
    // The walk can stop at the first item of another group because a question's lines stay
    // together in the list, even after a shuffle.
    for (int i = it.previous; i != NoItem && item(i).group == it.group; i = item(i).previous)
        if (takesHighlight(i)) first = i;
    return first;
}

int lastStopOfQuestion(int index) {
    const FormItem& it = item(index);
    if (it.group == 0) return index;
    int last = index;
    for (int i = it.next; i != NoItem && item(i).group == it.group; i = item(i).next)
        if (takesHighlight(i)) last = i;
    return last;
}

void setQuestionEnabled(int group, bool enabled) {
    const FormQuestion& q = question(group);
    for (int i = q.firstItem; i != NoItem; i = item(i).next) {
        item(i).enabled = enabled;
        // The link of the last line leads into whichever question follows at present, so the walk
        // must end here.
        if (i == q.lastItem) break;
    }
}

bool questionEnabled(int group) { return item(question(group).lineItem).enabled; }

int findQuestion(const std::string& name) {
    const auto& byName = formState().groupByName;
    auto it = byName.find(name);
    return it == byName.end() ? 0 : it->second;
}

namespace {

// Walks the lines of a question that hold its answer.
template <typename Visit>
void forEachLine(int group, Visit visit) {
    const FormQuestion& q = question(group);
    for (int i = q.firstItem; i != NoItem; i = item(i).next) {
        FormItem& it = item(i);
        if (it.displayKind == ResponseRow || it.displayKind == InputLine) visit(it);
        if (i == q.lastItem) break;
    }
}

// Builds the answer from the lines of the question. A single choice yields the code of the
// selected response, and all that apply yields the first character of each checked code, so "A"
// and "C" checked out of three give "AC".
std::string answerOf(int group, bool shown) {
    std::string value;
    const int type = question(group).type;
    forEachLine(group, [&](FormItem& it) {
        if (it.displayKind == ResponseRow) {
            if (!isChoiceType(type)) return;
            for (std::size_t k = 0; k < it.responses.size(); ++k) {
                const std::string& code = sv::loadItem(it.responses[k].code).name;
                if (type == sv::AllThatApply) {
                    if (k < it.checked.size() && it.checked[k] && !code.empty()) value += code[0];
                } else if (it.selected == it.responses[k].ordinal) {
                    value = code;
                }
            }
            return;
        }
        if (type == sv::DateQuestion || type == sv::TimeQuestion) {
            value = shown ? it.shown : it.text;
            return;
        }
        if (type == sv::CommentQuestion) {
            // Every piece but the last fills its whole box.
            std::string piece = it.text;
            // Brings the text to the full width of the pieces before this one. Piece 2 must begin
            // at 2 * CommentPiece, or a short earlier piece would pull the later text to the left.
            if (it.piece > 0) value.resize(static_cast<std::size_t>(it.piece * CommentPiece), ' ');
            value += piece;
            return;
        }
        value = ui::trimLeft(ui::trimRight(it.text));
    });
    // A stored answer that is none of the codes (kept on the question line).
    const std::string& unknown = item(question(group).lineItem).text;
    // The unknown text is added behind the checked codes, but for a single choice it counts only
    // while no response has given a value.
    if (type == sv::AllThatApply) value += unknown;
    else if (isChoiceType(type) && value.empty()) value = unknown;
    return ui::trimRight(value);
}

}  // namespace

std::string answerValue(int group) { return answerOf(group, false); }
std::string answerShown(int group) { return answerOf(group, true); }
bool answerBlank(int group) { return !ui::hasText(answerValue(group)); }

void clearAnswer(int group) {
    // The unknown stored answer has to go as well, or answerOf would still return it after the
    // rows are cleared.
    item(question(group).lineItem).text.clear();
    forEachLine(group, [](FormItem& it) {
        it.selected = 0;
        // The size is kept because each flag belongs to the response with the same position in the
        // row.
        it.checked.assign(it.checked.size(), false);
        it.text.clear();
        it.shown.clear();
    });
}

const db::FieldDef* formField(int fieldNumber) {
    const auto& fields = db::workspace().main.fields;
    // Field numbers start at 1, so 0 for "no field" ends here as nullptr, and field 1 is the first
    // element below.
    if (!formState().withDatabase || fieldNumber < 1 || fieldNumber > static_cast<int>(fields.size())) return nullptr;
    return &fields[static_cast<std::size_t>(fieldNumber - 1)];
}

std::optional<std::string> numberAnswerText(const FormItem& it) {
    const db::FieldDef* field = formField(it.fieldNumber);
    // The database field decides the width when there is one; without it the item's own width is
    // used and the number gets no decimals.
    const int width = field ? field->width : it.width;
    const int decimals = field && field->dbType == 'N' ? field->decimals : 0;
    return ui::numberFieldText(it.text, width, decimals);
}

}  // namespace qx::form
