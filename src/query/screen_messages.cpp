/*
 * Turns engine results, the conditions in force and the case counts into a message box, a list of
 * lines or the status line.
 */
#include "query/screen_messages.h"

#include <string>
#include <vector>

#include "db/status_text.h"
#include "select/condition_text.h"
#include "ui/color_scheme.h"
#include "ui/dialogs.h"
#include "ui/status_line.h"

namespace qx::query {

void showResult(select::SelectResult result) {
    const select::ResultMessage m = select::resultMessage(result);
    // An empty first line marks a result with nothing to tell, so no box opens.
    if (!m.line1.empty()) ui::messageBox(m.line1, m.line2);
}

void showConditions() {
    std::vector<std::string> lines = select::currentConditionLines();
    // An empty list still answers, so the user knows nothing is in force.
    if (lines.empty()) lines.push_back(select::NoIfConditions);
    ui::showLines(lines, ui::color(ui::Role::Notes), select::ShowConditionsTitle);
}

void drawQueryStatus() { ui::drawStatusLine(QueryModeWord, db::statusDetail(QueryModeWord)); }

}  // namespace qx::query
