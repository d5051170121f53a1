// F9 of the graph editor: the plot keywords in a pick list, each chosen one
// inserted as a line of its own with an example of its arguments.
#pragma once
#include <string>

#include "plotcode/plot_keywords.h"

namespace qx::grapheditor {

// The line a keyword is inserted as: the keyword, a blank, its template.
std::string keywordLine(const plotcode::PlotKeyword& k);
// What the list shows of the keyword under the cursor.
std::string keywordHint(const plotcode::PlotKeyword& k);

// The pick list of keywords, open until Esc; each choice goes in as a new
// line below the ones chosen before it, from the cursor line on, and the
// cursor is on its old line number after.
void insertKeywordCodes();

}  // namespace qx::grapheditor
