/*
 * Holds the colour tables and the two pieces of run-wide display state, the scheme in use and the
 * monochrome flag. Both are handed out by reference, so a caller changes them by assigning through
 * the result.
 */
#include "ui/color_scheme.h"

namespace qx::ui {

namespace {
// Indexed by the numeric value of Role, so the order must follow the enum.
constexpr const char* kRoleNames[RoleCount] = {"Screen", "Border", "Menu",  "Choice", "Highlight",
                                               "Chosen", "Notchosen", "Cursor", "F1", "Input",
                                               "Notes",  "Status", "Error"};
}

const char* roleName(Role r) { return kRoleNames[static_cast<int>(r)]; }

// One attribute per role in enum order; the first, 63, is 3 * 16 + 15, foreground 15 on background
// 3.
ColorScheme colourDefaults() { return ColorScheme{{63, 120, 127, 15, 126, 110, 127, 15, 31, 120, 120, 15, 7}}; }

ColorScheme monochromeDefaults() { return ColorScheme{{2, 2, 2, 1, 10, 10, 2, 1, 10, 112, 10, 2, 10}}; }

const std::array<NamedScheme, BuiltInSchemeCount>& builtInSchemes() {
    static const std::array<NamedScheme, BuiltInSchemeCount> schemes{{
        {"@Default", colourDefaults()},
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

bool& monochromeScreen() {
    static bool mono = false;
    return mono;
}

ColorScheme& colors() {
    // Starts with the colour defaults on first use and keeps later assignments until the run ends.
    static ColorScheme scheme = colourDefaults();
    return scheme;
}

}  // namespace qx::ui
