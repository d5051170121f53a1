/*
 * Paints the editor screen from the editor state and leaves the text itself alone. One routine
 * lays down the fixed rows, and another repaints the 21 text rows from the top line and horizontal
 * shift that the cursor fields imply. Both end by writing the status row, which can also be
 * written alone when just the name or position has changed. The cursor fields should already be
 * within bounds when the text is drawn, since they decide what is shown.
 */
#include "editor/editor_draw.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "editor/edit_cursor.h"
#include "ui/color_scheme.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace qx::editor {

using ui::Role;

namespace {
// White on red in the last cell: the line goes on beyond the screen.
constexpr std::uint8_t LineGoesOn = 71;
constexpr int PositionCol = 58;
constexpr int ModeCol = 68;
}  // namespace

void drawFrame(const EditorState& st) {
    ui::MenuBar bar;
    bar.count = static_cast<int>(std::min<std::size_t>(st.bar.size(), 20));
    // The menu bar numbers its titles from 1 and st.bar from 0; mouseAsKey makes the same step
    // back when a title is pressed.
    for (int i = 1; i <= bar.count; ++i) bar.title[i] = st.bar[static_cast<std::size_t>(i - 1)].text;
    ui::drawMenuBar(1, bar);
    ui::fillRow(2, ui::color(Role::Border));
    ui::writeAt(1, 25, 72, ui::color(Role::Border), "F2-Copy F3-Paste F4-Cut F5-Show F6-Mark F7-Unmark ENTER-New line");
    drawStatus(st.buffer);
}

void drawStatus(const EditBuffer& b) {
    std::uint8_t status = ui::color(Role::Status);
    // A name too long for its room shows its end, where the file's own name is.
    constexpr std::size_t NameRoom = PositionCol - 1 - 7 - 4 - 11;
    // The room is the 57 cells before the position less 22 for the fixed words, so 35. A
    // 40-character name becomes three dots and its last 32 characters.
    std::string name = b.fileName.size() <= NameRoom ? b.fileName : "..." + b.fileName.substr(b.fileName.size() - (NameRoom - 3));
    std::string left = "Editor " + name + "    F1-H = Help";
    ui::writeAt(1, 24, PositionCol - 1, status, left.substr(0, PositionCol - 1));
    char pos[16];
    std::snprintf(pos, sizeof pos, "%4d:%3d", b.current % 100000, b.textCol() % 1000);
    ui::writeAt(PositionCol, 24, ModeCol - PositionCol, status, pos);
    ui::writeAt(ModeCol, 24, 80 - ModeCol + 1, status, b.insertMode ? " Insert  " : "Over type");
}

void drawText(const EditBuffer& b) {
    std::uint8_t normal = ui::color(Role::Screen);
    std::uint8_t marked = ui::color(Role::Choice);
    int first = topLine(b);
    ui::TextScreen& scr = ui::screen();
    for (int row = FirstRow; row <= LastTextRow; ++row) {
        int n = first + row - FirstRow;
        std::string_view shown;
        // With a shift of 40, a line of 40 characters or fewer gives a blank row. The size test
        // also keeps substr from starting beyond the end, which would throw.
        if (n >= 1 && n <= b.lineCount() && b.line(n).size() > static_cast<std::size_t>(b.shift))
            shown = std::string_view(b.line(n)).substr(static_cast<std::size_t>(b.shift));
        std::uint8_t colour = b.inBlock(n) ? marked : normal;
        // Cell by cell: every byte of the text is a character, the bell too.
        for (int col = 1; col <= 80; ++col) {
            std::size_t i = static_cast<std::size_t>(col - 1);
            scr.put(col, row, i < shown.size() ? static_cast<std::uint8_t>(shown[i]) : ' ', colour);
        }
        // The length is what remains after the shift: a 120-character line is marked at shift 0
        // but not at shift 40, where its last 80 characters fill the row.
        if (shown.size() > 80) scr.setAttr(80, row, LineGoesOn);
    }
    drawStatus(b);
    ui::gotoXY(b.cursorCol, b.cursorRow);
    ui::showCursor(true);
}

}  // namespace qx::editor
