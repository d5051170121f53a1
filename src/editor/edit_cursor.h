// Moving the cursor through the text and keeping the view in bounds: the
// screen column within 1..80 with the 40-column shift for long lines, the
// cursor row within 3..22.
#pragma once
#include "editor/edit_buffer.h"

namespace qx::editor {

// The line shown on the first text row.
inline int topLine(const EditBuffer& b) { return b.current - (b.cursorRow - FirstRow); }

// Goes to line n (kept within the text), the cursor row moving by rowDelta
// and then kept where the view starts at line 1 or later.
void moveToLine(EditBuffer& b, int n, int rowDelta);
// One line down; on the last line an empty line is added first. False (the
// bell) when no more lines may be added.
bool lineDown(EditBuffer& b);
// Puts the cursor on text column `col`, shifting the view when it lies beyond 80.
void setTextCol(EditBuffer& b, int col);
// What every key ends with: the column kept at 1 or more, the view shifted
// or unshifted to show it, the row within bounds. True when the cursor was
// pushed past the shifted view ("Line too long").
bool settleView(EditBuffer& b);

}  // namespace qx::editor
