// The editor's files: loading a text (or inserting one) into the buffer,
// saving it, printing it.
#pragma once
#include <string>

#include "editor/editor_state.h"

namespace qx::editor {

struct LoadResult {
    bool opened = false;  // the file could be read
    int lines = 0;        // lines put into the text
};

// Reads the file into consecutive lines from the current one, whose place
// the first line read takes. Lines over 120 characters are wrapped, cut or
// end the reading as the user answers; a text that reaches maxLines ends it
// with "Memory full". Afterwards the current line is the first one read,
// with the cursor at column 1 of the first text row.
LoadResult loadInto(EditBuffer& b, const std::string& name);
// Whether the file's lines end in CR LF; `otherwise` when it has no line end.
bool usesCrLf(const std::string& name, bool otherwise);

// Writes lines 1 to the last non-blank one, trailing blanks removed, into a
// new file that then replaces `name`. An error is reported with the name and
// gives false; the old file is then as it was.
bool saveTo(const EditBuffer& b, const std::string& name);

// Sends lines 1 to the last non-blank one to an output channel the user chooses.
void printText(EditorState& st);

}  // namespace qx::editor
