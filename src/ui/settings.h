// The settings file quorix.ini: colours and date order, plus the lines of
// the Linux build (printer targets, serial devices, drive letters, memory
// budget, forced shared mode) kept as extras for the modules that use them.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "ui/color_scheme.h"

namespace qx::ui {

inline constexpr const char* SettingsFileName = "quorix.ini";

struct AppSettings {
    ColorScheme colors;
    bool usaDates = true;
    // Every other KEY = VALUE line: key upper-cased without blanks and "_",
    // value trimmed with its case kept. Later lines override earlier ones.
    std::map<std::string, std::string> extras;
};

// Applies the lines of a settings file to s, tolerantly: every "=" counts
// as a blank, the first word is compared upper-cased with the role names
// and WORLDDATE; a role takes the low 8 bits of the integer that follows,
// and a role line without one is ignored. Lines starting with ";" or "#"
// are comments. False when some non-blank line was not understood.
bool parseSettings(std::string_view text, AppSettings& s);
// Reads the file at path into s; a missing or unreadable file changes nothing.
void loadSettings(const std::string& path, AppSettings& s);
// The 13 lines the program writes, one per role in role order: "Screen = 63".
std::string settingsFileText(const ColorScheme& colors);
// settingsFileText for a file that already holds oldText: its other lines
// (WorldDate, the extras, comments) stay in place, its role lines are dropped
// and the 13 role lines come first.
std::string settingsFileText(const ColorScheme& colors, std::string_view oldText);

}  // namespace qx::ui
