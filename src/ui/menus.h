// Pull-down menus and menu bars. Item strings carry "@" before the hot-key
// letter and the hint after the first ":"; an empty string is a separator.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx::ui {

inline constexpr int MaxMenuItems = 25;

struct MenuSpec {
    int count = 0;
    std::string label[MaxMenuItems + 1];  // 1-based: " " + text before ":", at most 40 characters
    std::string hint[MaxMenuItems + 1];
    bool disabled[MaxMenuItems + 1]{};
    std::uint8_t shortcut[MaxMenuItems + 1]{};  // extended key that picks the item at once
    char hotKey[MaxMenuItems + 1]{};
    int helpTopic[MaxMenuItems + 1]{};
    bool marked[MaxMenuItems + 1]{};
};

// The one shared menu record: menus are modal and never built while another is open.
MenuSpec& menuSpec();
// Fills menuSpec() from items[0..n-1] (clearing it first).
void buildMenu(const std::vector<std::string>& items);
void setHelpTopics(const std::vector<int>& topics);

enum MenuMode { ChooseOne = 0, MultiMark = 1, DrawOnly = 2 };
// Opens a pull-down whose items start at (x, y+1); the frame is drawn one
// column to the left, on row y. Result: the chosen item, 0 for Esc, -1 when
// the user moved to another main-menu title (currentMenu already changed).
int pullDownMenu(int x, int y, int initial, int mode, bool restore);

// Writes a label, skipping "@" and drawing the letter after it in the
// Highlight foreground; returns that letter (blank when none).
char drawLabel(int col, int row, std::uint8_t colour, std::string_view text);

struct MenuBar {
    int count = 0;
    std::string title[21];  // 1-based
    int startCol[21]{};
    int endCol[21]{};
    char hotKey[21]{};
};
// Draws a bar on row 1 (the main bar) or row 2 (a command bar) and makes its
// titles clickable.
void drawMenuBar(int row, MenuBar& bar);
// Copies the bar on row 1 to row 25, where clicks then count as row 1.
void copyBarToRow25(bool on);

}  // namespace qx::ui
