// Lines the graph editor's keys put into the text being edited.
#pragma once
#include <string>
#include <vector>

namespace qx::grapheditor {

// Inserts the lines above line `at` of the editor's text; when they do not
// all fit, nothing is inserted and "Not Enough Memory" says so (false).
bool insertTextLines(int at, const std::vector<std::string>& lines);

}  // namespace qx::grapheditor
