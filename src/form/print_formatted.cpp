#include "db/workspace.h"
#include "form/form.h"
#include "form/form_state.h"
#include "form/print_cases.h"
#include "form/print_questionnaire.h"
#include "survey/open_survey.h"

namespace qx::form {

namespace {

constexpr int LastResponseColumn = 77;
constexpr int PaperColumns = 2;  // room for " []" before each response

// The paper questionnaire is laid out from the survey alone, as the
// preview is, and dropped afterwards: the next use of the form lays it out
// again with the database and the screen's spacing. Compiling the survey
// again would close the open database with its selection.
class LayoutForPaper {
public:
    LayoutForPaper() : wasOpen_(db::workspace().main.isOpen) {
        db::workspace().main.isOpen = false;
        forgetLayout();
    }
    ~LayoutForPaper() {
        forgetLayout();
        db::workspace().main.isOpen = wasOpen_;
    }
    LayoutForPaper(const LayoutForPaper&) = delete;
    LayoutForPaper& operator=(const LayoutForPaper&) = delete;

private:
    static void forgetLayout() {
        resetForm();
        db::workspace().formLayoutBuilt = false;
    }
    bool wasOpen_;
};

int responseWidth(const ResponseSlot& slot, int extra) {
    const int label = survey::loadItem(slot.code).labelLength;
    return label + 4 + (label == 1 ? 1 : 0) + extra;
}

// A new empty response row after `after`, inside the question.
int addRowAfter(int after) {
    FormState& f = formState();
    FormItem row = item(after);
    row.responses.clear();
    row.checked.clear();
    row.selected = 0;
    const int index = static_cast<int>(f.items.size());
    row.previous = after;
    row.next = item(after).next;
    f.items.push_back(std::move(row));
    if (item(index).next != NoItem) item(item(index).next).previous = index;
    item(after).next = index;
    FormQuestion& q = question(item(index).group);
    if (q.lastItem == after) q.lastItem = index;
    return index;
}

void widenQuestion(int group, int extra) {
    std::vector<int> rows;
    std::vector<ResponseSlot> slots;
    const FormQuestion& q = question(group);
    for (int i = q.firstItem; i != NoItem; i = item(i).next) {
        if (item(i).displayKind == ResponseRow) {
            rows.push_back(i);
            for (const ResponseSlot& s : item(i).responses) slots.push_back(s);
        }
        if (i == q.lastItem) break;
    }
    if (rows.empty() || slots.empty()) return;
    const int margin = slots.front().column;
    for (int r : rows) {
        item(r).responses.clear();
        item(r).checked.clear();
        item(r).selected = 0;
    }
    std::size_t row = 0;
    int column = margin;
    for (ResponseSlot slot : slots) {
        const int width = responseWidth(slot, extra);
        if (!item(rows[row]).responses.empty() && column + width - 1 > LastResponseColumn) {
            if (++row == rows.size()) rows.push_back(addRowAfter(rows.back()));
            column = margin;
        }
        slot.column = column;
        item(rows[row]).responses.push_back(slot);
        item(rows[row]).checked.push_back(false);
        column += width;
    }
}

}  // namespace

void widenResponses(int extra) {
    const int questions = static_cast<int>(formState().questions.size());
    for (int g = 1; g <= questions; ++g) widenQuestion(g, extra);
}

void printFormattedQuestionnaire() {
    if (!survey::surveyIsOpen()) return;
    LayoutForPaper paper;
    if (!buildForm()) return;
    widenResponses(PaperColumns);
    PrintRequest r;
    r.blank = true;
    r.mode = PreviewMode;
    r.fieldNamesShown = !survey::surveyState().model.options.fieldNamesHidden;
    printCases(r);
}

}  // namespace qx::form
