#include "editor/edit_cursor.h"

#include <algorithm>

namespace qx::editor {

void moveToLine(EditBuffer& b, int n, int rowDelta) {
    b.current = std::clamp(n, 1, b.lineCount());
    b.cursorRow = std::clamp(b.cursorRow + rowDelta, FirstRow, std::min(LastCursorRow, b.current + FirstRow - 1));
}

bool lineDown(EditBuffer& b) {
    if (b.current == b.lineCount()) {
        if (!b.roomFor(1)) return false;
        // An empty line at the end is no change to what is saved.
        b.lines.emplace_back();
    }
    moveToLine(b, b.current + 1, 1);
    return true;
}

void setTextCol(EditBuffer& b, int col) {
    col = std::clamp(col, 1, MaxLineLength);
    b.shift = col > 80 ? ShiftStep : 0;
    b.cursorCol = col - b.shift;
}

bool settleView(EditBuffer& b) {
    if (b.cursorCol < 1) b.cursorCol = 1;
    // Back to the unshifted view with the cursor on the same character.
    if (b.shift > 0 && b.cursorCol < ShiftStep) {
        b.shift = 0;
        b.cursorCol += ShiftStep;
    }
    bool tooLong = false;
    if (b.cursorCol > 80) {
        if (b.shift == 0) {
            b.shift = ShiftStep;
            b.cursorCol -= ShiftStep;
        }
        if (b.cursorCol > 80) {
            b.cursorCol = 80;
            tooLong = true;
        }
    }
    b.cursorRow = std::clamp(b.cursorRow, FirstRow, std::min(LastCursorRow, b.current + FirstRow - 1));
    return tooLong;
}

}  // namespace qx::editor
