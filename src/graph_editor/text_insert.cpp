/*
 * Puts lines into the editor's shared buffer for the keyword and template menus, turning a full
 * buffer into a message and false.
 */
#include "graph_editor/text_insert.h"

#include "editor/editor.h"
#include "ui/dialogs.h"

namespace qx::grapheditor {

bool insertTextLines(int at, const std::vector<std::string>& lines) {
    if (editor::insertLines(editor::editorState().buffer, at, lines) == editor::Edit::NoRoom) {
        ui::messageBox("Not Enough Memory");
        return false;
    }
    return true;
}

}  // namespace qx::grapheditor
