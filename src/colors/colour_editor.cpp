/*
 * Lets the user recolour the program role by role. editColours shows the role menu beside a
 * miniature screen, hands the chosen role to pickColour, and redraws everything in the new colours
 * once one is stored. pickColour works on its own background and foreground numbers and writes to
 * the shared scheme just at the end, so Esc leaves the role as it was. The shared mouse zones and
 * the main menu hook are borrowed during the work and put back afterwards.
 */
#include <string>
#include <vector>

#include "colors/color_schemes.h"
#include "ui/dialogs.h"
#include "ui/edit_line.h"
#include "ui/events.h"
#include "ui/menus.h"
#include "ui/screen.h"
#include "ui/shell_hooks.h"
#include "ui/text_utils.h"

namespace qx::colors {

namespace {

using ui::Role;

constexpr int kPaletteCol = 23;
constexpr int kPaletteTop = 4;
constexpr int kPaletteRows = 16;
// The palette shows one background at a time with a row for each foreground, so the number of rows
// must equal the number of foregrounds.
constexpr int kBackgrounds = 8;
constexpr int kForegrounds = 16;
constexpr char kPaletteSample[] = "   Abcdefghijk   ";

// The order must follow ui::Role, since editColours turns a menu position straight into a role.
// The exit entry has to stay last, because the list's size is used as its number.
const std::vector<std::string>& roleItems() {
    static const std::vector<std::string> items{
        "@Screen:Main display screen",
        "@Border:Border for pull-down menu box",
        "@Menu:Menu items inside pull-down menu box",
        "@Choice:Cursor showing current choice in pull-down menu",
        "@Highlight:Highlighted character in menu items",
        "ch@Osen:Chosen button in multiple choice answers",
        "@Notchosen:Button that is not chosen in multiple choice answers",
        "c@Ursor:Button showing cursor in multiple choice answers",
        "@F1:Help menus activated by F1",
        "@Input:Input window asking for file names to type",
        "no@Tes:Information pop-up messages",
        "st@Atus:Status line - the line above this one",
        "@Error:Error messages with bell",
        "e@Xit",
    };
    return items;
}

// The program's screen in miniature, in the colours in use.
void drawSample() {
    const std::uint8_t screen = ui::color(Role::Screen);
    ui::textColour() = screen;
    for (int row = 1; row <= 25; ++row) ui::fillRow(row, screen);
    ui::writeAt(1, 1, 80, ui::color(Role::Menu), "This is Main menu");
    ui::writeAt(1, 24, 80, ui::color(Role::Status), "This is status");
    ui::writeText(42, 8, screen, std::string("\x1b\x1a") + " (Mouse right) = Background color");
    ui::writeText(42, 9, screen, std::string("\x18\x19") + " (Mouse left) = Foreground color");
    ui::writeText(42, 10, screen, "Enter (Mouse left) = Select color");
    ui::writeText(42, 11, screen, "ESC=Quit");
    ui::writeText(42, 14, screen, "Q1. This is a question");
    ui::writeText(46, 15, ui::color(Role::Chosen), "Chosen");
    ui::writeText(46, 16, ui::color(Role::Notchosen), "Not_chosen");
    ui::writeText(46, 17, ui::color(Role::Cursor), "Cursor");
}

// Packs both numbers into one byte, the background in the high four bits: background 1 and
// foreground 14 give 30. pickColour takes them apart with / 16 and % 16.
std::uint8_t attribute(int background, int foreground) {
    return static_cast<std::uint8_t>(background * 16 + foreground);
}

void drawPalette(Role role, int background, int foreground) {
    for (int k = 0; k < kPaletteRows; ++k)
        ui::writeText(kPaletteCol, kPaletteTop + k, attribute(background, k), kPaletteSample);
    // Foreground numbers are row offsets, so the markers land on the row that shows the current
    // pair. They are drawn after the rows, which would otherwise overwrite them.
    const int row = kPaletteTop + foreground;
    ui::writeText(kPaletteCol + 1, row, attribute(background, foreground), "\x10");
    ui::writeText(kPaletteCol + 15, row, attribute(background, foreground), "\x11");
    std::string value = std::to_string(background * 16 + foreground);
    // Pads the number to four places, so a shorter value covers the digits of a longer one: 30 is
    // written with two blanks before it.
    value.insert(0, value.size() < 4 ? 4 - value.size() : 0, ' ');
    std::string line = ui::roleName(role);
    line.resize(10, ' ');
    line.append(" = ").append(value);
    ui::writeText(kPaletteCol, 21, ui::color(Role::Screen), line);
}

// C++ keeps the sign in %, so -1 % 8 is -1; adding count and taking the remainder again gives 7.
// Stepping left from background 0 thus reaches 7.
int wrapped(int value, int count) { return ((value % count) + count) % count; }

// Picks the role's colour on the palette; true when Enter or Space stored it.
bool pickColour(Role role) {
    const std::uint8_t old = ui::colors()[role];
    int background = (old / 16) % kBackgrounds;  // a blink bit wraps to 0..7
    int foreground = old % 16;
    // A full copy is kept because z refers to the live zones, which the next lines overwrite.
    ui::MouseZones savedZones = ui::mouseZones();
    ui::MouseZones& z = ui::mouseZones();
    z = ui::MouseZones{};
    z.count = 1;
    z.firstRow = kPaletteTop;
    z.lastRow = kPaletteTop + kPaletteRows - 1;
    z.startCol[0] = kPaletteCol;
    z.endCol[0] = kPaletteCol + 18;
    bool stored = false;
    for (;;) {
        drawPalette(role, background, foreground);
        ui::waitEvent(false);
        if (ui::input().mouseEvent) {
            if (z.rightButton) {
                background = wrapped(background + 1, kBackgrounds);
            } else if (z.zoneHit == 1) {
                // Rows in the zone count from 1 and foregrounds from 0. A click on another row
                // moves the marker there, and a click on the marked row stores the colour.
                const int row = z.rowInZone - 1;
                if (row == foreground) {
                    stored = true;
                    break;
                }
                foreground = row;
            }
            continue;
        }
        const platform::KeyEvent& k = ui::lastKey();
        // Extended keys are handled apart and end the pass here, so their codes are never compared
        // with Enter, Space or Esc below.
        if (k.extended) {
            if (k.code == ui::Scan::Left) background = wrapped(background - 1, kBackgrounds);
            if (k.code == ui::Scan::Right) background = wrapped(background + 1, kBackgrounds);
            if (k.code == ui::Scan::Up) foreground = wrapped(foreground - 1, kForegrounds);
            if (k.code == ui::Scan::Down) foreground = wrapped(foreground + 1, kForegrounds);
            continue;
        }
        if (k.code == ui::Ascii::Enter || k.code == ui::Ascii::Space) {
            stored = true;
            break;
        }
        if (k.code == ui::Ascii::Esc) break;
    }
    // Both ways out of the loop lead here, so the caller's zones come back whether or not a colour
    // was stored.
    ui::mouseZones() = savedZones;
    if (stored) ui::colors()[role] = attribute(background, foreground);
    return stored;
}

// What a stored role looks like where it is used.
void showRoleSample(Role role) {
    switch (role) {
        case Role::F1: ui::showLines({"This is F1-Help"}, ui::color(Role::F1)); break;
        case Role::Input: {
            // The text is there just to show the input window; whatever is typed into it is
            // dropped.
            std::string text = "abcdefghijk";
            ui::inputLine(text, 15, 15, 2, 35, true, "This is input");
            break;
        }
        case Role::Notes: ui::showLines({"This is notes"}, ui::color(Role::Notes)); break;
        case Role::Error: ui::showLines({"This is error messages"}, ui::color(Role::Error)); break;
        default: break;
    }
}

}  // namespace

void editColours() {
    ui::ShellHooks& hooks = ui::shellHooks();
    int* mainMenu = hooks.currentMenu;
    hooks.currentMenu = nullptr;  // Left and Right stay in the editor
    const int exitItem = static_cast<int>(roleItems().size());
    int last = 1;
    drawSample();
    for (;;) {
        ui::buildMenu(roleItems());
        const int r = ui::pullDownMenu(4, 2, last, ui::ChooseOne, false);
        // The roles are items 1 to 13 and the exit entry is 14; that entry and any answer below 1
        // leave the editor.
        if (r < 1 || r >= exitItem) break;
        last = r;
        const Role role = static_cast<Role>(r - 1);
        if (pickColour(role)) {
            // The screen is redrawn before the sample, so the sample stands on the new colours;
            // the redraw after the if then clears the sample or the palette away.
            drawSample();
            showRoleSample(role);
        }
        drawSample();
    }
    hooks.currentMenu = mainMenu;
}

}  // namespace qx::colors
