// The editor's state for the run: the buffer of the session in progress,
// the bar its front end set up, and what the menus remember between uses.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "editor/edit_buffer.h"
#include "platform/input_event.h"

namespace qx::editor {

// A title of the editor bar on row 1 and the key a left click on it stands for.
struct BarTitle {
    std::string text;
    platform::KeyEvent key;
};

struct EditorState {
    EditBuffer buffer;
    bool active = false;          // a session is open
    std::vector<BarTitle> bar;
    std::string printName = "test.TXT";  // the print file offered
    int lastExample = 1;          // the survey example chosen last
    std::function<std::vector<std::string>()> fieldNames;  // the open survey's fieldnames
};

EditorState& editorState();
void resetEditorState();

}  // namespace qx::editor
