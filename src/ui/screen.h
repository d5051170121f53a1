// Writing into the 80x25 text screen: cells, boxes, save and restore.
// Columns and rows count from 1; rows 2-23 are the work area, 24 the status
// line, 25 the hint line with the clock in columns 73-80.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_screen.h"

namespace qx::ui {

using platform::TextScreen;
TextScreen& screen();

inline constexpr std::uint8_t ShadowAttr = 8;
inline constexpr std::uint8_t BoxLine = 196;  // the horizontal line character

// Writes text (at most 80 characters) at (col, row) into exactly `width`
// cells: the text first, blanks after, every cell in `colour`. A bell
// character sounds the bell and takes no cell. The cursor does not move.
void writeAt(int col, int row, int width, std::uint8_t colour, std::string_view text);
// Writes text at (col, row) in colour, as wide as the text; returns the column after it.
int writeText(int col, int row, std::uint8_t colour, std::string_view text);
void fillRow(int row, std::uint8_t colour, int fromCol = 1, int toCol = 80, std::uint8_t ch = ' ');
// Blanks from byte offset fromOffset up to the end of row 23 in the Screen colour.
void clearWorkArea(int fromOffset = 160);
// Frame styles 1 single, 2 double, 3 single horizontal with double vertical,
// 4 double horizontal with single vertical; the inside is blanked in colour.
void drawBox(int left, int top, int right, int bottom, std::uint8_t colour, int style, bool shadow);

void gotoXY(int col, int row);
void showCursor(bool visible);

// The colour used by ordinary writes (kept in saved screens).
std::uint8_t& textColour();

struct ScreenSnapshot {
    int cursorCol = 1, cursorRow = 1;
    bool cursorVisible = true;
    std::uint8_t textColour = 7;
    int windowLeft = 1, windowTop = 1, windowRight = 80, windowBottom = 25;
    TextScreen::Bytes bytes{};
};
void saveScreen(ScreenSnapshot& s);
// Puts back all but the clock (the last 8 cells of row 25); `whole` also
// brings those back, as at program end.
void restoreScreen(const ScreenSnapshot& s, bool whole = false);

// Sends the screen to the display (before waiting for input).
void presentScreen();
void beep();

}  // namespace qx::ui
