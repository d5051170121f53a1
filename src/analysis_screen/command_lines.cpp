/*
 * Draws the two command rows and maps a click back to a hot key. Both directions walk the same
 * item texts with the same start column and gap, so a label's clickable area matches where it was
 * drawn. A change to the spacing in one walk must be made in the other.
 */
#include "analysis_screen/command_lines.h"

#include <cctype>
#include <vector>

#include "ui/color_scheme.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace qx::analysis_screen {

namespace {

constexpr int FirstColumn = 2;
constexpr int Gap = 2;
constexpr char EscKey = 27;

const std::vector<const char*>& lineItems(int row) {
    static const std::vector<const char*> first{"F1-Menu", "select_@If", "to@Ggles", "@Edit_graph", "s@Lide"};
    static const std::vector<const char*> second{"@Table ", "@Bar ", "@Pie ", "@Mark/unmark", "@Save_graph",
                                                 "p@Rint_graph", "@Crosstab"};
    return row == FirstCommandRow ? first : second;
}

// The "@" only marks the hot key and takes no column: "@Edit_graph" counts 10. Trailing blanks do
// count, so they can be clicked too.
int shownLength(const char* item) {
    int n = 0;
    for (const char* c = item; *c; ++c) n += *c == '@' ? 0 : 1;
    return n;
}

char hotKeyOf(const char* item) {
    for (const char* c = item; *c; ++c)
        if (*c == '@' && c[1]) return static_cast<char>(std::toupper(static_cast<unsigned char>(c[1])));
    return EscKey;  // "F1-Menu"
}

}  // namespace

void drawCommandLines(const std::string& crosstabName) {
    const std::uint8_t colour = ui::color(ui::Role::Menu);
    for (int row : {FirstCommandRow, SecondCommandRow}) {
        ui::writeAt(1, row, 80, colour, "");
        int col = FirstColumn;
        for (const char* item : lineItems(row)) {
            ui::drawLabel(col, row, colour, item);
            col += shownLength(item) + Gap;
        }
        // The label starts two gaps after the last item.
        if (row == FirstCommandRow && !crosstabName.empty())
            ui::writeText(col + Gap, row, ui::color(ui::Role::Highlight), "Crosstab: " + crosstabName);
    }
}

char commandAt(int col, int row) {
    if (row != FirstCommandRow && row != SecondCommandRow) return 0;
    int at = FirstColumn;
    for (const char* item : lineItems(row)) {
        // "F1-Menu" covers columns 2 to 8 and the next item starts at 11; a click on 9 or 10
        // matches nothing.
        const int end = at + shownLength(item) - 1;
        if (col >= at && col <= end) return hotKeyOf(item);
        at = end + 1 + Gap;
    }
    return 0;
}

}  // namespace qx::analysis_screen
