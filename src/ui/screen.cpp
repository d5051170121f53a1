/*
 * Draws text, boxes and blank areas into the one in-memory screen held by the platform services.
 * The writing functions change only that memory; presentScreen hands it to the display, so a
 * caller must present before the user can see a change. A bell is the exception and goes to the
 * display at once. saveScreen and restoreScreen copy cells, cursor and the current text colour, so
 * a window can be drawn over the screen and then removed.
 */
#include "ui/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/services.h"
#include "ui/color_scheme.h"

namespace qx::ui {

namespace {
// Frame characters: horizontal, top-left, top-right, bottom-left, bottom-right, vertical.
constexpr std::uint8_t kFrames[4][6] = {{196, 218, 191, 192, 217, 179},
                                        {205, 201, 187, 200, 188, 186},
                                        {196, 214, 183, 211, 189, 186},
                                        {205, 213, 184, 212, 190, 179}};
}  // namespace

TextScreen& screen() { return platform::services().screen; }

std::uint8_t& textColour() {
    static std::uint8_t colour = 7;
    return colour;
}

void beep() { platform::services().display->beep(); }

void presentScreen() { platform::services().display->present(screen()); }

void writeAt(int col, int row, int width, std::uint8_t colour, std::string_view text) {
    TextScreen& s = screen();
    if (text.size() > 80) text = text.substr(0, 80);
    int c = col;
    for (char ch : text) {
        // The bell is handled before the width test, so one that directly follows the last fitting
        // character still sounds: with width 2, "ab\a" beeps, while "abc\a" stops at the "c".
        if (ch == '\a') {
            beep();
            continue;
        }
        if (c - col >= width) break;
        s.put(c++, row, static_cast<std::uint8_t>(ch), colour);
    }
    while (c - col < width) s.put(c++, row, ' ', colour);
}

int writeText(int col, int row, std::uint8_t colour, std::string_view text) {
    int visible = static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c != '\a'; }));
    writeAt(col, row, visible, colour, text);
    return col + visible;
}

void fillRow(int row, std::uint8_t colour, int fromCol, int toCol, std::uint8_t ch) {
    for (int c = fromCol; c <= toCol; ++c) screen().put(c, row, ch, colour);
}

void clearWorkArea(int fromOffset) {
    auto& b = screen().bytes;
    std::uint8_t attr = color(Role::Screen);
    // A cell is two bytes, character then attribute, and a row 160 bytes, so 3680 is the end of
    // row 23 and an offset of 320 starts at row 3. Clearing the lowest bit keeps an odd offset
    // from swapping the two bytes.
    for (int i = std::max(0, fromOffset & ~1); i < 3680; i += 2) {
        b[i] = ' ';
        b[i + 1] = attr;
    }
}

void drawBox(int left, int top, int right, int bottom, std::uint8_t colour, int style, bool shadow) {
    const std::uint8_t* f = kFrames[std::clamp(style, 1, 4) - 1];
    TextScreen& s = screen();
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            std::uint8_t ch = ' ';
            bool topEdge = r == top, bottomEdge = r == bottom, leftEdge = c == left, rightEdge = c == right;
            // Corners are tested before edges, because a corner cell also satisfies both edge
            // tests.
            if (topEdge && leftEdge) ch = f[1];
            else if (topEdge && rightEdge) ch = f[2];
            else if (bottomEdge && leftEdge) ch = f[3];
            else if (bottomEdge && rightEdge) ch = f[4];
            else if (topEdge || bottomEdge) ch = f[0];
            else if (leftEdge || rightEdge) ch = f[5];
            s.put(c, r, ch, colour);
        }
    }
    // The shadow changes attributes only, so the characters beneath stay readable. It covers two
    // columns to the right, starting one row down, and one row below; the first loop runs to
    // bottom + 1 to fill the corner.
    if (shadow) {
        for (int r = top + 1; r <= bottom + 1; ++r) {
            s.setAttr(right + 1, r, ShadowAttr);
            s.setAttr(right + 2, r, ShadowAttr);
        }
        for (int c = left; c <= right; ++c) s.setAttr(c, bottom + 1, ShadowAttr);
    }
}

void gotoXY(int col, int row) {
    screen().cursorCol = std::clamp(col, 1, 80);
    screen().cursorRow = std::clamp(row, 1, 25);
}

void showCursor(bool visible) { screen().cursorVisible = visible; }

void saveScreen(ScreenSnapshot& s) {
    const TextScreen& t = screen();
    s.cursorCol = t.cursorCol;
    s.cursorRow = t.cursorRow;
    s.cursorVisible = t.cursorVisible;
    s.textColour = textColour();
    s.bytes = t.bytes;
}

void restoreScreen(const ScreenSnapshot& s, bool whole) {
    TextScreen& t = screen();
    // The clock in the last 8 cells of row 25 stays as it is now.
    std::size_t n = whole ? platform::ScreenBytes : platform::ScreenBytes - 16;
    std::memcpy(t.bytes.data(), s.bytes.data(), n);
    t.cursorCol = s.cursorCol;
    t.cursorRow = s.cursorRow;
    t.cursorVisible = s.cursorVisible;
    textColour() = s.textColour;
}

}  // namespace qx::ui
