// The editor screen: the bar on row 1, row 2 blank, the text on rows 3 to
// 23, the status line on row 24 and the key help on row 25.
#pragma once
#include "editor/editor_state.h"

namespace qx::editor {

// Rows 1, 2, 24 and 25.
void drawFrame(const EditorState& st);
// Rows 3 to 23, the position and the typing mode on row 24, and the cursor.
void drawText(const EditBuffer& b);
void drawStatus(const EditBuffer& b);

}  // namespace qx::editor
