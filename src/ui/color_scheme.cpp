#include "ui/color_scheme.h"

namespace qx::ui {

namespace {
constexpr const char* kRoleNames[RoleCount] = {"Screen", "Border", "Menu",  "Choice", "Highlight",
                                               "Chosen", "Notchosen", "Cursor", "F1", "Input",
                                               "Notes",  "Status", "Error"};
}

const char* roleName(Role r) { return kRoleNames[static_cast<int>(r)]; }

ColorScheme colourDefaults() { return ColorScheme{{63, 120, 127, 15, 126, 110, 127, 15, 31, 120, 120, 15, 7}}; }

ColorScheme monochromeDefaults() { return ColorScheme{{2, 2, 2, 1, 10, 10, 2, 1, 10, 112, 10, 2, 10}}; }

bool& monochromeScreen() {
    static bool mono = false;
    return mono;
}

ColorScheme& colors() {
    static ColorScheme scheme = colourDefaults();
    return scheme;
}

}  // namespace qx::ui
