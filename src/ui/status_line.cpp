/*
 * Joins mode and detail into one text for row 24, leaving out the separating blanks when detail is
 * empty.
 */
#include "ui/status_line.h"

#include "ui/color_scheme.h"
#include "ui/screen.h"

namespace qx::ui {

void drawStatusLine(const std::string& mode, const std::string& detail) {
    std::string text = " " + mode;
    if (!detail.empty()) text += "  " + detail;
    writeAt(1, 24, 80, color(Role::Status), text);
}

}  // namespace qx::ui
