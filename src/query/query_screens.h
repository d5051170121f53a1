// The select-if screens: the Query screen (marking the fields the form
// shows, opening the condition menu on a field), the condition menu with
// its operator menus and operand prompts, and saving and loading query
// files. The engine underneath is select/ (docs/selection.md).
#pragma once

namespace qx::query {

// Help topics of these screens (data/help/query.txt).
inline constexpr int QueryScreenTopic = 174;
inline constexpr int ConditionMenuTopic = 175;
inline constexpr int OperatorMenuTopic = 176;
inline constexpr int QueryFilesTopic = 177;

// The Query screen on the main database; its cases must be loaded. On
// leaving, the marks stand in the fields (FieldDef::marked).
void queryScreen();

// The condition menu for field `fieldIndex` (from 1) of the main database.
// One command is carried out per opening; after a Redo the menu comes back
// so that the condition can be made again.
void editConditions(int fieldIndex);

// Points the entry loop's Query and F8 hooks at these screens. Start-up
// calls it.
void installQueryHooks();

}  // namespace qx::query
