// The condition menu: one command a time on the field it was opened for.
#include <string>
#include <vector>

#include "query/condition_prompts.h"
#include "query/query_files_dialogs.h"
#include "query/query_screens.h"
#include "query/screen_messages.h"
#include "select/condition_commands.h"
#include "select/selection_state.h"
#include "ui/dialogs.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace qx::query {

namespace {

// The values are the one-based positions of the entries in menuItems(), so both lists must keep
// the same order. chooseItem also uses them, less one, as indexes into the help topics.
enum Item : int {
    DisplayItem = 1,
    ClearIfItem,
    NotIfItem,
    IfItem,
    AndIfItem,
    OrIfItem,
    RedoItem,
    UndoItem,
    OopsItem,
    SaveItem,
    LoadItem,
    QuitItem,
};

constexpr int MenuColumn = 3, MenuRow = 4;

const std::vector<std::string>& menuItems() {
    static const std::vector<std::string> items{
        "@Display:Display current If conditions",
        "@Clear_if:Clear all IF conditions and use all data",
        "@NotIf:NOT (the opposite) of the entire set of current conditions",
        "@If:Clear all and start a new condtion",
        "@And if:Previous conditions AND new condition",
        "@Or if:Previous conditions OR new condition",
        "r@Edo:Redo the last IF condition",
        "@Undo:Undo the last IF condition",
        "oo@Ps:Undo previous undo to go back - may be repeated",
        "@Save:Save current conditions as a Macro on a file",
        "@Load:Load a previously saved Macro from a file",
        "@Quit",
    };
    return items;
}

// The menu opens on the OR item only when that is the default combination; any other default opens
// it on IF.
int defaultItem() { return select::defaultCombination() == select::Combination::OrIf ? OrIfItem : IfItem; }

// The menu is built first, then given one help topic per entry, then shown. The result is an Item
// value, and editConditions takes anything below 1 as leaving without a command.
int chooseItem() {
    ui::buildMenu(menuItems());
    std::vector<int> topics(menuItems().size(), ConditionMenuTopic);
    topics[SaveItem - 1] = topics[LoadItem - 1] = QueryFilesTopic;
    topics[QuitItem - 1] = 0;
    ui::setHelpTopics(topics);
    return ui::pullDownMenu(MenuColumn, MenuRow, defaultItem(), ui::ChooseOne, true);
}

// A change of the list: its message, and the counts on row 24.
void changed(select::SelectResult r) {
    drawQueryStatus();
    showResult(r);
}

// Redo: true when the menu is to come back for the new condition.
bool redo() {
    // With no condition to redo, or when the question is declined, false closes the menu and the
    // list stays as it is.
    if (!select::selection().list.hasConditions()) return false;
    if (!ui::yesNo("Redo last condition?", "", 1)) return false;
    changed(select::redoCondition());
    return true;
}

// Carries out one item; true when the menu opens again.
bool carryOut(int item, int fieldIndex) {
    // Only a redo that was carried out asks for the menu again, so that the replacement condition
    // can be entered. Every other item, Quit through the default case included, ends the editor
    // after one command.
    switch (item) {
        case DisplayItem: showConditions(); break;
        case ClearIfItem:
            // Clearing redraws the counts but shows no message, so it does not go through
            // changed().
            select::clearIf();
            drawQueryStatus();
            break;
        case NotIfItem: changed(select::notIf()); break;
        // The three IF items differ only in how the new condition combines with those already
        // there.
        case IfItem: makeConditionOn(fieldIndex, select::Combination::If); break;
        case AndIfItem: makeConditionOn(fieldIndex, select::Combination::AndIf); break;
        case OrIfItem: makeConditionOn(fieldIndex, select::Combination::OrIf); break;
        case RedoItem: return redo();
        case UndoItem: changed(select::undoCondition()); break;
        case OopsItem: changed(select::oopsCondition()); break;
        case SaveItem: saveQueryDialog(); break;
        case LoadItem:
            loadQueryDialog();
            // Loading can replace the conditions, so the counts are drawn again.
            drawQueryStatus();
            break;
        default: break;
    }
    return false;
}

}  // namespace

// Saves the screen, runs commands until one closes the menu, and then leaves the editor and puts
// the screen back. With Redo followed by And if, for example, the menu is shown twice: redo()
// returns true for the first round, and the new condition ends the second.
void editConditions(int fieldIndex) {
    ui::ScreenSnapshot before;
    ui::saveScreen(before);
    for (;;) {
        const int item = chooseItem();
        if (item < 1 || !carryOut(item, fieldIndex)) break;
    }
    // After a Redo that no new condition followed the cases follow the list again.
    const select::SelectResult r = select::leaveConditionEditor();
    // The saved screen goes back before the message and the counts are drawn. It dates from before
    // the commands, so restoring it later would wipe the message and bring back old counts.
    ui::restoreScreen(before);
    if (r != select::SelectResult::Done) showResult(r);
    drawQueryStatus();
}

}  // namespace qx::query
