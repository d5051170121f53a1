// The thirteen colour roles: one text attribute (background*16 + foreground,
// bit 7 blink) each. Every drawing operation reads the role at the moment it
// draws, so a change shows on the next redraw.
#pragma once
#include <array>
#include <cstdint>

namespace qx::ui {

enum class Role : int {
    Screen, Border, Menu, Choice, Highlight, Chosen, Notchosen, Cursor, F1, Input, Notes, Status, Error
};
inline constexpr int RoleCount = 13;

struct ColorScheme {
    std::array<std::uint8_t, RoleCount> attr{};
    std::uint8_t operator[](Role r) const { return attr[static_cast<int>(r)]; }
    std::uint8_t& operator[](Role r) { return attr[static_cast<int>(r)]; }
};

// Settings-file key of each role, in role order ("Screen", "Border", ...).
const char* roleName(Role r);
ColorScheme colourDefaults();
ColorScheme monochromeDefaults();

// The ready-made schemes of Tools > Colors, by their menu items.
struct NamedScheme {
    const char* item;
    ColorScheme scheme;
};
inline constexpr int BuiltInSchemeCount = 8;
const std::array<NamedScheme, BuiltInSchemeCount>& builtInSchemes();

// True on a monochrome screen (chosen at start-up with the default colours).
bool& monochromeScreen();

// The scheme in use; owned here for the whole run.
ColorScheme& colors();
inline std::uint8_t color(Role r) { return colors()[r]; }

}  // namespace qx::ui
