#include "query/condition_prompts.h"

#include <string>
#include <vector>

#include "db/workspace.h"
#include "query/query_screens.h"
#include "query/screen_messages.h"
#include "select/condition_commands.h"
#include "select/condition_fields.h"
#include "select/condition_values.h"
#include "select/operators.h"
#include "ui/color_scheme.h"
#include "ui/date_dialog.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/menus.h"
#include "ui/pick_list.h"
#include "ui/screen.h"

namespace qx::query {

namespace {

using select::OperandKind;

// Where the typed operands and the pickers stand.
constexpr int PromptColumn = 10, PromptRow = 12, PromptWidth = 60;
constexpr int PickerColumn = 30, PickerRow = 10;

// The operator chosen from the type's menu; 0 for Quit or Esc.
int chooseOperator(const db::FieldDef& field) {
    const std::vector<int> ops = select::operatorsFor(field.questionType);
    if (ops.empty()) return 0;
    const int row = select::operatorMenuRow(field.questionType);
    // The field the condition is on stands beside its operators while
    // they are shown.
    ui::ScreenSnapshot before;
    ui::saveScreen(before);
    const std::string name = " " + field.name + " ";
    ui::writeText(select::OperatorMenuColumn - 2 - static_cast<int>(name.size()), row + 1, ui::color(ui::Role::Choice),
                  name);
    ui::buildMenu(select::operatorMenuItems(field.questionType));
    ui::setHelpTopics(std::vector<int>(ops.size(), OperatorMenuTopic));
    const int r = ui::pullDownMenu(select::OperatorMenuColumn, row, 1, ui::ChooseOne, true);
    ui::restoreScreen(before);
    if (r < 1 || r > static_cast<int>(ops.size())) return 0;
    return ops[static_cast<std::size_t>(r - 1)];
}

// One typed line; false for Esc.
bool typed(std::string& out, const std::string& prompt1, const std::string& prompt2 = "",
           const std::string& prompt3 = "") {
    out.clear();
    return ui::inputLine(out, PromptColumn, PromptRow, 1, PromptWidth, true, prompt1, prompt2, prompt3);
}

// Two typed values joined by a blank, as ranges are stored.
bool typedRange(std::string& out) {
    std::string low, high;
    if (!typed(low, "Minimum value") || !typed(high, "Maximum value")) return false;
    out = low + " " + high;
    return true;
}

// One date or time from the picker, titled; its stored form. The title goes
// with the picker: the screen under both comes back as it was.
bool picked(ui::DateTimeKind kind, const std::string& title, std::string& out) {
    ui::ScreenSnapshot before;
    ui::saveScreen(before);
    ui::writeText(PickerColumn, PickerRow - 1, ui::color(ui::Role::Choice), " " + title + " ");
    ui::DateTimeFields fields;
    const bool confirmed = ui::pickDateTime(PickerColumn, PickerRow, kind, true, fields);
    ui::restoreScreen(before);
    if (!confirmed) return false;
    out = kind == ui::DateTimeKind::Date ? fields.stored : fields.timeStored;
    return true;
}

bool pickedRange(ui::DateTimeKind kind, std::string& out) {
    const bool date = kind == ui::DateTimeKind::Date;
    std::string start, end;
    if (!picked(kind, date ? "Start date" : "Start time", start)) return false;
    if (!picked(kind, date ? "End date" : "End time", end)) return false;
    out = start + " " + end;
    return true;
}

// The responses ticked in the "Responses" list. False when none was (the
// long list cannot tell Esc from done, so no tick means no condition).
bool pickedResponses(const std::vector<select::Response>& responses, std::string& out) {
    ui::PickList list;
    for (const select::Response& r : responses) {
        if (list.count() == select::MaxPickedResponses) break;
        list.entries.push_back({false, r.ordinal, r.text});
    }
    if (ui::chooseMarked("Responses", ui::MultiMark, list) == 0 && list.count() < 20) return false;  // Esc
    std::vector<int> ordinals;
    for (const ui::PickEntry& e : list.entries)
        if (e.marked) ordinals.push_back(e.value);
    if (ordinals.empty()) return false;
    out = select::responsesValue(ordinals);
    return true;
}

// The operand the operator takes, gathered from the user. False when the
// user left a prompt with Esc (or there is nothing to choose from).
bool askOperand(const db::FieldDef& field, OperandKind kind, std::string& value) {
    value.clear();
    switch (kind) {
        case OperandKind::None: return true;
        case OperandKind::Responses: {
            const std::vector<select::Response> responses = select::fieldResponses(field);
            if (responses.empty()) {
                ui::messageBox(select::NotEnoughLabels);
                return false;
            }
            return pickedResponses(responses, value);
        }
        case OperandKind::NumberList: return typed(value, "List values separated by blanks");
        case OperandKind::Number: return typed(value, "Number");
        case OperandKind::NumberRange: return typedRange(value);
        case OperandKind::Words:
            return typed(value, "List values separated by blanks",
                         "To search for \"paper\" and \"products\" enter PAPER PRODUCTS",
                         "To search for \"paper products\" enter PAPER_PRODUCTS");
        case OperandKind::Date: return picked(ui::DateTimeKind::Date, "Start date", value);
        case OperandKind::DateRange: return pickedRange(ui::DateTimeKind::Date, value);
        case OperandKind::Time: return picked(ui::DateTimeKind::Time, "Start time", value);
        case OperandKind::TimeRange: return pickedRange(ui::DateTimeKind::Time, value);
        case OperandKind::Invalid: break;
    }
    return false;
}

}  // namespace

bool makeConditionOn(int fieldIndex, select::Combination combination) {
    const db::FieldDef* field = select::conditionField(db::workspace().main, fieldIndex);
    if (!field) return false;
    const int op = chooseOperator(*field);
    if (op == 0) return false;
    std::string value;
    if (!askOperand(*field, select::operandKind(field->questionType, op), value)) return false;
    // The engine checks again; this catches what was typed before anything changes.
    std::string checked = value;
    const int responseCount = static_cast<int>(select::fieldResponses(*field).size());
    if (!select::normaliseValue(field->questionType, op, responseCount, checked)) {
        ui::messageBox(select::ErrorInTheLine);
        return false;
    }
    const select::SelectResult r = select::makeCondition(fieldIndex, combination, op, value);
    drawQueryStatus();
    if (r != select::SelectResult::Done) {
        showResult(r);
        return false;
    }
    showConditions();
    return true;
}

}  // namespace qx::query
