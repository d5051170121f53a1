// The editing loop shared by every front end of the editor.
#include <algorithm>

#include "editor/edit_cursor.h"
#include "editor/editor.h"
#include "editor/editor_draw.h"
#include "editor/editor_menu.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/events.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"

namespace qx::editor {

namespace Scan = platform::Scan;
namespace Ascii = platform::Ascii;

namespace {

// One less than the 21 text rows, so a full page keeps one line of the previous view.
constexpr int PageLines = 20;
constexpr int TabWidth = 10;
// Must differ from every EditExit value and from the menu's results, 0 and 1 among them.
constexpr int NoExit = -1000;  // the key is handled; editing goes on

void lineTooLong() { ui::messageBox("Line too long"); }

void down(EditBuffer& b) {
    if (!lineDown(b)) ui::beep();
}

// Only the cursor column is moved here; settleView shifts the view after the key. At column 120
// the cursor stays put, and a refused character leaves it where it was.
void typeAtCursor(EditBuffer& b, char c) {
    int col = b.textCol();
    if (typeChar(b, b.current, col, c, b.insertMode) == Edit::TooLong) {
        lineTooLong();
        return;
    }
    // The cursor stops on the last column a line has.
    if (col < MaxLineLength) ++b.cursorCol;
}

// At column 1 an empty line goes in above the current text, and the cursor follows that text down.
// Elsewhere the cursor just goes to the start of the next line without splitting anything, which
// is why pressing Enter twice inserts a line.
void enter(EditBuffer& b) {
    if (b.textCol() == 1) {
        if (insertLines(b, b.current, {std::string()}) == Edit::NoRoom) {
            ui::beep();
            return;
        }
    } else {
        setTextCol(b, 1);
    }
    down(b);
}

void splitAtCursor(EditBuffer& b) {
    if (splitLine(b, b.current, b.textCol()) == Edit::NoRoom) {
        ui::beep();
        return;
    }
    // The cursor follows the split-off text to the start of its new line.
    moveToLine(b, b.current + 1, 1);
    setTextCol(b, 1);
}

void backspace(EditBuffer& b) {
    int col = b.textCol();
    if (col > 1) {
        deleteChar(b, b.current, col - 1);
        --b.cursorCol;
        --col;
    }
    // Also reached when the deletion above has just brought the cursor to column 1: Backspace on
    // column 2 takes the character and then a blank line above. Line number and row both drop by
    // one, so the top line of the view stays the same.
    if (col == 1 && b.current > 1 && isBlankLine(b.line(b.current - 1))) {
        removeLines(b, b.current - 1, 1);
        moveToLine(b, b.current - 1, -1);
    }
}

void joinAtCursor(EditBuffer& b) {
    if (b.current < 2) return;
    // Taken before the join, while the upper line still has its old length: if that is 30, the
    // cursor lands on column 31, just past the old end.
    int joinCol = static_cast<int>(b.line(b.current - 1).size()) + 1;
    if (joinWithAbove(b, b.current) == Edit::TooLong) {
        lineTooLong();
        return;
    }
    moveToLine(b, b.current - 1, -1);
    setTextCol(b, joinCol);
}

void deleteLine(EditBuffer& b) {
    removeLines(b, b.current, 1);
    // The same number now means the line that moved up; the call brings it back within the text
    // when the last line was removed.
    moveToLine(b, b.current, 0);
}

void cut(EditBuffer& b) {
    int start = cutBlock(b);
    if (start == 0) return;
    int count = static_cast<int>(b.clipboard.size());
    int target = b.current;
    if (target >= start + count) target -= count;
    else if (target >= start) target = start;
    moveToLine(b, target, target - b.current);
}

void paste(EditBuffer& b) {
    if (pasteClipboard(b, b.current) == Edit::NoRoom) ui::messageBox("Not Enough Memory");
}

void showClipboard(const EditBuffer& b) {
    // Works on a copy, so that an empty clipboard can be shown as one blank line without becoming
    // one.
    std::vector<std::string> lines = b.clipboard;
    if (lines.empty()) lines.emplace_back();
    ui::showLines(lines, ui::color(ui::Role::Notes));
}

// A press of the mouse: a bar title stands for its key, row 2 for PgUp, a
// text row puts the cursor there, the rows from 23 on are PgDn.
bool mouseAsKey(EditorState& st, platform::KeyEvent& key) {
    EditBuffer& b = st.buffer;
    ui::InputState& in = ui::input();
    // False means that no key is to be handled; the loop then just settles the view and waits
    // again.
    if (in.zones.rightButton) return false;
    int row = in.mouseRow;
    if (row == 1) {
        int title = in.zones.mainBarTitle;
        if (title < 1 || title > static_cast<int>(st.bar.size())) return false;
        key = st.bar[static_cast<std::size_t>(title - 1)].key;
        return true;
    }
    // Row 23 shows text but lies below the last row the cursor may stand on, 22, so a press there
    // pages down.
    if (row == 2 || row >= LastTextRow) {
        key = platform::KeyEvent{row == 2 ? Scan::PgUp : Scan::PgDn, 0, true};
        return true;
    }
    // The view stays; the cursor goes to the line shown there (or the last one).
    int top = topLine(b);
    b.current = std::min(top + row - FirstRow, b.lineCount());
    b.cursorRow = FirstRow + (b.current - top);
    b.cursorCol = in.mouseCol;
    return false;
}

int ordinaryKey(EditBuffer& b, const platform::KeyEvent& k) {
    std::uint8_t c = k.code;
    switch (c) {
        case Ascii::Backspace: backspace(b); break;
        // Moves the cursor only; no blanks are put into the text.
        case Ascii::Tab: b.cursorCol += TabWidth; break;
        case Ascii::CtrlEnter: splitAtCursor(b); break;
        case Ascii::Enter: enter(b); break;
        case Ascii::CtrlBackspace: joinAtCursor(b); break;
        case 12:  // Ctrl-L
            if (ui::shellHooks().saveScreenSlide) ui::shellHooks().saveScreenSlide();
            break;
        case 25:  // Ctrl-Y
            deleteLine(b);
            break;
        case Ascii::Esc:
            // Plain Esc belongs to the front end; with the left Shift key held it is typed into
            // the text as a character.
            if (!(k.shift & platform::ShiftBits::LeftShift)) return EscKey;
            typeAtCursor(b, static_cast<char>(Ascii::Esc));
            break;
        default:
            // Control codes not handled above, 127 and 255 are ignored.
            if ((c >= 32 && c <= 126) || (c >= 128 && c <= 254)) typeAtCursor(b, static_cast<char>(c));
            break;
    }
    return NoExit;
}

// Cursor keys change the column without testing it, so it may be 0 or beyond 80 on return. The
// settleView call after every key puts that right, and these cases rely on it.
int extendedKey(EditBuffer& b, std::uint8_t scan) {
    switch (scan) {
        // Whatever the menu returns ends editKeys, even when editing goes on; the front end then
        // calls it again.
        case Scan::F1: return editorMenu();
        case Scan::F2: copyBlock(b); break;
        case Scan::F3: paste(b); break;
        case Scan::F4: cut(b); break;
        case Scan::F5: showClipboard(b); break;
        case Scan::F6:
            // Stepping down after the mark lets repeated presses take in one line after another.
            // On the last line the step adds an empty line.
            markLine(b, b.current);
            down(b);
            break;
        case Scan::F7: unmark(b); break;
        case Scan::F8:
            toggleCase(b, b.current, b.textCol());
            ++b.cursorCol;
            break;
        case Scan::F9: return F9Key;
        case Scan::F10: return F10Key;
        case Scan::ShiftTab: b.cursorCol -= TabWidth; break;
        case Scan::Left: --b.cursorCol; break;
        case Scan::Right: ++b.cursorCol; break;
        case Scan::Home: setTextCol(b, 1); break;
        case Scan::End: setTextCol(b, static_cast<int>(b.line(b.current).size()) + 1); break;
        case Scan::Up: moveToLine(b, b.current - 1, -1); break;
        case Scan::Down: down(b); break;
        case Scan::PgUp: moveToLine(b, b.current - PageLines, 0); break;
        case Scan::PgDn: moveToLine(b, b.current + PageLines, 0); break;
        case Scan::CtrlPgUp:
        case Scan::CtrlHome: moveToLine(b, 1, -LastCursorRow); break;
        case Scan::CtrlPgDn:
        case Scan::CtrlEnd: {
            // The row follows the line down, so the last line stands low with the text above it.
            int last = std::max(1, lastNonBlankLine(b));
            moveToLine(b, last, last - b.current);
            break;
        }
        case Scan::Ins: b.insertMode = !b.insertMode; break;
        case Scan::Del: deleteChar(b, b.current, b.textCol()); break;
        default:
            if (scan == platform::altLetterScan('R')) return AltRKey;
            if (scan == platform::altLetterScan('E')) return AltEKey;
            break;
    }
    return NoExit;
}

}  // namespace

// Each round draws the text, waits for one event, changes the buffer and settles the view. A
// session must be open, as the shared buffer is used directly.
int editKeys() {
    EditorState& st = editorState();
    EditBuffer& b = st.buffer;
    redrawEditor();
    for (;;) {
        drawText(b);
        ui::waitEvent(false);
        // A copy, because mouseAsKey may replace it with the key that the press stands for.
        platform::KeyEvent key = ui::lastKey();
        if (ui::input().mouseEvent && !mouseAsKey(st, key)) {
            if (settleView(b)) lineTooLong();
            continue;
        }
        int code = key.extended ? extendedKey(b, key.code) : ordinaryKey(b, key);
        // Done before the exit test, so the front end finds the cursor within bounds, for instance
        // when F9 inserts at its column.
        if (settleView(b)) lineTooLong();
        if (code != NoExit) return code;
    }
}

}  // namespace qx::editor
