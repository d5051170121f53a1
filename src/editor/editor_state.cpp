/*
 * Holds one shared state, built at first use; a reset overwrites it in place, so references stay
 * valid.
 */
#include "editor/editor_state.h"

namespace qx::editor {

EditorState& editorState() {
    static EditorState state;
    return state;
}

void resetEditorState() { editorState() = EditorState{}; }

}  // namespace qx::editor
