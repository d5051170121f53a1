#include "colors/color_schemes.h"

#include "ui/menus.h"
#include "ui/screen.h"

namespace qx::colors {

const std::array<NamedScheme, BuiltInSchemeCount>& builtInSchemes() {
    static const std::array<NamedScheme, BuiltInSchemeCount> schemes{{
        {"@Default", {{63, 120, 127, 15, 126, 110, 127, 15, 31, 120, 120, 15, 7}}},
        {"LCD", {{15, 23, 74, 39, 8, 46, 43, 104, 28, 46, 29, 104, 23}}},
        {"Fashion", {{79, 120, 127, 15, 126, 14, 120, 49, 15, 7, 7, 15, 15}}},
        {"Velmora blue", {{27, 121, 113, 59, 127, 75, 112, 15, 49, 113, 113, 48, 80}}},
        {"European", {{63, 120, 127, 13, 126, 31, 120, 15, 31, 127, 126, 14, 12}}},
        {"Nature", {{118, 40, 120, 126, 116, 46, 47, 15, 32, 111, 2, 7, 110}}},
        {"Monochrome", {{120, 120, 120, 48, 127, 78, 120, 11, 49, 120, 120, 48, 80}}},
        {"Laptop", {{120, 120, 120, 61, 125, 87, 120, 5, 53, 114, 112, 55, 80}}},
    }};
    return schemes;
}

int chooseColors() {
    ui::ScreenSnapshot saved;
    ui::saveScreen(saved);
    int initial = 1;
    for (;;) {
        std::vector<std::string> items{"@Make your own"};
        for (const NamedScheme& s : builtInSchemes()) items.push_back(s.item);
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
        if (r >= 2 && r <= BuiltInSchemeCount + 1) ui::colors() = builtInSchemes()[static_cast<std::size_t>(r - 2)].scheme;
        return 0;
    }
}

}  // namespace qx::colors
