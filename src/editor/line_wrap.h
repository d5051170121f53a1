// Breaking a line too long for the editor into lines of at most 80
// characters, each continuation starting with "&".
#pragma once
#include <string>
#include <vector>

namespace qx::editor {

// Breaks after the last blank or "_" at or before column 80, again and
// again until the rest (with its "&") is at most 80 characters. False when
// a piece has no such break at or after column 60; `pieces` then holds the
// lines broken off so far.
bool wrapLongLine(const std::string& line, std::vector<std::string>& pieces);

}  // namespace qx::editor
