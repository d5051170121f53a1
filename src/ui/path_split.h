// Splitting typed file names, and the command line as one text.
#pragma once
#include <string>
#include <vector>

namespace qx::ui {

struct PathParts {
    std::string directory;  // up to and including the last "\", "/" or ":"
    std::string baseName;
    std::string extension;  // "." and what follows it; empty when there is no "."
};

// Upper-cases the path and removes its blanks, then splits it. Without a
// directory part the current directory (ending in "/") is used. Long names
// are kept whole; the extension starts at the last "." of the name, so
// "tour.sur.bak" is TOUR.SUR and .BAK.
PathParts splitPath(const std::string& path);

// The name without its directory: what follows the last "\", "/" or ":".
std::string withoutDirectory(const std::string& path);

// The program's parameters (without the program name) joined by single
// blanks, with "," and "/" turned into blanks.
std::string commandLineText(const std::vector<std::string>& args);
std::string commandLineText(int argc, const char* const* argv);

}  // namespace qx::ui
