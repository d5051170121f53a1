/*
 * Runs the colour menu in a loop: the colour editor comes back to the menu, while a chosen scheme
 * or Quit ends it.
 */
#include "colors/color_schemes.h"

#include "ui/menus.h"
#include "ui/screen.h"

namespace qx::colors {

int chooseColors() {
    ui::ScreenSnapshot saved;
    ui::saveScreen(saved);
    int initial = 1;
    for (;;) {
        std::vector<std::string> items{"@Make your own"};
        for (const ui::NamedScheme& s : ui::builtInSchemes()) items.push_back(s.item);
        items.push_back("@Quit");
        ui::buildMenu(items);
        const int r = ui::pullDownMenu(20, 8, initial, ui::ChooseOne, true);
        if (r < 0) {
            ui::restoreScreen(saved);
            return -1;
        }
        if (r == 1) {
            editColours();
            ui::restoreScreen(saved);
            continue;
        }
        // Item 1 is the editor, so schemes start at item 2 and item 2 is scheme 0. Quit lies past
        // the range and changes nothing.
        if (r >= 2 && r <= ui::BuiltInSchemeCount + 1)
            ui::colors() = ui::builtInSchemes()[static_cast<std::size_t>(r - 2)].scheme;
        return 0;
    }
}

}  // namespace qx::colors
