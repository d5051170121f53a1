// The editor menu behind F1: save, save as, backup, insert and load a file,
// the key help, print and leave.
#pragma once
#include <string>

namespace qx::editor {

// Runs the menu until an item ends it: 9 for "e@Xit" (the text saved or
// given up as the user chose), 1 or less to go on editing.
int editorMenu();

// "File modified" / "Save file?" when the text changed: true when the
// editor may drop the text (saved, or No), false to stay (Cancel, Esc, a
// failed save).
bool saveIfModified();
// Asks a file name in the editor's input line; false when cancelled or blank.
bool askFileName(std::string& name);

}  // namespace qx::editor
