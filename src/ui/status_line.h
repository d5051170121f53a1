// Row 24: the mode word and what is open, in the Status colour.
#pragma once
#include <string>

namespace qx::ui {

// Writes " MODE  detail" across row 24.
void drawStatusLine(const std::string& mode, const std::string& detail);

}  // namespace qx::ui
